#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/services/SecretText.h"

namespace engine {

/// Why a rewarded ad failed to load or to display.
struct AdError {
  int code = 0;         ///< the service's error code (0: no error)
  std::string message;  ///< a readable reason
};

/// What an advert event tells about one ad. Events pass it by reference for the length of the
/// raise only: copy what you keep.
struct AdInfo {
  std::string adUnitId;     ///< the ad unit the event is about
  std::string networkName;  ///< the network that filled the ad, spelled as the service reports it
  std::string placement;    ///< the placement it was shown under ("" for load events)
  double revenue = 0.0;     ///< the impression's revenue in US dollars (revenue events; -1 unknown)
  AdError error;            ///< set on the load-failed and display-failed events
};

/// The advert mediation service's notifications. Every one is raised on the frame loop's thread,
/// from `AdMediationService::Update` (never from inside a call to the service), so listeners
/// run like any other game code and need no locking. Listeners subscribe in `OnEnabled` and
/// unsubscribe in `OnDisabled`; several may listen to each event.
class AdMediationEvents {
 public:
  /// The service finished initialising; ads may be loaded from now on.
  static Event<>& Initialized();
  /// A rewarded video was loaded for an ad unit and is ready to show.
  static Event<const AdInfo&>& RewardedVideoLoaded();
  /// Loading a rewarded video failed (`AdInfo::error` says why); the service does not retry.
  static Event<const AdInfo&>& RewardedVideoLoadFailed();
  /// A rewarded video appeared on screen.
  static Event<const AdInfo&>& RewardedVideoDisplayed();
  /// A rewarded video could not be shown (`AdInfo::error` says why); no reward follows.
  static Event<const AdInfo&>& RewardedVideoDisplayFailed();
  /// The viewer tapped the video.
  static Event<const AdInfo&>& RewardedVideoClicked();
  /// The video screen was closed, watched to the end or not.
  static Event<const AdInfo&>& RewardedVideoHidden();
  /// The viewer earned the reward. It may come before or after `RewardedVideoHidden`.
  static Event<const AdInfo&>& RewardedVideoRewardGranted();
  /// The impression of a displayed video was paid for (`AdInfo::revenue`).
  static Event<const AdInfo&>& RewardedVideoRevenuePaid();
};

/// The advert mediation service: one SDK in front of several ad networks. Set the SDK key and
/// the test devices, initialise, then load and show rewarded videos by ad unit. The outcome of
/// every request arrives later as an `AdMediationEvents` notification.
class AdMediationService {
 public:
  virtual ~AdMediationService() = default;

  /// Sets the key that identifies the game's account; before `InitializeSdk`.
  virtual void SetSdkKey(const SecretText& key) = 0;
  /// Sets the advertising identifiers of devices that get test ads; before `InitializeSdk`.
  virtual void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) = 0;
  /// Starts initialising; `AdMediationEvents::Initialized` follows.
  virtual void InitializeSdk() = 0;
  /// True once initialised.
  virtual bool IsInitialized() const = 0;

  /// True when a rewarded video is loaded for `adUnitId` and not yet shown.
  virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
  /// Starts loading a rewarded video for `adUnitId`; loaded or load-failed follows. Nothing
  /// if one is loaded or loading already.
  virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
  /// Shows the loaded rewarded video of `adUnitId` under `placement`, with `customData` handed
  /// to the network ("" for none); displayed or display-failed follows. A shown video is used
  /// up: load the next one.
  virtual void ShowRewardedAd(std::string_view adUnitId, std::string_view placement,
                              std::string_view customData) = 0;

  /// Called by the frame loop once per frame with the frame's real seconds: delivers the
  /// notifications that are due. The only place they are raised.
  virtual void Update(float realDeltaSeconds) = 0;
};

}  // namespace engine
