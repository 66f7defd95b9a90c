#pragma once
#include "engine/scene/Component.h"
#include "units/IInteractable.h"

/// The skin shop's spot on the floor. The hero stepping onto it opens the shop once; it must
/// leave the spot and come back to open it again, so a hero that stays on the spot after closing
/// the shop is not shown it again and again.
class ShopSpot : public engine::Component, public IInteractable {
 public:
  /// The hero (and only the hero) opens the shop, once per visit.
  void Interact(Unit& unit) override;
  /// Any unit leaving ends the visit.
  void StopInteraction(Unit& unit) override;

  /// True from the hero's arrival until a unit leaves the spot.
  bool DetectedPlayer() const { return _detectedPlayer; }

 private:
  bool _detectedPlayer = false;
};
