/*
 * Scales an enemy to its level, turns and animates it, picks its targets, starts its attacks and
 * throws its loot. Each frame advances the recharge timer before `StateHandler` runs. The overlap
 * queries share one buffer and put the first living unit they meet, not the nearest, into
 * `TargetUnit`. Boss damage and death end in the same loot path: `TakeLoot` gathers pooled pickups
 * in `_lootThrown`, then `ThrowLoot` launches them and empties the list.
 */
#include "combat/Enemy.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/EnemiesHandler.h"
#include "combat/LevelsHandler.h"
#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "services/Analytics.h"
#include "units/Collectable.h"

std::function<bool()> Enemy::SuitcaseOfferShown;
std::function<bool()> Enemy::SpawnSuitcase;

namespace {

int CurrentLevelNumber() {
  return LevelsHandler::Instance ? LevelsHandler::Instance->CurrentLevelNumber() : 1;
}

}  // namespace

Enemy::Enemy() {
  _overlaps.reserve(16);
  _lootThrown.reserve(16);
}

// For a normal enemy with a template `_maxHP` of 100, level 1 keeps 100, level 3 gives 2.5 * 100 =
// 250 and level 6 gives 4 * ((100 + 6) * 2 - 10) = 808.
void Enemy::Init(int level) {
  level = std::max(level, 1);
  if (IsBoss) _maxHP = 350;
  const int m = _maxHP;
  // Level scaling grows linearly and stops at level 15; products are single precision and
  // truncated, so the numbers match the balance table exactly.
  const int capped = level > 5 ? std::min(level, 15) : level;
  const float factor = static_cast<float>(capped) * 0.5f + 1.f;
  if (level == 1) {
    CurrentHP = m;
  } else {
    int health = 0;
    // A level 2 boss swaps the 350 set above for a base of 100 and ends with 200.
    if (IsBoss && level == 2) {
      _maxHP = 100;
      health = static_cast<int>((2.f * 0.5f + 1.f) * 100.f);
    } else if (level <= 5) {
      health = static_cast<int>(factor * static_cast<float>(m));
    } else {
      health = static_cast<int>(factor * static_cast<float>((m + capped) * 2 - 10));
    }
    CurrentHP = health;
    _maxHP = health;
  }
  // Damage is scaled at level 1 too, unlike health: a template value of 10 becomes 15. The result
  // replaces the template value, so a second `Init` would scale it again.
  _baseDamage = static_cast<int>(factor * static_cast<float>(_baseDamage));
  Damage = _baseDamage;
  _isAlive = true;
  StartPos = GetTransform().Position();
  CreateHealthBarUI();
  if (engine::NavAgent* agent = _navMeshAgent.Get()) agent->updateRotation = false;
}

void Enemy::ChangeSkin(const std::vector<engine::Material>& materials) {
  if (engine::MeshRenderer* body = _skinnedMeshRenderer.Get()) body->SetMaterials(materials);
}

bool Enemy::ReachedTarget() const {
  const engine::NavAgent* agent = _navMeshAgent.Get();
  // An enemy without an agent counts as arrived, so waiting for arrival cannot hang on it.
  return !agent || agent->RemainingDistance() < 0.1f;
}

bool Enemy::ExceededMaxOffset() const {
  const glm::vec3 offset = GetTransform().Position() - StartPos;
  // Comparing squares saves the root. Height counts too, and the limit itself is still in range:
  // an offset of (2, 0, 2) gives 8 and returns false, (3, 0, 0) gives 9 and returns true.
  return glm::dot(offset, offset) > kMaxOffsetSquared;
}

void Enemy::SetSpeed(float speed) {
  if (engine::NavAgent* agent = _navMeshAgent.Get()) agent->speed = speed;
}

void Enemy::UpdatePatrolAnimation() {
  UpdateAnimation(walk, true);
}

void Enemy::UpdateMovingAnimation() {
  UpdateAnimation(run, false);
}

