#pragma once
#include <cstdio>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

/// A file of JSON lines opened for appending: each `WriteLine` adds one compact JSON object and a
/// newline and flushes at once, so a crash loses no line already written. A file that cannot be
/// opened (or stops taking writes) is named in one warning; its lines are then dropped. Where
/// there is no file system worth writing to (the browser), the lines go to a sink instead.
class JsonLinesFile {
 public:
  /// Receives each line, without its newline.
  using LineSink = std::function<void(std::string_view line)>;

  /// Opens `path` for appending, creating it when missing (the directory must exist).
  explicit JsonLinesFile(std::string path);
  /// Hands every line to `sink` instead of a file; `name` stands for the path in messages.
  JsonLinesFile(std::string name, LineSink sink);
  /// Closes the file.
  ~JsonLinesFile();
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;

  /// Appends `object` as one compact line (invalid UTF-8 in it is replaced, never thrown on).
  void WriteLine(const nlohmann::ordered_json& object);
  /// True while lines reach the file (or the sink).
  bool IsOpen() const { return _file != nullptr || _sink != nullptr; }
  /// The file's path.
  const std::string& Path() const { return _path; }

 private:
  void Drop(const char* what);

  std::string _path;
  std::FILE* _file = nullptr;
  LineSink _sink;
  std::string _line;  ///< reused for every line
};

}  // namespace engine
