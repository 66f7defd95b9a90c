/*
 * Runs an enemy's attack as a periodic check. On a due frame it refreshes what is within reach,
 * strikes if it is not recharging, and then decides whether to stay, chase or go home.
 */
#include "combat/StateMachine/AttackState.h"

#include "combat/Enemy.h"
#include "combat/StateMachine/StateHandler.h"

namespace StateMachine {

void AttackState::Enter() {
  Restart();
}

void AttackState::LogicUpdate() {
  Enemy& enemy = *_handler.Unit;
  if (!enemy.IsAlive()) {
    _machine.ChangeState(_handler.DeathState);
    return;
  }
  // The counter waits while a hit is on its way.
  if (enemy.Attacked()) return;
  if (!Due()) return;
  enemy.CheckEnemiesInAttackRadius();
  if (!enemy.Recharging()) {
    if (Unit* target = enemy.TargetUnit.Get(); target && target->IsAlive()) {
      enemy.Attack(*target, enemy.Damage);
    }
  }
  // This is tested even while recharging, so an enemy need not finish its recharge before leaving.
  if (!enemy.EnemyDetectedToAttack) {
    enemy.CheckCloseEnemies();
    if (enemy.TargetUnit) {
      _machine.ChangeState(_handler.ChasingState);
    } else {
      _machine.ChangeState(_handler.ReturnToStartPointState);
    }
  }
}

}  // namespace StateMachine
