#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "units/UnitType.h"

namespace engine {
class Animator;
class Collider;
class NavAgent;
}  // namespace engine
class HealthBarUI;

/// Every fighter of the game: the hero, an allied monster, an enemy. It owns health, one hit's
/// damage, an attack radius with a recharge time, the animator triggers that every monster model
/// shares, slow healing near the monster area, a death that raises `Died`, and a floating
/// health bar. The subclasses place the unit (health, damage, `_isAlive`, `CreateHealthBarUI`)
/// and override the virtual operations where they behave differently.
///
/// Virtual operations, in slot order: `OnStarted`, `OnFrame`, `TakeDamage`, `Die`,
/// `CheckEnemiesInAttackRadius`, `Attack`, `MoveTo`. The hero overrides all but
/// `CheckEnemiesInAttackRadius`; allied monsters `OnFrame`, `TakeDamage`, `Attack` and `MoveTo`;
/// enemies all seven.
class Unit : public engine::Component {
 public:
  /// Raised with the unit's kind when a unit dies through `Unit::Die` (the hero has its own
  /// death and does not raise it).
  static engine::Event<::UnitType> Died;
  /// The monster area's scene object: units heal only near its position. The monster area sets
  /// it when it is created and clears it when it goes; nobody heals while it is empty.
  static engine::ObjectRef MonstersAreaObject;

  /// Squared distance from the monster area within which units heal (about 3.87 units).
  static constexpr float kHealDistanceSquared = 15.f;
  /// Health restored by one heal step.
  static constexpr int kHealAmount = 5;

  // Scene data.
  /// The point above the unit at which its health bar is drawn (the unit itself when empty).
  engine::ObjectRef UIPoint;
  /// A boss: gets the boss health bar.
  bool IsBoss = false;
  /// What kind of unit this is.
  ::UnitType UnitType = ::UnitType::None;
  /// The model's animator.
  engine::Ref<engine::Animator> _animator;
  /// Moves the unit on the floor.
  engine::Ref<engine::NavAgent> _navMeshAgent;
  /// The layers on which this unit finds its opponents.
  engine::LayerMask _enemyLayer = 0;
  /// Attack radius.
  float _radius = 0.7f;
  /// Recharge time after an attack, seconds of game time.
  float _attacksDelay = 1.f;
  /// Maximum health.
  int _maxHP = 20;

  /// Set by the hero when it starts.
  bool CanCollectMoney = false;
  /// The damage of one hit; set by the subclass.
  int Damage = 0;
  /// Current health, 0 when dead.
  int CurrentHP = 0;
  /// The last attack-radius check found a live opponent.
  bool EnemyDetectedToAttack = false;
  /// Animator trigger ids of "Idle" and "Walk".
  const int idle, walk;

  /// Maximum health.
  int MaxHP() const { return _maxHP; }
  /// False until the subclass places the unit, and after its death.
  bool IsAlive() const { return _isAlive; }
  /// The unit is waiting out `_attacksDelay`.
  bool Recharging() const { return _recharging; }
  /// An attack is on its way.
  bool Attacked() const { return _attacked; }
  /// The unit's health bar, or null.
  ::HealthBarUI* HealthBarUI() const;
  /// Sight radius, used by enemy behaviour.
  float VisibilityRadius() const { return _visibilityRadius; }
  /// The sight radius as it was at start.
  float DefaultVisibilityRadius() const { return _defaultVisibilityRadius; }

  /// Stops the agent turning the unit by itself, remembers the sight radius and draws how many
  /// frames to skip between attack-radius checks (2 to 4).
  void OnStarted() override;
  /// The recharge timer and, every `_frameSkip` + 1 frames, the attack-radius check.
  void OnFrame() override;
  /// Takes `damage`; at 0 health the unit dies.
  virtual void TakeDamage(int damage);
  /// "Die" trigger, collider off, `Died` raised; the object goes 3 s of real time later.
  virtual void Die();
  /// Attacks the first live opponent within `_radius` on `_enemyLayer`.
  virtual void CheckEnemiesInAttackRadius();
  /// Turns towards `unit` and lands a hit of `damage` a moment later.
  virtual void Attack(Unit& unit, int damage);
  /// Walks to `position` with the "Run" trigger.
  virtual void MoveTo(glm::vec3 position);

  /// Sets a trigger on the animator while alive; `die` is set even on a dead unit.
  void SetAnimatorTrigger(int trigger);
  /// Switches the navigation agent off.
  void DisableNavigation();
  /// Switches the navigation agent on.
  void EnableNavigation();
  /// The heal timer: one heal step every `_checkHealDelay` seconds while health is not full.
  void CheckHealing();
  /// One heal step: +5 health, only near the monster area and never for enemies.
  void Heal();
  /// Creates the unit's health bar (the boss bar for a boss) in the screen container, once.
  void CreateHealthBarUI();
  /// Shows the health ratio on the bar, if there is one.
  void UpdateHPBar();
  /// The same; the time is not used.
  void UpdateHPBar(float time);
  /// Fades the bar out over 0.15 s once `time` seconds of real time have passed.
  void HideHPBarDelayed(float time);

 protected:
  Unit();

  /// Adds the frame time to the recharge timer while recharging and ends the recharge once it
  /// reaches `_attacksDelay`.
  void UpdateRecharge();

  /// Lands a hit on `enemy` after 0.4 s of real time (0.7 s for the hero) and frees the unit to
  /// attack again 0.5 s later; a target that is gone by then ends it at once.
  engine::Routine AttackDelayed(engine::Ref<Unit> enemy, int damage);

  /// Animator trigger ids of "Die", "Run" and "Attack".
  const int die, run, attack;

  bool _isAlive = false;
  int _baseDamage = 0;
  engine::Ref<::HealthBarUI> _healthBarUI;
  float _visibilityRadius = 2.2f;
  float _defaultVisibilityRadius = 0.f;
  float _currentTimeAttackDelay = 0.f;
  bool _recharging = false;
  bool _attacked = false;
  float _checkHealDelay = 0.3f;
  float _checkHealCurrentTime = 0.f;
  int _frameSkipped = 0;
  int _frameSkip = 0;

 private:
  engine::Routine HideHPBarDelayedRoutine(float time);
  engine::Routine DestroyDelayed(float time);

  std::vector<engine::Collider*> _overlaps;  // reused by every attack-radius check
};
