#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "units/IInteractable.h"

/// Where the giant-mode capsule is in its cycle.
enum class CapsulePlayerState {
  None = 0,
  Activated = 1,
  WaitingTimer = 2,
  Ready = 3,
};

/// The base's capsule that makes the hero a giant until the next level begins, then reloads in
/// game time, kept across runs.
class CapsulePlayer : public engine::Component, public IInteractable {
 public:
  /// Raised when the capsule starts, that is when its object first becomes active.
  static engine::Event<> Unlocked;
  /// Raised at the end of `Interact`, when the transformation has begun.
  static engine::Event<> Activated;
  /// Raised whenever the reload countdown starts.
  static engine::Event<> TimerStarted;
  /// Raised when the giant mode ends.
  static engine::Event<> Deactivated;

  /// Where the capsule is in its cycle.
  ::CapsulePlayerState CapsulePlayerState = ::CapsulePlayerState::Ready;

  /// Starts the transformation when the capsule is ready and `unit` is the hero.
  void Interact(Unit& unit) override;
  /// The hero left the spot: nothing changes.
  void StopInteraction(Unit& unit) override;
  /// Ends the reload at once: ready, countdown hidden.
  void FinishTimer();
};
