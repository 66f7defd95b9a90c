#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

/// A lightning bolt: a jagged bright line from its object's world position to the world
/// position of `end`. The renderer draws it while the component is active and enabled and
/// `end` exists, with a fresh zigzag every few frames; nothing here changes in play, so the
/// bolt is pure decoration and keeps runs deterministic.
class LightningLine : public Component {
 public:
  /// Where the bolt ends.
  ObjectRef end;
  /// Number of straight pieces between the two ends (at least 1).
  int segments = 8;
  /// Largest sideways offset of a bend, world units.
  float jitter = 0.15f;
  /// Width of the bolt, world units.
  float width = 0.06f;
  /// Colour, RGBA.
  glm::vec4 color{0.7f, 0.85f, 1.f, 1.f};

  /// The start of the bolt: the object's world position.
  glm::vec3 StartPosition() const;
  /// The end of the bolt; the start when `end` is gone.
  glm::vec3 EndPosition() const;
  /// True when the renderer should draw it.
  bool Visible() const;
};

}  // namespace engine
