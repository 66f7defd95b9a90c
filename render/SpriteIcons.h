#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/Screen.h"
#include "render/DrawList.h"
#include "render/SpriteShape.h"

namespace render {

/// Draws the picture of an icon shape (`SpriteShape::Money`, `SpriteShape::Badge`) into the
/// rectangle `rect` as a few flat screen quads, in shades of `color`. Returns false, drawing
/// nothing, for a shape that is not an icon.
bool PushIcon(SpriteShape shape, const engine::ScreenRect& rect, glm::vec4 color,
              std::vector<SpriteVertex>& out);

}  // namespace render
