#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/StateMachine/StateHandler.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Material.h"
#include "engine/scene/Ref.h"
#include "units/Unit.h"

namespace engine {
class MeshRenderer;
}  // namespace engine
class ObjectPool;

/// An enemy of a wave. From its first frame it patrols around the point where it was placed,
/// chases the hero or an allied monster that comes within sight, attacks it and walks home when
/// it has strayed too far; the decisions are its `StateHandler`'s. Killing it throws money and
/// DNA badges; a boss also throws money while it loses health.
///
/// Life: placed, skinned and `Init` by the wave -> first frame: `PatrolState` -> patrol, chase,
/// attack, return -> killed: `Died`, loot, then `DeathState`; the object goes 3 s later.
class Enemy : public Unit {
 public:
  /// Speed outside the patrol.
  static constexpr float kRunSpeed = 2.5f;
  /// Sight radius for a few seconds after a hit, so an attacker from afar is noticed.
  static constexpr float kAlertedVisibilityRadius = 3.5f;
  /// Real seconds the widened sight lasts after the last hit.
  static constexpr float kAlertedSeconds = 4.f;
  /// Squared distance from the start point beyond which a chase turns home.
  static constexpr float kMaxOffsetSquared = 8.f;

  /// Whether the suitcase offer popup is on screen; set by the suitcase offer. Unset: not
  /// shown.
  static std::function<bool()> SuitcaseOfferShown;
  /// Creates and activates the suitcase at its spawn point and tells whether it did (false:
  /// nothing to create it from, so no suitcase counts as out); set by the suitcase reward. While
  /// unset no enemy brings a suitcase.
  static std::function<bool()> SpawnSuitcase;

  // Scene data.
  /// The body whose materials make the skin.
  engine::Ref<engine::MeshRenderer> _skinnedMeshRenderer;
  /// When set, the next attack also stops the navigation agent (and clears the flag).
  bool _followingEnemy = false;
  /// Template damage, scaled by `Init`.
  using Unit::_baseDamage;
  /// Sight radius (2.2 unless the template says otherwise).
  using Unit::_visibilityRadius;

  /// An enemy not yet placed by its wave.
  Enemy();

  /// Where `Init` found the enemy: centre of its patrol and its home.
  glm::vec3 StartPos{0.f};
  /// The unit it chases or attacks, or none.
  engine::Ref<::Unit> TargetUnit;
  /// The moving animation is on.
  bool _moving = false;
  /// The behaviour states; made when the enemy starts.
  std::unique_ptr<StateMachine::StateHandler> StateHandler;
  /// The running widened-sight routine, if any.
  engine::RoutineHandle ChangeRadiusRoutine;

  /// Health and damage for player level `level`, alive, home point, health bar; the enemy then
  /// turns itself instead of its agent.
  void Init(int level);
  /// Dresses the body in `materials`.
  void ChangeSkin(const std::vector<engine::Material>& materials);

  /// True when the agent has less than 0.1 left to walk.
  bool ReachedTarget() const;
  /// True when the enemy is farther than the square root of 8 from its start point.
  bool ExceededMaxOffset() const;
  /// The agent's speed.
  void SetSpeed(float speed);
  /// The walking animation while the agent moves, facing the way it walks on the floor.
  void UpdatePatrolAnimation();
  /// The running animation while the agent moves, facing the way it runs.
  void UpdateMovingAnimation();
  /// `TargetUnit` becomes the first living opponent within sight, or none.
  void CheckCloseEnemies();
  /// Money pickups a boss has dropped so far for lost health.
  int MoneyDroppedForLostHP() const { return _moneyDroppedForLostHP; }

  /// Unit's start, then the behaviour states, beginning with the patrol.
  void OnStarted() override;
  /// The recharge timer, then one update of the current state.
  void OnFrame() override;
  /// Takes the hit, widens the sight for 4 s and, for a boss, throws money for lost health.
  void TakeDamage(int damage) override;
  /// Unit's death, then the loot.
  void Die() override;
  /// Marks the first living opponent within `_radius` as the target, without attacking it.
  void CheckEnemiesInAttackRadius() override;
  /// Stops, turns to `unit` and lands a hit a moment later; the hero loses a share of its
  /// maximum health instead of `damage`.
  void Attack(::Unit& unit, int damage) override;
  /// Sets the agent's destination; the animation follows from the states.
  void MoveTo(glm::vec3 position) override;

 private:
  engine::Routine ChangeVisibleRadius();
  void UpdateAnimation(int trigger, bool flat);
  void SpawnMoneyLoot(int amount);
  void SpawnLoot();
  void TakeLoot(ObjectPool& pool);
  void ThrowLoot();
  void TrySpawnSuitcase();

  int _moneyDroppedForLostHP = 0;
  int _moneyToDropForLostHP = 0;
  std::vector<engine::Collider*> _overlaps;       // reused by every overlap query
  std::vector<engine::SceneObject*> _lootThrown;  // reused by every loot throw
};
