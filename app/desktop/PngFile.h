#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// Writes RGBA bytes (rows from the top) as a PNG file; on failure returns false with a message
/// naming the file.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace app
