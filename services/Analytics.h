#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/services/AdMediation.h"

/// The one gateway for the game's reports. Each send goes to the primary analytics service as a
/// design event (colon-joined parts) and to the event-reporting service as a name with a short
/// JSON text (a map for `SendEvent`); every report carries the day tag counted from the first
/// start on this device. Rewarded-video milestones go to the attribution service. Reached
/// through `Instance`.
class Analytics : public engine::Component {
 public:
  /// The single gateway; set in `OnCreated`, cleared when it is destroyed.
  static Analytics* Instance;

  /// Reports `name` with the level: "name:Level N:D Dd" and {"Level N":"D Dd"}.
  void SendEventOnLevel(const std::string& name);
  /// Reports a skin event: "name:skinName:Dd" and {"skinName":{"Level N":"D Dd"}}.
  void SendSkinEvent(const std::string& name, const std::string& skinName);
  /// Reports a spot upgrade: "name:UpgradeLevel L:Level N:D Dd" and
  /// {"UpgradeLevel L":{"Level N":"D Dd"}}.
  void SendSpotUpgradeEvent(const std::string& name, int level);
  /// Reports an advert network event: "eventName:Level N:networkName:D Dd" and
  /// {"Level N":{"networkName":"D Dd"}}.
  void SendAdNetworkEvent(const std::string& eventName, const std::string& networkName);
  /// Reports `name` with the day only: "name:Dd" and the map {"D ": "Dd"}.
  void SendEvent(const std::string& name);
  /// Stores the number of rewarded videos that granted their reward under "AdViewedTimes".
  void SaveAdWatched(int value);

  /// Records the first start if it is not yet stored or the stored one cannot be a real start
  /// (unreadable, in the future, or more than 100 years back), claims `Instance` (a second
  /// gateway destroys its object) and fixes the day tag, never negative, for the component's
  /// lifetime.
  void OnCreated() override;
  /// Starts counting rewarded videos that granted their reward.
  void OnEnabled() override;
  /// Stops counting them.
  void OnDisabled() override;
  /// Gives up `Instance`.
  void OnDestroyed() override;

 private:
  void OnRewardGranted(const engine::AdInfo& ad);
  std::string LevelTag() const;
  std::string DoubleDayTag() const { return "D " + _day; }

  /// The local date-time of the first start, in ticks.
  int64_t startTime = 0;
  /// "D" and the whole days from the first start to this component's creation.
  std::string _day = "D0";
};
