/*
 * Bakes two TrueType files into one distance-field texture and looks glyphs up in it. `Load`
 * clears the atlas, then runs `Bake` for the regular and the bold face, and both draw from the
 * same shelf position, so their glyphs share one pixel buffer. Texture coordinates stay in pixels
 * until both faces are placed, because only then is the height they are divided by settled.
 * Lookups go through `IndexOf`, with the face's '?' as the fallback.
 */
#include "render/FontAtlas.h"

#include <algorithm>
#include <cstring>

#include <stb_truetype.h>

#include "engine/io/OutsideFile.h"

namespace render {
namespace {

// Everything the game writes: ASCII, Latin-1 and a few typographic marks and symbols.
std::vector<uint32_t> Charset() {
  std::vector<uint32_t> set;
  for (uint32_t c = 32; c < 127; ++c) set.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) set.push_back(c);
  for (uint32_t c :
       {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2190u,
        0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2665u, 0x2713u, 0x2715u})
    set.push_back(c);
  return set;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
  std::string bytes;
  switch (engine::ReadOutsideFile(path, bytes, error)) {
    case engine::OutsideFileStatus::Missing:
      error = path + ": no such font file (install fonts-dejavu-core)";
      return false;
    case engine::OutsideFileStatus::Failed:
      error = "font " + error;
      return false;
    case engine::OutsideFileStatus::Read:
      break;
  }
  // The font parser takes a bare pointer without a length, so an empty buffer must be stopped
  // here.
  if (bytes.empty()) {
    error = path + ": the font file is empty";
    return false;
  }
  out.assign(bytes.begin(), bytes.end());
  return true;
}

}  // namespace

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath,
                     std::string& error) {
  _faces = {};
  _height = 0;
  _shelfX = _shelfY = _shelfHeight = 0;
  // 512 rows are only a starting size: `Place` adds rows as shelves fill, and the surplus is cut
  // off below.
  _pixels.assign(static_cast<size_t>(_width) * 512, 0);
  std::vector<uint8_t> file;
  if (!ReadFile(regularPath, file, error) || !Bake(_faces[0], file, regularPath, error))
    return false;
  if (!ReadFile(boldPath, file, error) || !Bake(_faces[1], file, boldPath, error)) return false;
  _height = std::max(_shelfY + _shelfHeight, 1);
  _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
  const glm::vec2 size{float(_width), float(_height)};
  for (FaceData& face : _faces) {
    for (Glyph& g : face.glyphs) {
      g.uvMin /= size;
      g.uvMax /= size;
    }
  }
  return true;
}

// Packs glyphs left to right on shelves, each as high as its tallest glyph, with one free pixel
// between neighbours and between shelves. Fails only for a glyph wider than the atlas.
bool FontAtlas::Place(int w, int h, int& x, int& y) {
  if (w > _width) return false;
  // With a width of 1024 and the shelf filled to 1000, a glyph 30 wide would end at 1030, so it
  // opens a new shelf at x 0 and the next glyph starts at 31.
  if (_shelfX + w > _width) {
    _shelfY += _shelfHeight + 1;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  x = _shelfX;
  y = _shelfY;
  _shelfX += w + 1;
  _shelfHeight = std::max(_shelfHeight, h);
  const size_t needed = static_cast<size_t>(_width) * static_cast<size_t>(_shelfY + _shelfHeight);
  // The row length is fixed, so growing only appends rows and glyphs already copied keep their
  // places.
  if (needed > _pixels.size()) _pixels.resize(std::max(needed, _pixels.size() * 2), 0);
  return true;
}

bool FontAtlas::Bake(FaceData& face, const std::vector<uint8_t>& file, const std::string& path,
                     std::string& error) {
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(file.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, file.data(), offset)) {
    error = path + ": not a TrueType font";
    return false;
  }
  // Font units to pixels: if ascent to descent spans 2048 units, the scale is 40 / 2048 and an
  // advance of 1024 units becomes 20 pixels.
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  face.ascent = float(ascent) * scale;
  face.descent = -float(descent) * scale;
  face.lineGap = float(gap) * scale;

  // Byte steps per pixel of distance, 128 / 5 = 25.6: the edge is 128, a point 3 pixels outside is
  // about 51, and 5 pixels outside reaches 0.
  const float distScale = 128.f / float(kSpread);
  for (uint32_t cp : Charset()) {
    const int index = stbtt_FindGlyphIndex(&info, int(cp));
    if (index == 0) continue;  // the font lacks it: '?' stands in
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    Glyph g;
    g.advance = float(advance) * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&info, scale, index, kSpread, 128, distScale, &w, &h, &xoff, &yoff);
    // A glyph without an outline, such as the space, yields no bitmap; it keeps a zero size but is
    // still stored, so its advance moves the pen.
    if (sdf) {
      int x = 0, y = 0;
      if (!Place(w, h, x, y)) {
        stbtt_FreeSDF(sdf, nullptr);
        error = path + ": a glyph is wider than the atlas";
        return false;
      }
      // Rows are copied one at a time because the atlas row is longer than the glyph's. The
      // address is taken after `Place`, which may have moved the buffer.
      for (int row = 0; row < h; ++row)
        std::memcpy(&_pixels[size_t(y + row) * size_t(_width) + size_t(x)], sdf + row * w,
                    size_t(w));
      stbtt_FreeSDF(sdf, nullptr);
      // stb_truetype measures y downwards, so a `yoff` of -30 becomes a top edge 30 above the
      // baseline.
      g.offset = {float(xoff), -float(yoff)};
      g.size = {float(w), float(h)};
      g.uvMin = {float(x), float(y)};  // in pixels until the atlas height is known
      g.uvMax = {float(x + w), float(y + h)};
    }
    // ASCII entries hold the slot plus one, so that 0 can mean absent: slot 0 is stored as 1.
    const int slot = int(face.glyphs.size());
    face.glyphs.push_back(g);
    if (cp < 128)
      face.ascii[cp] = slot + 1;
    else
      face.others.emplace_back(cp, slot);
  }
  // `IndexOf` searches this list by bisection and needs it in order.
  std::sort(face.others.begin(), face.others.end());
  const int question = IndexOf(face, '?');
  if (question < 0) {
    error = path + ": the font has no '?' glyph";
    return false;
  }
  face.fallback = question;
  return true;
}

int FontAtlas::IndexOf(const FaceData& face, uint32_t codepoint) const {
  // Slots start at 0, so a pair with -1 sorts before the real entry of the same code point and the
  // search lands on that entry.
  if (codepoint < 128) return face.ascii[codepoint] - 1;
  auto it = std::lower_bound(face.others.begin(), face.others.end(),
                             std::pair<uint32_t, int>(codepoint, -1));
  return it != face.others.end() && it->first == codepoint ? it->second : -1;
}

bool FontAtlas::Has(FontFace face, uint32_t codepoint) const {
  return IndexOf(Face(face), codepoint) >= 0;
}

const Glyph& FontAtlas::Find(FontFace face, uint32_t codepoint) const {
  static const Glyph kNone{};
  const FaceData& f = Face(face);
  if (f.glyphs.empty()) return kNone;  // not loaded
  const int i = IndexOf(f, codepoint);
  return f.glyphs[size_t(i >= 0 ? i : f.fallback)];
}

}  // namespace render
