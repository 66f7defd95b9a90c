/*
 * Builds the world box from the object's matrix, taking the size's absolute value so negative
 * sizes still work.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace engine {

WorldShape BoxCollider::ComputeWorldShape(const glm::mat4& m) const {
  glm::mat3 axes;
  glm::vec3 scale;
  Decompose(m, axes, scale);
  const glm::vec3 c(m * glm::vec4(center, 1.f));
  return WorldShape::Box(c, glm::abs(size) * 0.5f * scale, axes);
}

}  // namespace engine
