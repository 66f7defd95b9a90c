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

/// A line or block of text (UTF-8, lines split at '\n'). On an object with a `RectTransform` it
/// is screen text, placed in that rectangle by `alignment` and sized in pixels. Anywhere else
/// it is world text, drawn in the object's local x-y plane (read from the -z side, so an object
/// turned with `Transform::FaceScreen` reads straight on), placed around the object's origin by
/// `alignment` (MiddleCenter centres it there), one pixel of `fontSize` being a hundredth of a
/// world unit before the object's scale. The renderer reads these fields; game code writes them.
class Text : public Component {
 public:
  std::string text;                                       ///< what is shown
  float fontSize = 36.f;                                  ///< glyph height in pixels (see above)
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};                    ///< RGBA in 0..1
  TextAlignment alignment = TextAlignment::MiddleCenter;  ///< placement in the rectangle
  bool bold = false;                                      ///< the bold face of the font
};

}  // namespace engine
