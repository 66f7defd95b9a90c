/*
 * Loads an image as packed RGB rows, top row first, and looks points up from the bottom-left.
 */
#include "tests/render/Picture.h"

#include <stb_image.h>

namespace render_test {

std::string Show(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

Picture::Picture(const std::string& path) {
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &_width, &_height, &channels, 3);
  if (data) _pixels.assign(data, data + size_t(_width) * size_t(_height) * 3);
  stbi_image_free(data);
  // A 0 x 0 picture contains no point, so Count gives 0 for it.
  if (!data) _width = _height = 0;
}

bool Picture::Contains(glm::vec2 p) const {
  // The sign is tested before the cast, since -0.5 would truncate to 0 and seem inside.
  return p.x >= 0.f && p.y >= 0.f && int(p.x) < _width && int(p.y) < _height;
}

Rgb Picture::At(glm::vec2 p) const {
  // With a height of 960, y 0 reads row 959.
  const int x = int(p.x), y = _height - 1 - int(p.y);
  const size_t i = (size_t(y) * size_t(_width) + size_t(x)) * 3;
  return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
}

}  // namespace render_test
