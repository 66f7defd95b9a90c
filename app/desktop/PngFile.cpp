/*
 * Checks that the pixel buffer fits the given size before handing it to stb_image_write.
 */
#include "app/desktop/PngFile.h"

#include <stb_image_write.h>

namespace app {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  // A 2 by 3 picture needs exactly 24 bytes; size_t avoids int overflow.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    error = path + ": the picture to write has no pixels or the wrong size";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = path + ": cannot write the PNG file";
    return false;
  }
  return true;
}

}  // namespace app
