#pragma once
#include <cstdio>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

/// A file of JSON lines opened for appending: each `WriteLine` adds one compact JSON object and a
/// newline and flushes at once, so a crash loses no line already written. A file that cannot be
/// opened (or stops taking writes) is named in one warning; its lines are then dropped.
class JsonLinesFile {
 public:
  /// Opens `path` for appending, creating it when missing (the directory must exist).
  explicit JsonLinesFile(std::string path);
  /// Closes the file.
  ~JsonLinesFile();
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;

  /// Appends `object` as one compact line (invalid UTF-8 in it is replaced, never thrown on).
  void WriteLine(const nlohmann::ordered_json& object);
  /// True while lines reach the file.
  bool IsOpen() const { return _file != nullptr; }
  /// The file's path.
  const std::string& Path() const { return _path; }

 private:
  void Drop(const char* what);

  std::string _path;
  std::FILE* _file = nullptr;
  std::string _line;  ///< reused for every line
};

}  // namespace engine
