/*
 * Places a local ball in world space and keeps it round under uneven scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

WorldShape SphereCollider::ComputeWorldShape(const glm::mat4& m) const {
  glm::mat3 axes;
  glm::vec3 scale;
  Decompose(m, axes, scale);
  const glm::vec3 c(m * glm::vec4(center, 1.f));
  // Scale factors 1, 3 and 2 turn radius 0.5 into 1.5.
  return WorldShape::Sphere(c, std::max(radius, 0.f) * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
