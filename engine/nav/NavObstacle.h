#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// A static obstacle of the run's `Navigation` (scenery that agents walk around), placed by its
/// object. A box takes the object's yaw; sizes are multiplied by the object's scale on the
/// floor (a circle by the larger of x and z). The shape is taken when the component is
/// enabled; to move it, disable and enable it again.
class NavObstacle : public Component {
 public:
  /// Kinds of obstacle.
  enum class Shape { Box, Circle };

  /// Box or circle.
  Shape shape = Shape::Box;
  /// Box: width along the object's x and depth along its z.
  glm::vec2 size{1.f, 1.f};
  /// Circle: its radius.
  float radius = 0.5f;
  /// Offset of the shape's centre from the object, in the object's local space.
  glm::vec3 centre{0.f};

  /// Adds the obstacle.
  void OnEnabled() override;
  /// Removes it.
  void OnDisabled() override;

 private:
  int _handle = 0;
};

}  // namespace engine
