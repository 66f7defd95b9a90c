#pragma once
#include "combat/StateMachine/FrameCounter.h"
#include "combat/StateMachine/State.h"

namespace StateMachine {

/// Hits the target every few frames while it stays within reach; once nothing is within reach
/// it chases whatever it sees or goes home.
class AttackState : public State, public FrameCounter {
 public:
  using State::State;

  /// Starts the counter.
  void Enter() override;
  /// Death, the running hit, the periodic attack and the way out.
  void LogicUpdate() override;
};

}  // namespace StateMachine
