/*
 * Bakes an atlas from the two font files and holds it against the byte array compiled into the
 * program, then feeds damaged bytes and bad font files to the loaders. The first test goes from
 * Load through Serialize to a byte comparison, and reads the built-in copy back to compare what
 * callers see. The refusal tests pin the exact error text, so rewording a message in the loader
 * means changing it here too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "render/BakedFont.h"
#include "render/FontAtlas.h"
#include "tests/engine/TempDir.h"

using render::FontAtlas;
using render::FontFace;

namespace {

TEST(FontAtlas, TheBuiltInAtlasIsTheOneTheFontFilesBakeToday) {
  FontAtlas baked;
  std::string error;
  ASSERT_TRUE(baked.Load(MO_FONT_REGULAR, MO_FONT_BOLD, error)) << error;
  const std::vector<uint8_t> bytes = baked.Serialize();
  // The sizes must agree before memcmp runs, or it would read past the end of the shorter array.
  ASSERT_EQ(render::kBakedFontSize, bytes.size());
  EXPECT_EQ(std::memcmp(render::kBakedFont, bytes.data(), bytes.size()), 0);

  FontAtlas builtIn;
  ASSERT_TRUE(builtIn.LoadBuiltIn(error)) << error;
  EXPECT_EQ(builtIn.Width(), baked.Width());
  EXPECT_EQ(builtIn.Height(), baked.Height());
  EXPECT_EQ(builtIn.Pixels(), baked.Pixels());
  for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
    EXPECT_EQ(builtIn.Ascent(face), baked.Ascent(face));
    EXPECT_EQ(builtIn.Descent(face), baked.Descent(face));
    EXPECT_EQ(builtIn.LineGap(face), baked.LineGap(face));
    // Has is compared, not required: a code point that neither face holds passes too, provided
    // both atlases answer Find with the same glyph.
    for (uint32_t cp : {uint32_t('A'), uint32_t(' '), 0xE9u, 0x20ACu, 0x2715u, 0x4E2Du}) {
      SCOPED_TRACE(cp);
      EXPECT_EQ(builtIn.Has(face, cp), baked.Has(face, cp));
      const render::Glyph &a = builtIn.Find(face, cp), &b = baked.Find(face, cp);
      EXPECT_EQ(a.offset, b.offset);
      EXPECT_EQ(a.size, b.size);
      EXPECT_EQ(a.uvMin, b.uvMin);
      EXPECT_EQ(a.uvMax, b.uvMax);
      EXPECT_EQ(a.advance, b.advance);
    }
  }
  // Equality alone would also hold for two atlases of identical blank glyphs; differing widths for
  // W and i rule that out.
  EXPECT_NE(builtIn.Find(FontFace::Bold, 'W').advance, builtIn.Find(FontFace::Bold, 'i').advance);
}

TEST(FontAtlas, BytesThatAreNoBakedAtlasAreRefusedAndLeaveItEmpty) {
  std::vector<uint8_t> good(render::kBakedFont, render::kBakedFont + render::kBakedFontSize);
  // Works on a copy, so each case differs from the good bytes in one place only.
  auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  // The last three cases cut or extend good bytes: 100 bytes end within the glyph table, while one
  // byte less or more leaves the pixels at the wrong length, so the length must match exactly.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* problem;
  } cases[] = {
      {"empty", {}, "is not a font atlas"},
      {"another magic", with(0, 'X'), "is not a font atlas"},
      {"another version", with(4, 9), "is of another version"},
      {"no width",
       [&] {
         // All four bytes from offset 8 are cleared, which the one-byte helper above cannot do.
         auto b = good;
         std::memset(&b[8], 0, 4);
         return b;
       }(),
       "has no usable size"},
      {"cut in the glyphs", std::vector<uint8_t>(good.begin(), good.begin() + 100),
       "has a bad glyph table"},
      {"cut in the pixels", std::vector<uint8_t>(good.begin(), good.end() - 1),
       "holds pixels for another size"},
      {"a byte too many", longer, "holds pixels for another size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.LoadBaked(c.bytes.data(), c.bytes.size(), error));
    EXPECT_EQ(error, std::string("the baked font atlas ") + c.problem);
    EXPECT_TRUE(atlas.Pixels().empty());
    // Find must still return a glyph from an atlas that failed to load, here with no advance.
    EXPECT_EQ(atlas.Find(FontFace::Regular, 'A').advance, 0.f) << "holds nothing";
  }
}

// The game reads no font file: the atlas is baked into the program when building. The baker
// reads the two faces through this, and a missing or unusable one stops the build with its name.
TEST(FontAtlas, AFontFileThatCannotBeBakedIsNamedWithItsProblem) {
  testing_support::TempDir dir;
  testing_support::WriteFileBytes(dir / "empty.ttf", "");
  testing_support::WriteFileBytes(dir / "text.ttf", "these bytes were never a font\n");
  const std::string folder = dir.Path().string();
  // The / joins before the + appends, so these messages start with the full path; only the
  // folder's has a word in front of it.
  const std::pair<std::string, std::string> cases[] = {
      {dir / "absent.ttf", dir / "absent.ttf" + ": no such font file (install fonts-dejavu-core)"},
      {folder, "font " + folder + ": is a folder, not a file"},
      {dir / "empty.ttf", dir / "empty.ttf" + ": the font file is empty"},
      {dir / "text.ttf", dir / "text.ttf" + ": not a TrueType font"},
  };
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Load(path, MO_FONT_BOLD, error));
    EXPECT_EQ(error, expected);
    // Cleared so that the second check cannot pass on the message left by the first.
    error.clear();
    EXPECT_FALSE(atlas.Load(MO_FONT_REGULAR, path, error)) << "the bold face likewise";
    EXPECT_EQ(error, expected);
  }
}

}  // namespace
