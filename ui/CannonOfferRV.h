#pragma once
#include "ui/RewardOfferButton.h"

/// The offer to skip the cannon's reload for a rewarded video ("CannonOffer"). It shows while
/// the cannon has been unlocked in this run and reloads, the hero is on the base side and the
/// hero is not a giant; it hides when the cannon is used and when the hero crosses to the
/// enemy side. The reward makes the cannon ready and puts the hero on its spot, which starts a
/// turn. Reached through the hub as `GameData::CannonOfferRV`.
class CannonOfferRV : public RewardOfferButton {
 public:
  /// The placement of its videos.
  static constexpr const char* kPlacement = "CannonOffer";

  /// Listens to the cannon's and the giant mode's events and to each new level.
  void OnEnabled() override;
  /// Stops listening to them.
  void OnDisabled() override;
  /// The base start, then listens to the floor zones and checks itself 2 s later.
  void OnStarted() override;
  /// Stops listening to the floor zones.
  void OnDestroyed() override;
  /// Asks for a video under "CannonOffer" with `GetReward` as its reward.
  void RewardButtonClick() override;
  /// Hides both offers and starts the cannon mode.
  void GetReward() override;
  /// Shows the button when the conditions above hold; otherwise nothing.
  void CheckActivation() override;
  /// Makes the hub's cannon ready (its time served kept) and puts the hero on its spot.
  void StartCannonMode();
};
