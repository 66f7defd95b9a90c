#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class RigidBody;
class TrailRenderer;
}  // namespace engine

/// A cannon ball. It flies under gravity and explodes where it first touches the ground (the
/// layer "Ground"): an explosion effect from the pool, a heavy camera shake, a haptic, and
/// damage to every enemy in a 4-unit cube around it: an ordinary enemy loses all its health, a
/// boss a fifth of its maximum. What it touches before the ground does not stop it.
class Ball : public engine::Component {
 public:
  /// Half the size of the cube in which the explosion hurts enemies.
  static constexpr float kBlastHalfSize = 2.f;

  /// Scene data: the ball's body.
  engine::Ref<engine::RigidBody> _rigidbody;
  /// Scene data: the trail behind it (not driven by the ball).
  engine::Ref<engine::TrailRenderer> _trail;
  /// Scene data: the layers on which the explosion looks for enemies.
  engine::LayerMask _enemyLayer = 0;

  /// The ball's body.
  engine::RigidBody* Rigidbody() const { return _rigidbody.Get(); }
  /// True once it has touched the ground.
  bool HitGround() const { return _hitGround; }
  /// The damage a ball does to an enemy: a fifth of a boss's maximum health (fraction
  /// dropped), all the remaining health of any other.
  static int DamageTo(bool isBoss, int maxHP, int currentHP);

  /// Looks up the layer "Ground".
  void OnStarted() override;
  /// Explodes at the first contact point on the ground.
  void OnContact(const engine::Contact& contact) override;

 private:
  void Explode();

  int _groundLayer = -1;
  bool _hitGround = false;
  static std::vector<engine::Collider*> _found;  // reused by every explosion
};
