/*
 * Builds world-space shapes and answers size questions about them. The factories set the centre
 * and both segment ends for each kind, so moving a shape needs no test of its type, while the size
 * queries branch on round or box.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

float WorldShape::InnerRadius() const {
  if (IsRound()) return radius;
  return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
}

Aabb WorldShape::Bounds() const {
  if (IsRound()) {
    const glm::vec3 r(radius);
    return {glm::min(p0, p1) - r, glm::max(p0, p1) + r};
  }
  // Each world axis reaches as far as the box's axes reach along it.
  glm::vec3 reach(0.f);
  // Absolute values make opposite corners count alike: half extents (2, 1, 1) turned 45 degrees
  // about z reach (2 + 1) * 0.707, about 2.12, along x.
  for (int i = 0; i < 3; ++i) reach += glm::abs(axes[i]) * halfExtents[i];
  return {center - reach, center + reach};
}

void WorldShape::Translate(glm::vec3 delta) {
  center += delta;
  p0 += delta;
  p1 += delta;
}

WorldShape WorldShape::Sphere(glm::vec3 c, float r) {
  WorldShape s;
  s.type = ShapeType::Sphere;
  s.center = s.p0 = s.p1 = c;
  s.radius = r;
  return s;
}

WorldShape WorldShape::Box(glm::vec3 c, glm::vec3 half, const glm::mat3& boxAxes) {
  WorldShape s;
  s.type = ShapeType::Box;
  s.center = s.p0 = s.p1 = c;
  s.halfExtents = half;
  s.axes = boxAxes;
  return s;
}

WorldShape WorldShape::Capsule(glm::vec3 a, glm::vec3 b, float r) {
  WorldShape s;
  s.type = ShapeType::Capsule;
  s.p0 = a;
  s.p1 = b;
  s.center = (a + b) * 0.5f;
  s.radius = r;
  return s;
}

}  // namespace engine
