/*
 * Sends an enemy home and hands over to patrolling on arrival; it looks for no targets on the way,
 * and only death ends the walk early.
 */
#include "combat/StateMachine/ReturnToStartState.h"

#include "combat/Enemy.h"
#include "combat/StateMachine/StateHandler.h"

namespace StateMachine {

void ReturnToStartState::Enter() {
  _handler.Unit->MoveTo(_handler.Unit->StartPos);
}

void ReturnToStartState::LogicUpdate() {
  Enemy& enemy = *_handler.Unit;
  if (!enemy.IsAlive()) {
    _machine.ChangeState(_handler.DeathState);
    return;
  }
  enemy.UpdateMovingAnimation();
  if (_frameSkipped >= 3 && enemy.ReachedTarget()) _machine.ChangeState(_handler.PatrolState);
  if (_frameSkipped <= 9) ++_frameSkipped;
}

}  // namespace StateMachine
