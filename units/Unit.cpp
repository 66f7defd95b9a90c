/*
 * Carries a unit from finding an opponent to landing a hit, and from taking damage to being
 * destroyed. `OnFrame` either waits out the recharge or counts towards the next search; an
 * opponent found goes through `Attack` into a routine that calls the target's `TakeDamage` after
 * its waits. `_recharging` and `_attacked` together hold back the next search. Healing stands
 * apart: `OnFrame` does not call `CheckHealing`, so a unit that should heal needs that call made
 * elsewhere.
 */
#include "units/Unit.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "services/SoundHandler.h"
#include "services/VibrationHandler.h"
#include "units/HealthBarUI.h"
#include "units/UIHandler.h"

engine::Event<::UnitType> Unit::Died;
engine::ObjectRef Unit::MonstersAreaObject;

namespace {}  // namespace

Unit::Unit()
    : idle(engine::Animator::ParameterId("Idle")),
      walk(engine::Animator::ParameterId("Walk")),
      die(engine::Animator::ParameterId("Die")),
      run(engine::Animator::ParameterId("Run")),
      attack(engine::Animator::ParameterId("Attack")) {
  _overlaps.reserve(16);
}

::HealthBarUI* Unit::HealthBarUI() const {
  return _healthBarUI.Get();
}

void Unit::OnStarted() {
  // `CheckEnemiesInAttackRadius` and `Attack` set the rotation themselves; an agent that also
  // turned the unit would work against them.
  if (engine::NavAgent* agent = _navMeshAgent.Get()) agent->updateRotation = false;
  _defaultVisibilityRadius = _visibilityRadius;
  // Drawn per unit, so units that start together need not all search on the same frame.
  _frameSkip = engine::GameRandom().Range(2, 4);
}

void Unit::UpdateRecharge() {
  if (!_recharging) return;
  // The limit is tested before the frame time is added: with a delay of 1 and frames of 0.25 s,
  // four calls fill the timer and the fifth ends the recharge.
  if (_currentTimeAttackDelay >= _attacksDelay) {
    _recharging = false;
    _currentTimeAttackDelay = 0.f;
  } else {
    _currentTimeAttackDelay += engine::GameClock().DeltaTime();
  }
}

void Unit::OnFrame() {
  if (!_isAlive) return;
  if (_recharging) {
    UpdateRecharge();
    return;
  }
  // With `_frameSkip` 2 the first check falls on the fourth counted frame. The increment below
  // then leaves the counter at 1, so later checks come every third frame. Frames spent recharging
  // are not counted.
  if (_frameSkipped > _frameSkip) {
    if (!_attacked) CheckEnemiesInAttackRadius();
    _frameSkipped = 0;
  }
  ++_frameSkipped;
}

// Does not test `_isAlive` itself; `AttackDelayed` does so before calling, which keeps its hits
// from running a death twice.
void Unit::TakeDamage(int damage) {
  CurrentHP -= damage;
  ::HealthBarUI* bar = _healthBarUI.Get();
  if (CurrentHP > 0) {
    if (damage > 0) SoundHandler::Cue(GameSound::Hit);
    UpdateHPBar();
    if (bar) bar->Fade(true, 0.1f);
    return;
  }
  CurrentHP = 0;
  // Cleared before `Die`, so from here on `SetAnimatorTrigger` lets only `die` through.
  _isAlive = false;
  if (UnitType == ::UnitType::Player) {
    // The hero's bar comes back when it revives.
    if (bar) bar->Fade(false, 0.1f);
  } else if (bar) {
    bar->DestroyObject();
    _healthBarUI.Reset();
  }
  SoundHandler::Cue(GameSound::Death);
  Die();
}

void Unit::Die() {
  SetAnimatorTrigger(die);
  if (ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance)
    ObjectPoolsHandler::PlayEffect(pools->FxDeathPool(),
                                   GetTransform().Position() + glm::vec3(0.f, 0.5f, 0.f));
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  Died.Raise(UnitType);
  StartRoutine(DestroyDelayed(3.f));
}

engine::Routine Unit::DestroyDelayed(float time) {
  co_await engine::WaitRealSeconds{time};
  GetWorld().Destroy(Object());
}

void Unit::CheckEnemiesInAttackRadius() {
  engine::Physics& physics = engine::Runtime::Current().GetPhysics();
  const glm::vec3 position = GetTransform().Position();
  if (physics.OverlapSphere(position, _radius, _enemyLayer, _overlaps) == 0) {
    EnemyDetectedToAttack = false;
    return;
  }
  Unit* target = nullptr;
  // Takes the first live unit in the order of the search result, which need not be the nearest.
  for (engine::Collider* collider : _overlaps) {
    Unit* unit = collider->Object().GetComponent<Unit>();
    if (unit && unit->IsAlive()) {
      target = unit;
      break;
    }
  }
  if (!target) return;
  EnemyDetectedToAttack = true;
  if (engine::NavAgent* agent = _navMeshAgent.Get()) {
    agent->SetStopped(true);
    agent->ResetPath();
  }
  GetTransform().LookAt(target->GetTransform().Position());
  Attack(*target, Damage);
}

void Unit::Attack(Unit& unit, int damage) {
  _recharging = true;
  // The two flags end on different clocks: `_recharging` after `_attacksDelay` of game time,
  // `_attacked` when the routine finishes in real time. With a delay of 0.5 s at normal speed, the
  // routine's 0.9 s would still hold back the next search.
  _attacked = true;
  engine::Transform& t = GetTransform();
  engine::KillTweens(&Object());
  const glm::quat facing =
      engine::Transform::LookRotation(unit.GetTransform().Position() - t.Position(), t.Rotation());
  engine::DoRotateQuaternion(t, facing, 0.15f);
  StartRoutine(AttackDelayed(&unit, damage));
}