void Enemy::UpdateAnimation(int trigger, bool flat) {
  const engine::NavAgent* agent = _navMeshAgent.Get();
  const glm::vec3 velocity = agent ? agent->Velocity() : glm::vec3(0.f);
  engine::Animator* animator = _animator.Get();
  // Vertical movement alone counts as standing. Trigger and flag change only when the enemy sets
  // off or stops, while the facing is renewed on every moving frame.
  if (velocity.x != 0.f || velocity.z != 0.f) {
    if (!_moving) {
      SetAnimatorTrigger(trigger);
      _moving = true;
      if (animator) animator->SetBool("moving", true);
    }
    engine::Transform& t = GetTransform();
    const glm::vec3 facing = flat ? glm::vec3(velocity.x, 0.f, velocity.z) : velocity;
    t.SetRotation(engine::Transform::LookRotation(facing, t.Rotation()));
  } else if (_moving) {
    SetAnimatorTrigger(idle);
    _moving = false;
    if (animator) animator->SetBool("moving", false);
  }
}

void Enemy::CheckCloseEnemies() {
  engine::Physics& physics = engine::Runtime::Current().GetPhysics();
  physics.OverlapSphere(GetTransform().Position(), _visibilityRadius, _enemyLayer, _overlaps);
  // Reset before the search, so an old target does not linger when nobody living is in sight.
  TargetUnit.Reset();
  for (engine::Collider* collider : _overlaps) {
    ::Unit* unit = collider->Object().GetComponent<::Unit>();
    if (unit && unit->IsAlive()) {
      TargetUnit = unit;
      return;
    }
  }
}

void Enemy::OnStarted() {
  Unit::OnStarted();
  StateHandler = std::make_unique<StateMachine::StateHandler>(*this);
}

void Enemy::OnFrame() {
  UpdateRecharge();
  if (StateHandler) StateHandler->Run();
}

void Enemy::TakeDamage(int damage) {
  // A dead enemy is not hit again: a second death would throw its loot twice and count it
  // twice in the wave.
  if (!_isAlive) return;
  Unit::TakeDamage(damage);
  // The earlier timer has to stop first, or it would end the widened sight too soon after this
  // hit.
  StopRoutine(ChangeRadiusRoutine);
  ChangeRadiusRoutine = StartRoutine(ChangeVisibleRadius());

  if (!IsBoss) return;
  const EnemiesHandler* wave = EnemiesHandler::Instance;
  if (!wave || wave->MoneyDropHPPercent <= 0 || _maxHP <= 0) return;
  _moneyToDropForLostHP = 0;
  const float lost = 100.f - static_cast<float>(CurrentHP) / static_cast<float>(_maxHP) * 100.f;
  const float steps = lost / static_cast<float>(wave->MoneyDropHPPercent);
  // With a step of 10 percent and 2 pickups per step, a boss at 650 of 1000 has lost 35 percent:
  // 3.5 steps, cut to 3, make 6 due. If 4 were dropped before, 2 are thrown now.
  const int due = steps > 1.f ? wave->MoneyDropCountForBossHP * static_cast<int>(steps) : 0;
  _moneyToDropForLostHP = due - _moneyDroppedForLostHP;
  if (_moneyToDropForLostHP > 0) {
    _moneyDroppedForLostHP = due;
    SpawnMoneyLoot(_moneyToDropForLostHP);
  }
}

engine::Routine Enemy::ChangeVisibleRadius() {
  _visibilityRadius = kAlertedVisibilityRadius;
  co_await engine::WaitRealSeconds{kAlertedSeconds};
  _visibilityRadius = _defaultVisibilityRadius;
}

void Enemy::Die() {
  // The base call comes first because the suitcase check in `SpawnLoot` relies on this enemy being
  // gone from the wave.
  Unit::Die();
  SpawnLoot();
}

void Enemy::CheckEnemiesInAttackRadius() {
  engine::Physics& physics = engine::Runtime::Current().GetPhysics();
  // With nobody in range only the flag drops; `TargetUnit` stays, so a unit found by
  // `CheckCloseEnemies` is not forgotten.
  if (physics.OverlapSphere(GetTransform().Position(), _radius, _enemyLayer, _overlaps) == 0) {
    EnemyDetectedToAttack = false;
    return;
  }
  for (engine::Collider* collider : _overlaps) {
    ::Unit* unit = collider->Object().GetComponent<::Unit>();
    if (unit && unit->IsAlive()) {
      TargetUnit = unit;
      EnemyDetectedToAttack = true;
      return;
    }
  }
}

