#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsValues.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

/// The save store on disk: one SQLite file holding the table
/// `prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','string')), value
/// NOT NULL)`, with ints stored as INTEGER, floats as REAL and strings as TEXT.
///
/// Every row is read into memory when the file is opened. Writes stay in memory; `Save` commits
/// the keys set or deleted since the last save (and a `DeleteAll`) in one transaction. The file is
/// kept in write-ahead mode: a commit appends to the log `path-wal` without waiting for the disk,
/// so it survives the game being killed (a power cut may lose the last commits, never the file),
/// and a thread of the store copies the log into the file. A log left by a killed process is
/// copied in at the next open. When the
/// commit fails for a passing reason (disk full, file locked or unwritable) the error is logged
/// with the file and the SQLite message and the changes stay pending, so the next `Save` tries
/// again and nothing is lost. When it fails because the file is damaged or its table is not the
/// store's own (malformed, datatype mismatch, a constraint), every later save would fail too: the
/// file is moved aside as at open and a fresh one is written from memory, with a warning.
/// Closing the store does not save; the runtime commits pending writes when the game pauses or
/// quits.
class SqlitePrefsStore : public PrefsValues {
 public:
  /// Opens the store file at `path`, creating it when missing. A file that cannot be used is
  /// moved aside to `path.corrupt-N`, the first unused N from 1 (never overwritten or deleted),
  /// with a warning, and a fresh store is started: a file that is no database or cannot be read,
  /// and one that SQLite opens but that fails a check: the integrity check, a file shorter than
  /// its pages, a prefs table not declared exactly as above (or with an extra index or trigger),
  /// or a key stored twice. From such a damaged file the rows of a table with the columns key,
  /// type and value that hold a value of their type are carried into the fresh store (the later
  /// row of a key stored twice) and committed at once. In a good file a single bad row is
  /// skipped with a warning. Returns null, after a warning, when no file can be used: even a
  /// fresh one cannot be created, or another program holds the file locked (it is then left
  /// alone).
  static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path);

  /// Closes the file without saving.
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  /// Stores an integer (in memory until `Save`).
  void SetInt(std::string_view key, int value) override;
  /// Stores a float (in memory until `Save`).
  void SetFloat(std::string_view key, float value) override;
  /// Stores a string (in memory until `Save`).
  void SetString(std::string_view key, std::string_view value) override;
  /// Removes one key (from the file at the next `Save`).
  void DeleteKey(std::string_view key) override;
  /// Removes every key, rows that could not be loaded included (from the file at the next `Save`).
  void DeleteAll() override;
  /// Commits the pending changes in one transaction; on failure logs an error and keeps them.
  void Save() override;

  /// The store file.
  const std::string& Path() const { return _path; }

 private:
  SqlitePrefsStore(std::string path, sqlite3* db);
  // Each returns SQLite's code (SQLITE_OK, or SQLITE_DONE for a written key) and on failure sets
  // `error` to its message.
  int Commit(std::string& error);
  int WriteKey(const std::string& key, std::string& error);
  // Marks every key in memory to be written at the next save.
  void RewriteAll();
  // Closes an unfit file, moves it aside and opens a fresh one that every key is then written
  // to; false (with `error` extended) when no fresh file can be opened.
  bool ReplaceFile(std::string& error);
  // Hands the copying of the write-ahead log into the file to a thread of its own.
  void CopyLogInBackground();

  std::string _path;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  std::set<std::string, std::less<>> _dirty;       ///< keys set or deleted since the last save
  bool _cleared = false;                           ///< DeleteAll since the last save
  std::string _lastError;                          ///< message of the last failed save, if any
  std::unique_ptr<WalCheckpointer> _checkpointer;  ///< in write-ahead mode
};

/// Opens the save store `prefs.sqlite3` in `dataDir`, creating the directory when missing. When no
/// file can be used it warns and returns a store in memory, so the game still runs.
std::unique_ptr<PrefsStore> OpenPrefsStore(const std::string& dataDir);

}  // namespace engine