// The target is held as a ref because it may be destroyed during the waits; it is looked up again
// after them.
engine::Routine Unit::AttackDelayed(engine::Ref<Unit> enemy, int damage) {
  co_await engine::WaitRealSeconds{0.2f};
  co_await engine::WaitRealSeconds{0.2f};
  if (!enemy) {
    _attacked = false;
    co_return;
  }
  const bool hero = UnitType == ::UnitType::Player;
  if (hero) co_await engine::WaitRealSeconds{0.3f};
  // A target that died but still exists takes no hit, yet the closing 0.5 s wait still applies.
  if (Unit* target = enemy.Get(); target && target->IsAlive()) {
    ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance;
    // The hit effect pool is never grown for a hit: an empty pool means no effect.
    if (pools && pools->FxHitPool().HasAvailableObjects()) {
      const glm::vec3 from = GetTransform().Position();
      const glm::vec3 to = target->GetTransform().Position();
      const glm::vec3 between = to - from;
      const glm::vec3 d =
          glm::dot(between, between) > 0.f ? glm::normalize(between) : glm::vec3(0.f);
      // Puts the effect just behind the target as the attacker sees it: from (0, 0, 0) to (2, 0,
      // 0), `d` is (1, 0, 0) and the effect appears at (2.15, 0.6, 0).
      const glm::vec3 at = to + glm::vec3(d.x * 0.15f, d.y + 0.6f, d.z * 0.15f);
      if (engine::SceneObject* fx = pools->FxHitPool().GetObject(at, glm::quat(1, 0, 0, 0))) {
        fx->SetActive(true);
        if (auto* effect = fx->GetComponent<engine::ParticleEffect>()) effect->Play();
      }
    }
    target->TakeDamage(damage);
    if (hero && VibrationHandler::Instance) VibrationHandler::Instance->MediumImpactHaptic();
  }
  co_await engine::WaitRealSeconds{0.5f};
  _attacked = false;
}

void Unit::MoveTo(glm::vec3 position) {
  if (engine::NavAgent* agent = _navMeshAgent.Get()) agent->SetDestination(position);
  SetAnimatorTrigger(run);
}

void Unit::SetAnimatorTrigger(int trigger) {
  if (!_isAlive && trigger != die) return;
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void Unit::DisableNavigation() {
  if (engine::NavAgent* agent = _navMeshAgent.Get()) agent->SetEnabled(false);
}

void Unit::EnableNavigation() {
  if (engine::NavAgent* agent = _navMeshAgent.Get()) agent->SetEnabled(true);
}

void Unit::CheckHealing() {
  if (_checkHealCurrentTime >= _checkHealDelay) {
    // At full health the timer stays run out, so the first loss is healed at the next check.
    if (CurrentHP < MaxHP()) {
      Heal();
      // The timer restarts even if `Heal` returned early, so a unit away from the area tries again
      // only after a full delay.
      _checkHealCurrentTime = 0.f;
    }
    return;
  }
  _checkHealCurrentTime += engine::GameClock().DeltaTime();
}

void Unit::Heal() {
  if (UnitType == ::UnitType::Enemy) return;
  const engine::SceneObject* area = MonstersAreaObject.Get();
  if (!area) return;
  const glm::vec3 offset = GetTransform().Position() - area->GetTransform().Position();
  // Compares squares to avoid a root: an offset of (3, 0, 2) gives 13 and heals, (4, 0, 0) gives
  // 16 and does not.
  if (glm::dot(offset, offset) >= kHealDistanceSquared) return;
  CurrentHP = std::min(CurrentHP + kHealAmount, MaxHP());
  UpdateHPBar();
  if (CurrentHP == MaxHP()) HideHPBarDelayed(1.f);
}

void Unit::CreateHealthBarUI() {
  if (_healthBarUI) return;
  UIHandler* ui = UIHandler::Instance;
  if (!ui) {
    engine::Log::Warning("[Unit]: no UIHandler in the scene; " + DebugName() +
                         " has no health bar");
    return;
  }
  const engine::Template& tpl = IsBoss ? ui->HealthBarBossPrefab : ui->HealthBarPrefab;
  if (!tpl.Valid()) return;
  engine::SceneObject* container = ui->UIContainer.Get();
  engine::SceneObject& copy =
      GetWorld().Instantiate(tpl, container ? &container->GetTransform() : nullptr);
  ::HealthBarUI* bar = copy.GetComponent<::HealthBarUI>();
  if (!bar) {
    engine::Log::Warning("[Unit]: the health bar template " + tpl.Name() + " has no HealthBarUI");
    // A copy without the component could never be updated or faded, so it is not left in the
    // container.
    GetWorld().Destroy(copy);
    return;
  }
  _healthBarUI = bar;
  bar->Init(*this);
}

void Unit::UpdateHPBar() {
  if (::HealthBarUI* bar = _healthBarUI.Get()) bar->UpdateHealthBar();
}

void Unit::UpdateHPBar(float time) {
  (void)time;
  UpdateHPBar();
}

void Unit::HideHPBarDelayed(float time) {
  StartRoutine(HideHPBarDelayedRoutine(time));
}

engine::Routine Unit::HideHPBarDelayedRoutine(float time) {
  co_await engine::WaitRealSeconds{time};
  // Looked up after the wait, since `TakeDamage` may have destroyed the bar and reset the ref by
  // then.
  if (::HealthBarUI* bar = _healthBarUI.Get()) bar->Fade(false, 0.15f);
}
