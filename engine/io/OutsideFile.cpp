/*
 * Reads a whole file into a string by asking `stat` about the path first and opening it only once
 * it has proved to be a regular file within the limit. `Fail` words the error and supplies the
 * status in one step, while an absent path returns `Missing` on its own. `text` is emptied at the
 * start and again when reading breaks off, so a caller is not left with part of a file.
 */
#include "engine/io/OutsideFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

OutsideFileStatus Fail(const std::string& path, const std::string& problem, std::string& error) {
  error = path + ": " + problem;
  return OutsideFileStatus::Failed;
}

}  // namespace

OutsideFileStatus ReadOutsideFile(const std::string& path, std::string& text, std::string& error,
                                  size_t maxBytes) {
  text.clear();
  if (path.empty()) return Fail("(empty path)", "no file named", error);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // ENOTDIR means a parent in the path is itself a file, so nothing can exist below it.
    if (errno == ENOENT || errno == ENOTDIR) {
      error = path + ": no such file";
      return OutsideFileStatus::Missing;
    }
    return Fail(path, std::string("cannot be examined (") + std::strerror(errno) + ")", error);
  }
  if (S_ISDIR(info.st_mode)) return Fail(path, "is a folder, not a file", error);
  // Refused before `fopen`, because opening a pipe for reading can wait until a writer appears.
  if (!S_ISREG(info.st_mode)) return Fail(path, "is not a regular file", error);
  if (static_cast<unsigned long long>(info.st_size) > maxBytes)
    return Fail(path, "is larger than " + std::to_string(maxBytes) + " bytes", error);

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file)
    return Fail(path, std::string("cannot be opened (") + std::strerror(errno) + ")", error);
  // Read in chunks up to one byte past the limit: the file may have grown since `stat`.
  char chunk[64 * 1024];
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    if (got > 0) {
      if (text.size() + got > maxBytes) {
        text.clear();
        return Fail(path, "is larger than " + std::to_string(maxBytes) + " bytes", error);
      }
      text.append(chunk, got);
    }
    // A short count means either the end of the file or an error; `ferror` below tells them apart.
    if (got < sizeof chunk) break;
  }
  if (std::ferror(file.get())) {
    text.clear();
    return Fail(path, "cannot be read", error);
  }
  return OutsideFileStatus::Read;
}

}  // namespace engine
