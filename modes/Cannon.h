#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "units/IInteractable.h"

/// Where the cannon is in its cycle of turn and reload.
enum class CannonState {
  None = 0,
  WaitingFirstInput = 1,
  Aiming = 2,
  Shooting = 3,
  WaitingTimer = 4,
  Ready = 5,
};

/// The base's cannon spot: a turn of three aimed shots for the hero, then a reload counted in
/// game time and kept across runs.
class Cannon : public engine::Component, public IInteractable {
 public:
  /// Raised when the cannon starts, that is when its object first becomes active.
  static engine::Event<> Unlocked;
  /// Raised at the end of `Interact`, when a turn has started.
  static engine::Event<> Activated;
  /// Raised whenever the reload countdown starts.
  static engine::Event<> TimerStarted;
  /// Raised at the end of a turn.
  static engine::Event<> FinishedInteraction;

  /// Where the cannon is in its cycle.
  ::CannonState CannonState = ::CannonState::Ready;
  /// A turn is running.
  bool IsActivated = false;

  /// Starts a turn when the cannon is ready and `unit` is the hero.
  void Interact(Unit& unit) override;
  /// The hero left the spot: a turn ends only by itself.
  void StopInteraction(Unit& unit) override;
  /// Ends the reload at once: ready, countdown hidden.
  void FinishTimer();
};
