#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box around `center`, turned and scaled with its object.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ShapeType::Box) {}

  /// Full size along the object's local x, y and z axes (signs are ignored).
  glm::vec3 size{1.f};

  /// The box in world space.
  WorldShape ComputeWorldShape(const glm::mat4& localToWorld) const override;
};

}  // namespace engine
