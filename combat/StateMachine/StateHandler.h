#pragma once
#include "combat/StateMachine/AttackState.h"
#include "combat/StateMachine/ChasingState.h"
#include "combat/StateMachine/DeathState.h"
#include "combat/StateMachine/IdleState.h"
#include "combat/StateMachine/PatrolState.h"
#include "combat/StateMachine/ReturnToStartState.h"
#include "combat/StateMachine/StateMachine.h"

class Enemy;

namespace StateMachine {

/// The behaviour of one enemy: its machine and one object of each state. Created when the
/// enemy starts, it begins in `PatrolState`.
class StateHandler {
 public:
  /// The behaviour of `enemy`; enters `PatrolState`.
  explicit StateHandler(Enemy& enemy);
  StateHandler(const StateHandler&) = delete;
  StateHandler& operator=(const StateHandler&) = delete;

  /// The enemy driven.
  Enemy* Unit;
  /// The current state and the only way to change it.
  class StateMachine StateMachine;
  /// Standing still (nothing leads to it).
  class IdleState IdleState;
  /// Walking between the patrol points.
  class PatrolState PatrolState;
  /// Running after the target.
  class ChasingState ChasingState;
  /// Hitting the target.
  class AttackState AttackState;
  /// Walking home.
  ReturnToStartState ReturnToStartPointState;
  /// Dead.
  class DeathState DeathState;

  /// One update of the current state.
  void Run();
};

}  // namespace StateMachine
