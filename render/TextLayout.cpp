/*
 * Turns UTF-8 text into positioned glyph quads, with y pointing up. LayoutText splits the text at
 * newlines, measures each line to align it, then walks it again to append the quads; both passes
 * decode with NextCodepoint, so they agree on the advances. Lines are neither wrapped nor clipped,
 * so a wide one runs out of the box.
 */
#include "render/TextLayout.h"

#include <algorithm>

namespace render {
namespace {

using engine::TextAlignment;

// 0 left, 1 centre, 2 right; the same for upper, middle, lower.
int Column(TextAlignment a) {
  // Relies on the enum running row by row: value 5 gives column 2 and row 1, middle right.
  return static_cast<int>(a) % 3;
}
int Row(TextAlignment a) {
  return static_cast<int>(a) / 3;
}

float LineWidth(const FontAtlas& atlas, FontFace face, std::string_view line) {
  float width = 0.f;
  for (size_t i = 0; i < line.size();) width += atlas.Find(face, NextCodepoint(line, i)).advance;
  return width;
}

}  // namespace

// Needs i < text.size() and moves i on by at least one byte, so loops over it end. Malformed input
// gives U+FFFD and skips a single byte, so decoding can pick up again at the next one. The bytes
// E2 82 AC build up as 0x2, 0x82, then 0x20AC.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b0 = byte(i);
  int extra = 0;
  uint32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + size_t(extra) >= text.size()) {  // cut off at the end
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const uint8_t b = byte(i + size_t(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

glm::vec2 LayoutText(const FontAtlas& atlas, FontFace face, std::string_view text, float fontSize,
                     TextAlignment alignment, glm::vec2 boxMin, glm::vec2 boxSize,
                     std::vector<GlyphQuad>& out) {
  const float scale = fontSize / FontAtlas::kBakeSize;
  const float ascent = atlas.Ascent(face) * scale;
  const float descent = atlas.Descent(face) * scale;
  const float lineHeight = ascent + descent + atlas.LineGap(face) * scale;
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const float blockHeight = ascent + descent + float(lines - 1) * lineHeight;

  // For a box from 0 to 100 and a block 40 high, top becomes 100, 70 or 40.
  float top = boxMin.y + boxSize.y;  // upper row
  if (Row(alignment) == 1) top = boxMin.y + (boxSize.y + blockHeight) * 0.5f;
  if (Row(alignment) == 2) top = boxMin.y + blockHeight;

  float blockWidth = 0.f;
  float baseline = top - ascent;
  size_t start = 0;
  // The <= gives empty text, or the end after a last newline, a line of its own, matching the
  // count in lines.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const float width = LineWidth(atlas, face, line) * scale;
    blockWidth = std::max(blockWidth, width);
    float pen = boxMin.x;
    if (Column(alignment) == 1) pen = boxMin.x + (boxSize.x - width) * 0.5f;
    if (Column(alignment) == 2) pen = boxMin.x + boxSize.x - width;
    for (size_t i = 0; i < line.size();) {
      const Glyph& g = atlas.Find(face, NextCodepoint(line, i));
      // A glyph without area adds no quad but still moves the pen.
      if (g.size.x > 0.f && g.size.y > 0.f) {
        GlyphQuad q;
        q.min = {pen + g.offset.x * scale, baseline + (g.offset.y - g.size.y) * scale};
        q.max = {q.min.x + g.size.x * scale, baseline + g.offset.y * scale};
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        out.push_back(q);
      }
      pen += g.advance * scale;
    }
    baseline -= lineHeight;
    start = end + 1;
  }
  return {blockWidth, blockHeight};
}

}  // namespace render
