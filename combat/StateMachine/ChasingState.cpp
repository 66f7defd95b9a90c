/*
 * Keeps an enemy heading for a moving target. The destination is renewed on every update while the
 * target lives, whereas the check for reach runs only when the frame counter is due.
 */
#include "combat/StateMachine/ChasingState.h"

#include <glm/geometric.hpp>

#include "combat/Enemy.h"
#include "combat/StateMachine/StateHandler.h"
#include "engine/Runtime.h"
#include "units/Player.h"
#include "units/PlayerSkin.h"

namespace StateMachine {

namespace {

bool LivingTarget(const Enemy& enemy) {
  const Unit* target = enemy.TargetUnit.Get();
  return target && target->IsAlive();
}

// How far short of the hero's centre the chase stops: the hero's body is bigger in giant mode
// and as the broad Venom model.
float HeroBodyOffset(const Player& hero) {
  // Giant mode is tested first, so 0.65 applies even with the Venom skin.
  if (hero.ExtraModeEnabled()) return 0.65f;
  const PlayerSkin* skin = hero.CurrentPlayerSkin();
  return skin && skin->MonsterType == MonsterType::Venom ? 0.75f : 0.55f;
}

}  // namespace

void ChasingState::Enter() {
  if (LivingTarget(*_handler.Unit)) {
    ChaseTarget();
  } else {
    _machine.ChangeState(_handler.PatrolState);
  }
  Restart();
}

void ChasingState::LogicUpdate() {
  Enemy& enemy = *_handler.Unit;
  if (!enemy.IsAlive()) {
    _machine.ChangeState(_handler.DeathState);
    return;
  }
  if (LivingTarget(enemy)) {
    ChaseTarget();
  } else {
    _machine.ChangeState(_handler.PatrolState);
  }
  if (Due()) {
    enemy.CheckEnemiesInAttackRadius();
    if (enemy.EnemyDetectedToAttack) _machine.ChangeState(_handler.AttackState);
  }
  if (enemy.ExceededMaxOffset()) _machine.ChangeState(_handler.ReturnToStartPointState);
  enemy.UpdateMovingAnimation();
}

// Needs a non-null `TargetUnit`, which it dereferences unchecked; both callers test `LivingTarget`
// first.
void ChasingState::ChaseTarget() {
  Enemy& enemy = *_handler.Unit;
  Unit& target = *enemy.TargetUnit.Get();
  const glm::vec3 targetPosition = target.GetTransform().Position();
  const Player* hero =
      target.UnitType == UnitType::Player ? target.GetComponent<Player>() : nullptr;
  if (hero) {
    glm::vec3 d = targetPosition - enemy.GetTransform().Position();
    // Without the height difference the stopping distance is measured along the ground.
    d.y = 0.f;
    // A zero vector cannot be normalised; an enemy exactly on the hero's spot keeps d at zero and
    // aims at the centre.
    if (glm::dot(d, d) > 0.f) d = glm::normalize(d);
    // With the hero at x = 10, the enemy at x = 4 and an offset of 0.55, the destination is x =
    // 9.45.
    _targetPos = targetPosition - d * HeroBodyOffset(*hero);
  } else {
    engine::Random& random = engine::GameRandom();
    const float dx = random.Range(-0.3f, 0.3f);
    const float dz = random.Range(-0.3f, 0.3f);
    _targetPos = targetPosition + glm::vec3(dx, 0.f, dz);
  }
  enemy.MoveTo(_targetPos);
}

}  // namespace StateMachine
