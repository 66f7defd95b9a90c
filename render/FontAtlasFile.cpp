/*
 * Writes a font atlas to bytes and reads it back. The layout is a magic, a version and the atlas
 * size, then for each face its metrics, glyphs and code point table, and finally the raw pixels up
 * to the end. `Serialize` and `LoadBaked` must handle the fields in the same order, so a change to
 * one needs the same change in the other and a new `kVersion`. The reader checks each count
 * against the bytes left before it relies on it.
 */
#include <cstring>

#include "render/FontAtlas.h"

namespace render {
namespace {

constexpr char kMagic[4] = {'M', 'O', 'F', 'A'};
constexpr uint32_t kVersion = 1;

// Little-endian writing and bounds-checked reading of the atlas's fields.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : _out(out) {}
  void U32(uint32_t v) {
    // Lowest byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) _out.push_back(uint8_t(v >> (8 * i)));
  }
  void F32(float f) {
    uint32_t v = 0;
    // The bit pattern is copied, not converted, so a float comes back exactly as it was.
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  void Vec(glm::vec2 v) {
    F32(v.x);
    F32(v.y);
  }

 private:
  std::vector<uint8_t>& _out;
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : _data(data), _size(size) {}
  bool U32(uint32_t& v) {
    // `_at` never passes `_size` in these reads, so the subtraction cannot wrap; comparing `_at +
    // 4` instead could overflow.
    if (_size - _at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(_data[_at + size_t(i)]) << (8 * i);
    _at += 4;
    return true;
  }
  bool F32(float& f) {
    uint32_t v = 0;
    if (!U32(v)) return false;
    std::memcpy(&f, &v, 4);
    return true;
  }
  bool Vec(glm::vec2& v) { return F32(v.x) && F32(v.y); }
  size_t Left() const { return _size - _at; }
  const uint8_t* Here() const { return _data + _at; }
  void Skip(size_t n) { _at += n; }

 private:
  const uint8_t* _data;
  size_t _size;
  size_t _at = 0;
};

}  // namespace

std::vector<uint8_t> FontAtlas::Serialize() const {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  Writer w(out);
  w.U32(kVersion);
  w.U32(uint32_t(_width));
  w.U32(uint32_t(_height));
  for (const FaceData& face : _faces) {
    w.F32(face.ascent);
    w.F32(face.descent);
    w.F32(face.lineGap);
    w.U32(uint32_t(face.fallback));
    w.U32(uint32_t(face.glyphs.size()));
    for (const Glyph& g : face.glyphs) {
      w.Vec(g.offset);
      w.Vec(g.size);
      w.Vec(g.uvMin);
      w.Vec(g.uvMax);
      w.F32(g.advance);
    }
    // Which code point each slot holds.
    uint32_t mapped = 0;
    // This count must match the pairs written below, since the reader takes exactly that many.
    for (int slot : face.ascii) mapped += slot > 0 ? 1 : 0;
    w.U32(mapped + uint32_t(face.others.size()));
    for (uint32_t cp = 0; cp < 128; ++cp) {
      if (face.ascii[cp] <= 0) continue;
      w.U32(cp);
      // The file holds plain slots; the plus one of the ASCII table is removed here and added
      // again on loading.
      w.U32(uint32_t(face.ascii[cp] - 1));
    }
    for (const auto& [cp, slot] : face.others) {
      w.U32(cp);
      w.U32(uint32_t(slot));
    }
  }
  out.insert(out.end(), _pixels.begin(), _pixels.end());
  return out;
}

bool FontAtlas::LoadBaked(const uint8_t* data, size_t size, std::string& error) {
  *this = FontAtlas();
  auto fail = [&](const char* problem) {
    *this = FontAtlas();
    error = std::string("the baked font atlas ") + problem;
    return false;
  };
  // The size is tested first, so the comparison stays inside the data and `size - 4` cannot wrap.
  if (size < 4 || std::memcmp(data, kMagic, 4) != 0) return fail("is not a font atlas");
  Reader r(data + 4, size - 4);
  uint32_t version = 0, width = 0, height = 0;
  if (!r.U32(version) || version != kVersion) return fail("is of another version");
  // The limit of 8192 a side also keeps the pixel count, at most 67108864, within a 32-bit
  // `size_t`.
  if (!r.U32(width) || !r.U32(height) || width == 0 || height == 0 || width > 8192 || height > 8192)
    return fail("has no usable size");
  for (FaceData& face : _faces) {
    uint32_t fallback = 0, count = 0, mapped = 0;
    if (!r.F32(face.ascent) || !r.F32(face.descent) || !r.F32(face.lineGap) || !r.U32(fallback) ||
        !r.U32(count))
      return fail("is cut short");
    // A glyph takes nine floats, 36 bytes, so 720 bytes left allow at most 20 glyphs. Dividing
    // avoids an overflowing product, and checking before the resize keeps a bad count from causing
    // a huge allocation.
    if (count == 0 || fallback >= count || count > r.Left() / 36)
      return fail("has a bad glyph table");
    face.glyphs.resize(count);
    for (Glyph& g : face.glyphs) {
      if (!r.Vec(g.offset) || !r.Vec(g.size) || !r.Vec(g.uvMin) || !r.Vec(g.uvMax) ||
          !r.F32(g.advance))
        return fail("is cut short");
    }
    face.fallback = int(fallback);
    if (!r.U32(mapped) || mapped > r.Left() / 8) return fail("has a bad code point table");
    for (uint32_t i = 0; i < mapped; ++i) {
      uint32_t cp = 0, slot = 0;
      if (!r.U32(cp) || !r.U32(slot)) return fail("is cut short");
      // `Find` indexes the glyphs without a check of its own, so each slot must be in range here.
      if (slot >= count) return fail("maps a code point to a missing glyph");
      if (cp < 128)
        face.ascii[cp] = int(slot) + 1;
      else
        face.others.emplace_back(cp, int(slot));
    }
    // The order must rise strictly: `IndexOf` bisects this list, and equal neighbours would be
    // duplicates.
    for (size_t i = 1; i < face.others.size(); ++i) {
      if (face.others[i - 1].first >= face.others[i].first)
        return fail("has code points out of order");
    }
  }
  const size_t pixels = size_t(width) * size_t(height);
  // An exact match refuses surplus bytes as well as missing ones.
  if (r.Left() != pixels) return fail("holds pixels for another size");
  _width = int(width);
  _height = int(height);
  _pixels.assign(r.Here(), r.Here() + pixels);
  return true;
}

}  // namespace render
