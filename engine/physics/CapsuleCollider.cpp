/*
 * Describes the capsule by the two centres of its end balls and a radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

WorldShape CapsuleCollider::ComputeWorldShape(const glm::mat4& m) const {
  glm::mat3 axes;
  glm::vec3 scale;
  Decompose(m, axes, scale);
  const int k = direction >= 0 && direction <= 2 ? direction : 1;
  const float across = std::max(scale[(k + 1) % 3], scale[(k + 2) % 3]);
  const float r = std::max(radius, 0.f) * across;
  // Height 2 and radius 0.5 at scale 1 give 0.5; a height below twice the radius gives 0, so both
  // ends meet.
  const float half = std::max(height * scale[k] * 0.5f - r, 0.f);
  const glm::vec3 c(m * glm::vec4(center, 1.f));
  return WorldShape::Capsule(c - axes[k] * half, c + axes[k] * half, r);
}

}  // namespace engine
