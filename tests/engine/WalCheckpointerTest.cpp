/*
 * Checks that a WalCheckpointer copies a database's write-ahead log into the main file while
 * another connection keeps it open. A marker string is written through WalFile and searched for in
 * the raw bytes of the file, before and after a request. WaitIdle must come between Request and
 * the check, or the copy might not be finished.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/prefs/WalCheckpointer.h"
#include "tests/engine/TempDir.h"

using engine::WalCheckpointer;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

// A file in write-ahead mode whose connection never copies its log in by itself.
class WalFile {
 public:
  explicit WalFile(const std::string& path) {
    sqlite3_open(path.c_str(), &_db);
    Exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE t(v TEXT)");
  }
  // SQLite itself copies the log in when the last connection closes, so the tests must read the
  // file while the writer is open.
  ~WalFile() { sqlite3_close(_db); }
  WalFile(const WalFile&) = delete;
  WalFile& operator=(const WalFile&) = delete;
  void Exec(const std::string& sql) {
    // A failed ASSERT leaves only this method; the calling test runs on.
    ASSERT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(_db);
  }

 private:
  sqlite3* _db = nullptr;
};

TEST(WalCheckpointer, CopiesTheLogIntoTheFileOnRequestWhileTheWriterStaysOpen) {
  TempDir dir;
  const std::string path = dir / "store.sqlite3";
  WalFile writer(path);
  writer.Exec("INSERT INTO t VALUES ('first-marker')");
  EXPECT_EQ(ReadFileBytes(path).find("first-marker"), std::string::npos) << "only in the log";

  WalCheckpointer checkpointer(path);
  checkpointer.Request();
  checkpointer.WaitIdle();
  EXPECT_NE(ReadFileBytes(path).find("first-marker"), std::string::npos);
  EXPECT_EQ(checkpointer.CompletedCopies(), 1);

  // Later commits go on into the log, and the next request copies them too.
  writer.Exec("INSERT INTO t VALUES ('second-marker')");
  EXPECT_EQ(ReadFileBytes(path).find("second-marker"), std::string::npos);
  checkpointer.Request();
  checkpointer.WaitIdle();
  EXPECT_NE(ReadFileBytes(path).find("second-marker"), std::string::npos);
  EXPECT_EQ(checkpointer.CompletedCopies(), 2);
  EXPECT_EQ(checkpointer.TakeProblem(), "");
}

TEST(WalCheckpointer, AFileThatCannotBeOpenedIsReportedOnceAndNothingStops) {
  TempDir dir;
  // SQLite does not create missing directories, so opening fails on both requests.
  WalCheckpointer checkpointer(dir / "missing/store.sqlite3");
  checkpointer.Request();
  checkpointer.WaitIdle();
  EXPECT_NE(checkpointer.TakeProblem(), "");
  checkpointer.Request();
  checkpointer.WaitIdle();
  EXPECT_EQ(checkpointer.TakeProblem(), "") << "told once";
  EXPECT_EQ(checkpointer.CompletedCopies(), 0);
}

}  // namespace
