/*
 * Picks the window's sample count from its two inputs, and looks for the render node by file name
 * prefix, taking a directory error as none found.
 */
#include "app/desktop/Multisampling.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace app {

int WindowMultisamples(bool renderNodeFound, const char* alwaysSoftware) {
  // Null, "" and "0" leave hardware drawing on.
  const bool software =
      alwaysSoftware && *alwaysSoftware && std::string_view(alwaysSoftware) != "0";
  return renderNodeFound && !software ? 4 : 0;
}

bool RenderNodeFound() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

}  // namespace app
