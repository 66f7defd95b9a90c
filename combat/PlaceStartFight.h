#pragma once
#include "engine/scene/Component.h"

/// The floor place that offers the start button while the hero stands on it.
class PlaceStartFight : public engine::Component {
 public:
  /// The hero is on the place and the button was offered.
  bool Interacting() const { return _interacting; }

  /// Withdraws the button if it was offered (a new level has begun).
  void ResetInteraction();

  /// Listens to the start of a new level.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// The hero stepped on: the button is offered.
  void OnZoneEnter(engine::Collider& other) override;
  /// The hero stepped off: the button goes.
  void OnZoneExit(engine::Collider& other) override;

 private:
  bool _interacting = false;
};
