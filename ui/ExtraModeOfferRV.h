#pragma once
#include "ui/RewardOfferButton.h"

/// The offer to skip the giant-mode capsule's reload for a rewarded video ("GodzillaOffer"). It
/// shows while the capsule has been unlocked in this run and reloads, the hero is on the base
/// side and the cannon is not in use; it hides when the capsule is used and when the hero
/// crosses to the enemy side. The reward makes the capsule ready and puts the hero on its spot,
/// which starts the transformation. Reached through the hub as `GameData::ExtraModeOfferRV`.
class ExtraModeOfferRV : public RewardOfferButton {
 public:
  /// The placement of its videos.
  static constexpr const char* kPlacement = "GodzillaOffer";

  /// Listens to the capsule's and the cannon's events and to each new level.
  void OnEnabled() override;
  /// Stops listening to them.
  void OnDisabled() override;
  /// The base start, then listens to the floor zones and checks itself 2 s later.
  void OnStarted() override;
  /// Stops listening to the floor zones.
  void OnDestroyed() override;
  /// Asks for a video under "GodzillaOffer" with `GetReward` as its reward.
  void RewardButtonClick() override;
  /// Hides both offers and starts the giant mode.
  void GetReward() override;
  /// Shows the button when the conditions above hold; otherwise nothing.
  void CheckActivation() override;
  /// Makes the hub's capsule ready (its time served kept) and puts the hero on its spot.
  void StartExtraMode();
};
