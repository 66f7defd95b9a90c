#pragma once
#include "render/DrawList.h"

namespace render {

/// The number of draw calls `Renderer::Render` makes for `frame`: one instanced call per
/// kind of solid mesh present, one per sprite list that holds anything (shadows, trails, world
/// texts, the screen), and one per run of neighbouring see-through copies of one kind. Kept
/// beside the renderer's order so a frame's cost can be judged without a GL context.
int DrawCallsOf(const DrawList& frame);

}  // namespace render
