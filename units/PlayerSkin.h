#pragma once
#include <vector>

#include "core/MonsterType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

/// One model the hero can wear (the default monster, Venom or Rainbow): its animator, its feet,
/// the anchor of the carried stack on its back, the body renderer whose materials are the skin,
/// and the weapons it can show. The hero copies these when it puts the model on. All fields are
/// scene data.
class PlayerSkin : public engine::Component {
 public:
  /// The monster this model shows.
  ::MonsterType MonsterType = ::MonsterType::Poppy;
  /// The model's animator.
  engine::Ref<engine::Animator> _animator;
  /// The right foot, centre of a right-foot stomp.
  engine::ObjectRef _rightFoot;
  /// The left foot, centre of a left-foot stomp.
  engine::ObjectRef _leftFoot;
  /// The anchor of the carried stack on the model's back.
  engine::ObjectRef _stackHolder;
  /// The body, whose materials are the skin.
  engine::Ref<engine::MeshRenderer> _skinnedMeshRenderer;
  /// The weapons the model can show (five are used).
  std::vector<engine::ObjectRef> Weapons;

  /// Dresses the body in skin `index` of this model's monster, as the monster table gives it
  /// (the table's fallback for a missing skin applies). Nothing without a hub or a body.
  void ChangeSkin(int index);
};
