#pragma once
#include <glm/vec3.hpp>

#include "combat/StateMachine/FrameCounter.h"
#include "combat/StateMachine/State.h"

namespace StateMachine {

/// Walks slowly between two points 2 to the left and right of the start point, waiting a moment
/// at each, and looks around every few frames for an opponent to chase.
class PatrolState : public State, public FrameCounter {
 public:
  using State::State;

  /// The two patrol points.
  glm::vec3 _leftPos{0.f}, _rightPos{0.f};
  /// The patrol point walked to.
  glm::vec3 _currentTarget{0.f};
  /// Seconds to wait at a patrol point.
  float _patrolDelay = 0.5f;
  /// Seconds waited so far.
  float _currentDelay = 0.f;

  /// Slow speed, the patrol points, a random first point, "Walk".
  void Enter() override;
  /// Death, the wait at a point, the sight check, the walking animation.
  void LogicUpdate() override;
  /// Back to the running speed.
  void Exit() override;
  /// Turns to the other patrol point.
  void MoveToNextPoint();
};

}  // namespace StateMachine
