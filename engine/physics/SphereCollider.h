#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A ball around `center`. The radius grows with the largest of the object's scale factors.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ShapeType::Sphere) {}

  /// Radius in the object's local units (negative is taken as 0).
  float radius = 0.5f;

  /// The ball in world space.
  WorldShape ComputeWorldShape(const glm::mat4& localToWorld) const override;
};

}  // namespace engine
