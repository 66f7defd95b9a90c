#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `center`: a cylinder with half-sphere ends, its length along one of the
/// object's local axes. The radius grows with the larger scale of the two other axes, the
/// height with the scale of its own axis.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ShapeType::Capsule) {}

  /// Radius in local units (negative is taken as 0).
  float radius = 0.5f;
  /// Full height from end to end, ends included; a height below twice the radius makes a ball.
  float height = 2.f;
  /// The local axis of the length: 0 x, 1 y (default), 2 z; other values are taken as y.
  int direction = 1;

  /// The capsule in world space.
  WorldShape ComputeWorldShape(const glm::mat4& localToWorld) const override;
};

}  // namespace engine
