/*
 * Builds one enemy's states around a shared machine and forwards each update to the current one.
 */
#include "combat/StateMachine/StateHandler.h"

namespace StateMachine {

StateHandler::StateHandler(Enemy& enemy)
    : Unit(&enemy),
      IdleState(*this, StateMachine),
      PatrolState(*this, StateMachine),
      ChasingState(*this, StateMachine),
      AttackState(*this, StateMachine),
      ReturnToStartPointState(*this, StateMachine),
      DeathState(*this, StateMachine) {
  // Done in the body, once all states are constructed, because this calls `PatrolState`'s `Enter`
  // at once.
  StateMachine.Initialize(PatrolState);
}

void StateHandler::Run() {
  if (StateMachine.CurrentState) StateMachine.CurrentState->LogicUpdate();
}

}  // namespace StateMachine
