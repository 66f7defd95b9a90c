#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace render {

/// The two faces of the game's font.
enum class FontFace { Regular, Bold };

/// Where one glyph lies in the atlas and how it sits on the line, in pixels of the bake size
/// (`FontAtlas::kBakeSize`), y up.
struct Glyph {
  glm::vec2 offset{0.f};  ///< the quad's top-left corner relative to the pen on the baseline
  glm::vec2 size{0.f};    ///< the quad's size
  glm::vec2 uvMin{0.f};   ///< atlas coordinates of the top-left corner
  glm::vec2 uvMax{0.f};   ///< atlas coordinates of the bottom-right corner
  float advance = 0.f;    ///< how far the pen moves after the glyph
};

/// The font baked once at start into one single-channel texture of signed distances (0.5 on a
/// glyph's edge, rising inside), so text stays sharp at every size and can carry an outline.
/// Holds Latin letters with their accents, digits, punctuation and a few symbols of both faces.
/// Pure CPU data: the renderer uploads `Pixels` as a texture.
class FontAtlas {
 public:
  /// The pixel height (ascent to descent) the glyphs are baked at.
  static constexpr float kBakeSize = 40.f;
  /// Pixels of the bake size over which the distance field fades out around each glyph.
  static constexpr int kSpread = 5;

  /// Reads both font files and bakes the atlas. On failure returns false with a message naming
  /// the file and the problem. Baking takes a fifth of a second, so the game does it when it is
  /// built (`Serialize`) and loads the result (`LoadBaked`).
  bool Load(const std::string& regularPath, const std::string& boldPath, std::string& error);
  /// The baked atlas as bytes that `LoadBaked` reads back: glyphs, metrics and pixels.
  std::vector<uint8_t> Serialize() const;
  /// Loads an atlas written by `Serialize`. On bytes that are not such an atlas (cut short, of
  /// another version, sizes that do not add up) returns false with a message and holds nothing.
  bool LoadBaked(const uint8_t* data, size_t size, std::string& error);
  /// Loads the atlas baked into the game when it was built (`render/BakedFont.h`).
  bool LoadBuiltIn(std::string& error);

  /// The glyph of a code point, or the face's '?' for one the atlas does not hold.
  const Glyph& Find(FontFace face, uint32_t codepoint) const;
  /// True when the atlas holds the code point in that face.
  bool Has(FontFace face, uint32_t codepoint) const;
  /// Height of the tallest letters above the baseline, bake pixels.
  float Ascent(FontFace face) const { return Face(face).ascent; }
  /// Depth of the lowest letters below the baseline, bake pixels (positive).
  float Descent(FontFace face) const { return Face(face).descent; }
  /// Extra space between lines, bake pixels.
  float LineGap(FontFace face) const { return Face(face).lineGap; }

  /// Atlas width in pixels.
  int Width() const { return _width; }
  /// Atlas height in pixels.
  int Height() const { return _height; }
  /// The atlas, one byte per pixel, rows from the top.
  const std::vector<uint8_t>& Pixels() const { return _pixels; }

 private:
  struct FaceData {
    std::array<int, 128> ascii{};                  // glyph index + 1 of ASCII code points
    std::vector<std::pair<uint32_t, int>> others;  // sorted by code point
    std::vector<Glyph> glyphs;
    float ascent = 0.f, descent = 0.f, lineGap = 0.f;
    int fallback = 0;
  };
  const FaceData& Face(FontFace face) const { return _faces[face == FontFace::Bold ? 1 : 0]; }
  int IndexOf(const FaceData& face, uint32_t codepoint) const;  // -1 when absent
  bool Bake(FaceData& face, const std::vector<uint8_t>& file, const std::string& path,
            std::string& error);
  bool Place(int w, int h, int& x, int& y);

  std::array<FaceData, 2> _faces;
  int _width = 1024;
  int _height = 0;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  std::vector<uint8_t> _pixels;
};

}  // namespace render
