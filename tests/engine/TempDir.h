#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace testing_support {

/// A fresh directory under the system's temporary directory, removed with everything in it when
/// the test ends.
class TempDir {
 public:
  /// Creates the directory.
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mo-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    _path = pattern;
  }
  /// Removes the directory and its contents.
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  /// The directory.
  const std::filesystem::path& Path() const { return _path; }
  /// A path inside the directory.
  std::string operator/(const std::string& name) const { return (_path / name).string(); }

 private:
  std::filesystem::path _path;
};

/// The whole content of a file (empty when it cannot be read).
inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Replaces a file's content.
inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testing_support
