#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// A walkable rectangle of the run's `Navigation`, placed by its object: `size` (x and z, times
/// the object's scale) centred on the object's world position, aligned with the world axes
/// whatever the object's rotation. The floor is the union of every active area. The rectangle
/// is taken when the component is enabled; to move it, disable and enable it again.
class NavArea : public Component {
 public:
  /// Width along x and depth along z.
  glm::vec2 size{10.f, 10.f};

  /// Adds the rectangle.
  void OnEnabled() override;
  /// Removes it.
  void OnDisabled() override;

 private:
  int _handle = 0;
};

}  // namespace engine
