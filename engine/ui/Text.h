#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// Where text sits inside its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// A line or block of text drawn in its object's rectangle (screen text) or in its object's
/// plane (world text). The renderer reads these fields; game code writes them.
class Text : public Component {
 public:
  std::string text;                                       ///< what is shown
  float fontSize = 36.f;                                  ///< glyph height in pixels
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};                    ///< RGBA in 0..1
  TextAlignment alignment = TextAlignment::MiddleCenter;  ///< placement in the rectangle
};

}  // namespace engine
