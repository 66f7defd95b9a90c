/*
 * Paces an enemy between two points around its start position. Arrival starts a wait measured in
 * game time, while the frame counter separately times the search for a target that ends the
 * patrol.
 */
#include "combat/StateMachine/PatrolState.h"

#include "combat/Enemy.h"
#include "combat/StateMachine/StateHandler.h"
#include "engine/Runtime.h"

namespace StateMachine {

void PatrolState::Enter() {
  Enemy& enemy = *_handler.Unit;
  engine::Random& random = engine::GameRandom();
  enemy.SetSpeed(random.Range(1.2f, 1.35f));
  _leftPos = enemy.StartPos - glm::vec3(2.f, 0.f, 0.f);
  _rightPos = enemy.StartPos + glm::vec3(2.f, 0.f, 0.f);
  _currentTarget = random.Range(0, 1) == 0 ? _leftPos : _rightPos;
  _currentDelay = 0.f;
  Restart();
  enemy.MoveTo(_currentTarget);
  enemy.SetAnimatorTrigger(enemy.walk);
}

void PatrolState::LogicUpdate() {
  Enemy& enemy = *_handler.Unit;
  if (!enemy.IsAlive()) {
    _machine.ChangeState(_handler.DeathState);
    return;
  }
  if (enemy.ReachedTarget()) {
    // The wait grows only while the enemy is at its point, and is reset for the next one after
    // moving on.
    if (_currentDelay >= _patrolDelay) {
      MoveToNextPoint();
      _currentDelay = 0.f;
    } else {
      _currentDelay += engine::GameClock().DeltaTime();
    }
  }
  if (Due()) {
    enemy.CheckCloseEnemies();
    if (enemy.TargetUnit) _machine.ChangeState(_handler.ChasingState);
  }
  enemy.UpdatePatrolAnimation();
}

void PatrolState::Exit() {
  // Undoes the slow speed set in `Enter`, so the following state starts at running speed.
  _handler.Unit->SetSpeed(Enemy::kRunSpeed);
}

void PatrolState::MoveToNextPoint() {
  // Exact float comparison works here because `_currentTarget` is always a copy of one of the two
  // points.
  if (_currentTarget == _leftPos) {
    _currentTarget = _rightPos;
  } else if (_currentTarget == _rightPos) {
    _currentTarget = _leftPos;
  }
  _handler.Unit->MoveTo(_currentTarget);
}

}  // namespace StateMachine
