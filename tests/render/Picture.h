#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

namespace render_test {

/// A colour read from a picture, 0..255 per channel.
struct Rgb {
  int r, g, b;
};

/// A colour as text for failure messages: "(r, g, b)".
std::string Show(Rgb c);

/// A PNG read back for checks; points are pixels from the bottom-left, as the game counts them.
class Picture {
 public:
  /// Reads `path`; a picture that cannot be read is 0 x 0.
  explicit Picture(const std::string& path);
  /// Width in pixels.
  int Width() const { return _width; }
  /// Height in pixels.
  int Height() const { return _height; }
  /// True when `p` lies inside the picture.
  bool Contains(glm::vec2 p) const;
  /// The colour at `p` (which must lie inside).
  Rgb At(glm::vec2 p) const;
  /// How many pixels of the box `min`..`max` (clipped to the picture) pass `test`, called
  /// with the colour, or with the colour and the point.
  template <typename Test>
  int Count(glm::vec2 min, glm::vec2 max, Test test) const {
    int n = 0;
    for (int y = int(min.y); y < int(max.y); ++y) {
      for (int x = int(min.x); x < int(max.x); ++x) {
        const glm::vec2 p{float(x), float(y)};
        if (!Contains(p)) continue;
        if constexpr (std::is_invocable_v<Test, Rgb, glm::vec2>) {
          n += test(At(p), p) ? 1 : 0;
        } else {
          n += test(At(p)) ? 1 : 0;
        }
      }
    }
    return n;
  }

 private:
  int _width = 0, _height = 0;
  std::vector<uint8_t> _pixels;
};

}  // namespace render_test
