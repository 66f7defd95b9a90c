#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/MonsterType.h"
#include "engine/scene/Ref.h"
#include "units/Unit.h"

namespace engine {
class MeshRenderer;
}  // namespace engine
class LightningEffect;
class WavesEffect;

/// An allied monster: made by a capsule, it waits on a point of the monster area, follows the
/// first enemy of the wave during a fight, attacks whatever enemy comes within its radius and
/// walks back to a free area point once the wave is empty. Its level, given by the capsule, sets
/// its health, damage, skin and size. Outside a fight it takes no damage.
///
/// Life: made from its kind's template -> `Init` walks it to its point -> waiting (heals near
/// the area) -> `Fighting` set by the fight start -> wave empty: back to the next free point ->
/// or dead: Unit's death raises `Died(Monster)` and the area drops it.
class Monster : public Unit {
 public:
  // Scene data of the template.
  /// The kind of monster.
  ::MonsterType _monsterType = ::MonsterType::None;
  /// The body whose materials the skin replaces.
  engine::Ref<engine::MeshRenderer> _skinnedMeshRenderer;
  /// The visible model; shown by `Init`.
  engine::ObjectRef _monsterModel;
  /// Optional attack effect: a bolt to the victim.
  engine::Ref<::LightningEffect> _lightningEffect;
  /// Optional attack effect: waves at the monster and a tornado at the victim.
  engine::Ref<::WavesEffect> _wavesEffect;
  /// Template damage, scaled by `Init`.
  using Unit::_baseDamage;

  /// Takes part in the current fight; set by the fight start, cleared by the monster.
  bool Fighting = false;

  /// Places a freshly made monster of capsule level `level` (1 or more): health, damage, skin
  /// and size, health bar, then it walks to `targetPoint`, the area point it belongs to.
  void Init(int level, engine::SceneObject* targetPoint);
  /// The monster's kind.
  ::MonsterType MonsterType() const { return _monsterType; }
  /// The level given by `Init`.
  int CurrentLevel() const { return _currentLevel; }
  /// The area point the monster belongs to, or null.
  engine::SceneObject* TargetPoint() const { return _target.Get(); }
  /// Destroys the monster's object (at the end of the frame).
  void Remove();
  /// Where the main camera's ray through `screenPosition` meets the horizontal plane at `y`.
  static glm::vec3 GetWorldPositionOnPlane(glm::vec2 screenPosition, float y);
  /// The size rule of the kinds whose models are small: Alien and Bat at 0.8 or less become
  /// 0.9, Siren at 0.7 or less 0.8; others keep `value`.
  static float ScaleFor(::MonsterType type, float value);

  /// While fighting and alive: Unit's step, back home when the wave is empty, otherwise after
  /// the first enemy. Always: healing and the animation.
  void OnFrame() override;
  /// Only while fighting; outside a fight damage is ignored.
  void TakeDamage(int damage) override;
  /// Unit's attack, then the effects and the "Attack" trigger.
  void Attack(::Unit& unit, int damage) override;
  /// Walks to `position` with the "Run" trigger.
  void MoveTo(glm::vec3 position) override;

 private:
  void UpdateMonsterLevel();
  void ChangeSkin(int index);
  void Scale(float value);
  void UpdateAnimation();

  engine::ObjectRef _target;
  int _currentLevel = 1;
  glm::vec3 _velocity{0.f};
  bool _moving = false;
  bool _followingEnemy = false;
  glm::vec3 _targetPos{0.f};
};
