/*
 * Converts the object's transform into a circle or yawed box in world units, registers it when
 * enabled, and keeps the handle (0 for none) for removal when disabled.
 */
#include "engine/nav/NavObstacle.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/Runtime.h"
#include "engine/math/Trig.h"
#include "engine/scene/Transform.h"

namespace engine {

void NavObstacle::OnEnabled() {
  const Transform& t = GetTransform();
  const glm::vec3 c = t.TransformPoint(centre);
  const glm::vec3 scale = glm::abs(t.LossyScale());
  Navigation& nav = Runtime::Current().GetNavigation();
  if (shape == Shape::Circle) {
    _handle = nav.AddCircleObstacle(c, radius * std::max(scale.x, scale.z));
    return;
  }
  const glm::vec3 f = t.Forward();
  // Taking x before z measures yaw from +z: facing +z gives 0, facing +x gives 90.
  const float yaw = glm::degrees(engine::Atan2(f.x, f.z));
  _handle = nav.AddBoxObstacle(c, {size.x * scale.x * 0.5f, 0.f, size.y * scale.z * 0.5f}, yaw);
}

void NavObstacle::OnDisabled() {
  if (_handle != 0 && Runtime::HasCurrent())
    Runtime::Current().GetNavigation().RemoveObstacle(_handle);
  _handle = 0;
}

}  // namespace engine
