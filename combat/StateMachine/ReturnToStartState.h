#pragma once
#include "combat/StateMachine/State.h"

namespace StateMachine {

/// Walks back to the start point, ignoring attackers on the way, and patrols again there.
class ReturnToStartState : public State {
 public:
  using State::State;

  /// Updates spent in this state, counted up to 10 over the enemy's whole life: only the first
  /// return waits three updates before it tests arrival, which gives a freshly set path time
  /// to be planned.
  int _frameSkipped = 0;

  /// Heads for the start point.
  void Enter() override;
  /// Death, the running animation, arrival.
  void LogicUpdate() override;
};

}  // namespace StateMachine
