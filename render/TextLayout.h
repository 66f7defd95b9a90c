#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Text.h"
#include "render/FontAtlas.h"

namespace render {

/// One glyph placed on the page, y up.
struct GlyphQuad {
  glm::vec2 min{0.f};    ///< bottom-left corner
  glm::vec2 max{0.f};    ///< top-right corner
  glm::vec2 uvMin{0.f};  ///< atlas coordinates of the top-left corner
  glm::vec2 uvMax{0.f};  ///< atlas coordinates of the bottom-right corner
};

/// The next code point of UTF-8 text from byte `i`, which moves past it. A broken sequence reads
/// as U+FFFD (drawn as '?') and skips one byte, so bad text never stops the drawing.
uint32_t NextCodepoint(std::string_view text, size_t& i);

/// Lays text out in a box: lines split at '\n', each line placed across the box by the
/// alignment's column and the block of lines up or down it by the alignment's row. Units are
/// pixels for screen text; a box of size zero places the text around that point. Appends the
/// glyphs to `out` (reuse it across frames to avoid allocation) and returns the block's size.
glm::vec2 LayoutText(const FontAtlas& atlas, FontFace face, std::string_view text, float fontSize,
                     engine::TextAlignment alignment, glm::vec2 boxMin, glm::vec2 boxSize,
                     std::vector<GlyphQuad>& out);

}  // namespace render