void Enemy::Attack(::Unit& unit, int damage) {
  _recharging = true;
  _attacked = true;
  // Ends a turn still running from before, which would otherwise compete with the rotation started
  // below.
  engine::KillTweens(&Object());
  engine::NavAgent* agent = _navMeshAgent.Get();
  if (agent) agent->SetVelocity(glm::vec3(0.f));
  if (_followingEnemy) {
    _followingEnemy = false;
    if (agent) {
      agent->SetStopped(true);
      agent->ResetPath();
    }
  }
  engine::Transform& t = GetTransform();
  const glm::vec3 towards = unit.GetTransform().Position() - t.Position();
  engine::DoRotateQuaternion(t, engine::Transform::LookRotation(towards, t.Rotation()), 0.15f);
  SetAnimatorTrigger(attack);
  if (unit.UnitType == ::UnitType::Player) {
    // The hero loses a share of its health whatever the enemy's own damage, so a strong level
    // does not end the hero in a single hit.
    const int percent =
        IsBoss ? engine::GameRandom().Range(10, 20) : engine::GameRandom().Range(5, 10);
    // A roll of 5 against a maximum of 250 gives 12.5, cut to 12.
    damage =
        static_cast<int>(static_cast<float>(percent) / 100.f * static_cast<float>(unit.MaxHP()));
  }
  StartRoutine(AttackDelayed(&unit, damage));
}

void Enemy::MoveTo(glm::vec3 position) {
  if (engine::NavAgent* agent = _navMeshAgent.Get()) agent->SetDestination(position);
}

void Enemy::TakeLoot(ObjectPool& pool) {
  engine::Random& random = engine::GameRandom();
  // Drawn into locals because C++ does not fix the order in which call arguments are evaluated;
  // this way x is drawn before z.
  const float dx = random.Range(-0.4f, 0.4f);
  const float dz = random.Range(-0.4f, 0.4f);
  const glm::vec3 at = GetTransform().Position() + glm::vec3(dx, 0.4f, dz);
  if (engine::SceneObject* pickup = pool.GetObject(at, glm::quat(1.f, 0.f, 0.f, 0.f))) {
    _lootThrown.push_back(pickup);
  }
}

void Enemy::ThrowLoot() {
  const glm::vec3 from = GetTransform().Position();
  for (engine::SceneObject* pickup : _lootThrown) {
    if (auto* collectable = pickup->GetComponent<Collectable>()) {
      const glm::vec3 away = pickup->GetTransform().Position() - from;
      // Normalizing a zero vector would give NaN. A pickup at offset (0.3, 0.4, 0) has length 0.5,
      // so its direction is (0.6, 0.8, 0) and `Init` receives (0.6, 1.1, 0).
      const glm::vec3 d = glm::dot(away, away) > 0.f ? glm::normalize(away) : glm::vec3(0.f);
      collectable->Init(d + glm::vec3(0.f, 0.3f, 0.f));
    }
    pickup->SetActive(true);
  }
  _lootThrown.clear();
}

void Enemy::SpawnMoneyLoot(int amount) {
  ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance;
  if (!pools) return;
  _lootThrown.clear();
  for (int i = 0; i < amount; ++i) TakeLoot(pools->MoneyPool());
  ThrowLoot();
}

void Enemy::SpawnLoot() {
  if (ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance) {
    engine::Random& random = engine::GameRandom();
    // The upper bound passed grows from 4 at level 1 to 6 at level 3 and stays there.
    const int money = random.Range(2, std::min(CurrentLevelNumber(), 3) + 3);
    _lootThrown.clear();
    for (int i = 0; i < money; ++i) TakeLoot(pools->MoneyPool());
    if (random.Range(1, 5) <= 3) TakeLoot(pools->BadgeDNAPool());
    if (IsBoss) TakeLoot(pools->BadgeDNAPool());
    ThrowLoot();
  }
  TrySpawnSuitcase();
}

void Enemy::TrySpawnSuitcase() {
  if (CurrentLevelNumber() < 2 || IsBoss) return;
  if (SuitcaseOfferShown && SuitcaseOfferShown()) return;
  GameData* data = GameData::Instance;
  if (!data || data->SuitcaseSpawned) return;
  // The dead enemy has already left the wave, so the last enemy of a wave never brings one.
  const EnemiesHandler* wave = EnemiesHandler::Instance;
  if (!wave || wave->Enemies.empty()) return;
  if (engine::GameRandom().Range(1, 20) > 7) return;
  if (!SpawnSuitcase || !SpawnSuitcase()) return;
  // Set only after a successful spawn, so a failed one leaves the chance to later enemies.
  data->SuitcaseSpawned = true;
  if (Analytics::Instance) Analytics::Instance->SendEventOnLevel("Suitcase Spawned");
}
