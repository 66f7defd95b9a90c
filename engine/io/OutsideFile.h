#pragma once
#include <cstddef>
#include <string>

namespace engine {

/// The largest outside file read whole (content files, settings, input scripts): 16 MiB.
inline constexpr size_t kOutsideFileMaxBytes = 16u * 1024u * 1024u;

/// What became of an attempt to read an outside file.
enum class OutsideFileStatus {
  Read,     ///< the whole file is in `text`
  Missing,  ///< nothing exists at the path
  Failed,   ///< something exists but cannot be used; `error` says why
};

/// Reads the regular file at `path` whole into `text`, refusing anything else: a folder, a
/// device or pipe (such as /dev/zero, which never ends), a file larger than `maxBytes`, or one
/// that cannot be opened or read. Symbolic links are followed, so a link to a device is refused
/// too. On `Failed`, `error` is "<path>: <problem>"; on `Missing`, `error` is "<path>: no such
/// file". Never throws.
OutsideFileStatus ReadOutsideFile(const std::string& path, std::string& text, std::string& error,
                                  size_t maxBytes = kOutsideFileMaxBytes);

}  // namespace engine
