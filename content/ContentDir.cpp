/*
 * Keeps one folder path for the whole program, starting as MO_CONTENT_DIR until a caller replaces
 * it.
 */
#include "content/ContentDir.h"

namespace content {
namespace {
std::string& Dir() {
  static std::string dir = MO_CONTENT_DIR;
  return dir;
}
}  // namespace

const std::string& ContentDir() {
  return Dir();
}

void SetContentDir(std::string dir) {
  Dir() = std::move(dir);
}

}  // namespace content
