/*
 * Checks ReadOutsideFile against real files in a temporary folder, looking at the returned status,
 * the text and the error message together. Each test makes its own TempDir, so none sees another's
 * files.
 */
#include "engine/io/OutsideFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/TempDir.h"

namespace {

using engine::OutsideFileStatus;
using engine::ReadOutsideFile;
using testing_support::TempDir;

TEST(OutsideFileTest, ReadsARegularFileWhole) {
  TempDir dir;
  const std::string path = dir.Path().string() + "/a.json";
  // The length of 10 counts 7 characters of JSON, the newline, the NUL and the x; without it the
  // string would end at the NUL. The unnamed stream closes at the end of the statement, so the
  // bytes are written out before the read.
  std::ofstream(path, std::ios::binary) << std::string("{\"a\":1}\n\0x", 10);
  std::string text, error;
  ASSERT_EQ(ReadOutsideFile(path, text, error), OutsideFileStatus::Read) << error;
  EXPECT_EQ(text, std::string("{\"a\":1}\n\0x", 10));
}

TEST(OutsideFileTest, RefusesWhatIsNotAUsableFile) {
  TempDir dir;
  const std::string big = dir.Path().string() + "/big.txt";
  // One byte over the limit of 100 passed in the loop below.
  std::ofstream(big) << std::string(101, 'x');
  const std::string link = dir.Path().string() + "/zero-link";
  std::filesystem::create_symlink("/dev/zero", link);
  struct Case {
    std::string path;
    OutsideFileStatus status;
    std::string problem;
  };
  const Case cases[] = {
      {dir.Path().string() + "/absent.json", OutsideFileStatus::Missing, "no such file"},
      {dir.Path().string(), OutsideFileStatus::Failed, "is a folder, not a file"},
      {"/dev/zero", OutsideFileStatus::Failed, "is not a regular file"},
      {link, OutsideFileStatus::Failed, "is not a regular file"},
      {big, OutsideFileStatus::Failed, "is larger than 100 bytes"},
      {"", OutsideFileStatus::Failed, "no file named"},
  };
  for (const Case& c : cases) {
    // Starting with text in place shows that a refused read empties it.
    std::string text = "left over", error;
    EXPECT_EQ(ReadOutsideFile(c.path, text, error, 100), c.status) << c.path;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.path << " -> " << error;
    EXPECT_TRUE(text.empty()) << c.path;
  }
}

TEST(OutsideFileTest, AFileExactlyAtTheLimitIsRead) {
  TempDir dir;
  const std::string path = dir.Path().string() + "/edge.txt";
  std::ofstream(path) << std::string(100, 'y');
  std::string text, error;
  EXPECT_EQ(ReadOutsideFile(path, text, error, 100), OutsideFileStatus::Read) << error;
  EXPECT_EQ(text.size(), 100u);
}

}  // namespace
