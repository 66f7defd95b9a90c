#pragma once
#include <glm/vec3.hpp>

#include "combat/StateMachine/FrameCounter.h"
#include "combat/StateMachine/State.h"

namespace StateMachine {

/// Runs after the target, checks every few frames whether it is within reach, and turns home
/// when it has strayed too far from its start point.
class ChasingState : public State, public FrameCounter {
 public:
  using State::State;

  /// The point chased.
  glm::vec3 _targetPos{0.f};

  /// Chases a living target at once, or goes back to patrolling.
  void Enter() override;
  /// Death, the chase, the attack-radius check, the distance from home, the running animation.
  void LogicUpdate() override;
  /// Sets the agent's destination near the target: just short of the hero (by the hero's body
  /// size) or around any other unit.
  void ChaseTarget();
};

}  // namespace StateMachine
