/*
 * Checks text layout and font loading by numbers alone, without drawing. The layout tests send a
 * string through `LayoutText` with the fixture's atlas and reduce the resulting quads to one
 * bounding block, which they compare with a second layout rather than with fixed pixel values. The
 * decoder and the font errors are tested without the fixture, since they need no loaded atlas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <glm/common.hpp>

#include "render/TextLayout.h"
#include "tests/render/FontFixture.h"

using engine::TextAlignment;
using render::FontFace;
using render::GlyphQuad;
using render::LayoutText;

namespace {

struct Block {
  // The bounds start inside out so that the first quad replaces both. Text that draws nothing
  // leaves them that way, so check `glyphs` before relying on them.
  glm::vec2 min{1e9f}, max{-1e9f};
  glm::vec2 size;
  size_t glyphs = 0;
};

class TextLayoutTest : public render_test::FontFixture {
 protected:
  // The default box spans x 100 to 400 and y 200 to 300, with y growing upwards. `size` is what
  // the layout reports, while `min` and `max` come from the quads, which can reach past it.
  Block Lay(std::string_view text, float size, TextAlignment a, glm::vec2 boxMin = {100, 200},
            glm::vec2 boxSize = {300, 100}, FontFace face = FontFace::Regular) {
    std::vector<GlyphQuad> quads;
    Block b;
    b.size = LayoutText(*atlas, face, text, size, a, boxMin, boxSize, quads);
    b.glyphs = quads.size();
    for (const GlyphQuad& q : quads) {
      b.min = glm::min(b.min, q.min);
      b.max = glm::max(b.max, q.max);
    }
    return b;
  }
};

TEST(TextLayout, NextCodepointDecodesUtf8AndStepsOverBrokenBytes) {
  struct Case {
    std::string text;
    uint32_t codepoint;
    size_t length;
  };
  const Case cases[] = {
      {"A", 'A', 1},
      {"\xC3\xA9", 0xE9, 2},             // é
      {"\xE2\x82\xAC", 0x20AC, 3},       // €
      {"\xF0\x9F\x98\x80", 0x1F600, 4},  // an emoji, four bytes
      {"\xC3", 0xFFFD, 1},               // cut off
      {"\xE2\x41\x41", 0xFFFD, 1},       // a lead byte without its continuation
      {"\x80", 0xFFFD, 1},               // a stray continuation byte
  };
  // The index must move even on broken input, or a caller's loop would never end. It moves by one
  // byte only: after the lead byte in E2 41 41, both letters A are still there to be decoded.
  for (const Case& c : cases) {
    size_t i = 0;
    EXPECT_EQ(render::NextCodepoint(c.text, i), c.codepoint) << c.text;
    EXPECT_EQ(i, c.length) << c.text;
  }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
  const char* text = "Level 12";
  const Block ul = Lay(text, 40, TextAlignment::UpperLeft);
  // The room left in the box is what alignment hands out. A block 160 wide would leave 140, so
  // centring shifts it by 70 and right alignment by 140. Vertical shifts are negative because down
  // is towards smaller y.
  const float spareX = 300.f - ul.size.x;
  const float spareY = 100.f - ul.size.y;
  ASSERT_GT(spareX, 0.f);
  ASSERT_GT(spareY, 0.f);
  struct Case {
    TextAlignment alignment;
    float dx, dy;  // expected shift from the upper-left placement
  };
  const Case cases[] = {
      {TextAlignment::UpperCenter, spareX / 2, 0},
      {TextAlignment::UpperRight, spareX, 0},
      {TextAlignment::MiddleLeft, 0, -spareY / 2},
      {TextAlignment::MiddleCenter, spareX / 2, -spareY / 2},
      {TextAlignment::MiddleRight, spareX, -spareY / 2},
      {TextAlignment::LowerLeft, 0, -spareY},
      {TextAlignment::LowerCenter, spareX / 2, -spareY},
      {TextAlignment::LowerRight, spareX, -spareY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const Block b = Lay(text, 40, c.alignment);
    EXPECT_NEAR(b.min.x - ul.min.x, c.dx, 0.01f);
    EXPECT_NEAR(b.max.y - ul.max.y, c.dy, 0.01f);
  }
  // The upper-left block starts at the box's left edge and hangs from its top (the glyph
  // quads reach a little past the letters, by the distance field's spread).
  EXPECT_NEAR(ul.min.x, 100.f, 6.f);
  EXPECT_NEAR(ul.max.y, 300.f, 6.f);
}

TEST_F(TextLayoutTest, LinesStackDownwardsAndEachIsAlignedOnItsOwn) {
  const Block one = Lay("W", 40, TextAlignment::UpperRight);
  const Block two = Lay("WWW\nW", 40, TextAlignment::UpperRight);
  EXPECT_EQ(two.glyphs, 4u);
  // The step from one baseline to the next. Descent is added, so it counts as a positive distance
  // below the baseline.
  const float line = (atlas->Ascent(FontFace::Regular) + atlas->Descent(FontFace::Regular) +
                      atlas->LineGap(FontFace::Regular));
  EXPECT_NEAR(two.size.y - one.size.y, line, 0.01f);  // bake size 40: one line at scale 1
  EXPECT_NEAR(two.min.y, one.min.y - line, 0.01f);
  EXPECT_NEAR(two.max.x, one.max.x, 0.01f);  // the short line ends at the right too
  // The block is as wide as its widest line, and three equal letters take exactly three times the
  // width of one.
  EXPECT_NEAR(two.size.x, 3.f * one.size.x, 0.01f);
}

TEST_F(TextLayoutTest, SizeFaceAndMissingGlyphs) {
  const Block small = Lay("Money", 36, TextAlignment::MiddleCenter);
  const Block large = Lay("Money", 72, TextAlignment::MiddleCenter);
  EXPECT_NEAR(large.size.x, 2.f * small.size.x, 0.01f);
  EXPECT_NEAR(large.size.y, 2.f * small.size.y, 0.01f);
  const Block bold =
      Lay("Money", 36, TextAlignment::MiddleCenter, {100, 200}, {300, 100}, FontFace::Bold);
  EXPECT_GT(bold.size.x, small.size.x);
  // A character the atlas lacks takes the question mark's place and width.
  EXPECT_FALSE(atlas->Has(FontFace::Regular, 0x4E2D));
  // These three bytes decode to 0x4E2D, the character just found missing. One glyph in the result
  // shows that they count as one character, not as three broken bytes.
  const Block missing = Lay("\xE4\xB8\xAD", 36, TextAlignment::UpperLeft);
  const Block question = Lay("?", 36, TextAlignment::UpperLeft);
  EXPECT_EQ(missing.glyphs, 1u);
  EXPECT_EQ(missing.size.x, question.size.x);
  EXPECT_TRUE(atlas->Has(FontFace::Bold, 0xE9));
  // Spaces move the pen but draw nothing.
  EXPECT_EQ(Lay("a b", 36, TextAlignment::UpperLeft).glyphs, 2u);
}

TEST(FontAtlas, AFontFileThatCannotBeReadIsNamedInTheError) {
  // Each path fails for a different reason: nothing there, a folder, and a device. Reading
  // /dev/zero would never reach an end, so the kind of file has to be known before its content is
  // read.
  const std::pair<const char*, const char*> cases[] = {
      {"/nonexistent/Font.ttf", "/nonexistent/Font.ttf: no such font file"},
      {"/", "font /: is a folder, not a file"},
      {"/dev/zero", "font /dev/zero: is not a regular file"},
  };
  for (const auto& [path, message] : cases) {
    render::FontAtlas atlas;
    std::string error;
    // The bold path does not exist either, yet the error has to name the regular font.
    EXPECT_FALSE(atlas.Load(path, "/nonexistent/Bold.ttf", error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
    EXPECT_EQ(atlas.Find(FontFace::Regular, 'A').advance, 0.f);  // safe to ask, draws nothing
  }
}

}  // namespace
