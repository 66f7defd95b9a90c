/*
 * Gives fuzz targets scratch files, a silent log and a check that aborts. The folder's path sits
 * in one static owner, filled by the first `ScratchDir` call and shared by the file helpers until
 * the owner is destroyed.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"

namespace fuzz {

namespace {

// Removes the scratch folder when the process ends normally.
struct ScratchOwner {
  std::string path;
  // An abort skips static destructors, so the folder then stays on disk.
  ~ScratchOwner() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

ScratchOwner& Owner() {
  static ScratchOwner owner;
  return owner;
}

}  // namespace

const std::string& ScratchDir() {
  ScratchOwner& owner = Owner();
  if (owner.path.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mo-fuzz-XXXXXX").string();
    // `mkdtemp` writes the final name over the X's, hence the mutable string.
    if (!mkdtemp(pattern.data())) {
      std::perror("mo-fuzz: cannot make a scratch folder");
      std::abort();
    }
    owner.path = pattern;
  }
  return owner.path;
}

std::string WriteScratchFile(std::string_view name, const uint8_t* data, size_t size) {
  const std::filesystem::path path = std::filesystem::path(ScratchDir()) / name;
  // `name` may contain folders, as in "ads/ads.json".
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so the check below also catches writes that fail late.
  out.close();
  if (!out) {
    std::fprintf(stderr, "mo-fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
  return path.string();
}

void RemoveScratch(std::string_view name) {
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(ScratchDir()) / name, ignored);
}

void QuietLog() {
  // The static's initialiser installs the empty sink once, however many inputs call this.
  static const bool once = [] {
    engine::Log::SetSink([](const engine::LogRecord&) {});
    return true;
  }();
  (void)once;
}

void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "mo-fuzz: broken promise: %s\n", what);
  std::abort();
}

}  // namespace fuzz
