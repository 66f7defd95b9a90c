/*
 * Registers an axis-aligned rectangle, sized from the object's scale, when enabled, and keeps the
 * returned handle (0 for none) so that disabling removes that same rectangle.
 */
#include "engine/nav/NavArea.h"

#include <glm/common.hpp>

#include "engine/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

void NavArea::OnEnabled() {
  const Transform& t = GetTransform();
  const glm::vec3 c = t.Position();
  // A mirrored object has negative scale, which would give negative half extents.
  const glm::vec3 scale = glm::abs(t.LossyScale());
  const glm::vec3 half(size.x * scale.x * 0.5f, 0.f, size.y * scale.z * 0.5f);
  _handle = Runtime::Current().GetNavigation().AddWalkableRect(c - half, c + half);
}

void NavArea::OnDisabled() {
  if (_handle != 0 && Runtime::HasCurrent()) {
    Runtime::Current().GetNavigation().RemoveWalkableRect(_handle);
  }
  _handle = 0;
}

}  // namespace engine
