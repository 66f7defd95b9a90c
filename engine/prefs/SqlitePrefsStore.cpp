#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/WalCheckpointer.h"
#include "engine/services/JsonText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTag = "[SqlitePrefsStore]: ";
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','string')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
// Opening may wait a moment for another program's brief lock; a save happens on the frame
// thread, so it gives up sooner and retries at the next save.
constexpr int kOpenBusyMs = 1000;
constexpr int kSaveBusyMs = 100;
// Pages in the write-ahead log after which a commit asks for the log to be copied into the file
// (a save writes two or three): often enough to keep the log small, rarely enough that the
// copying thread's two flushes to the disk stay a small share of the disk's time.
constexpr int kCopyLogPages = 128;

using Table = std::map<std::string, PrefsValue, std::less<>>;

// Damaged: SQLite opens the file, but it fails a check; `values` then holds what could still be
// read from it, for a fresh store.
enum class OpenStatus { Ok, Locked, Unusable, Damaged };

struct LoadResult {
  OpenStatus status = OpenStatus::Unusable;
  sqlite3* db = nullptr;  // owned by the caller when status is Ok
  std::string problem;    // SQLite's message or what does not fit
  Table values;
  std::vector<std::string> rowWarnings;
  bool walMode = false;  // the file is in write-ahead mode
};

// Whether closing the last connection leaves the write-ahead log beside the file instead of
// copying it in and removing it.
void KeepLogOnClose(sqlite3* db, bool keep) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

// Codes of a save that will fail again on this file, whatever is retried: the file is damaged or
// its table is not the store's own.
bool IsFileFault(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_MISMATCH ||
         primary == SQLITE_CONSTRAINT;
}

OpenStatus StatusOf(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenStatus::Locked
                                                            : OpenStatus::Unusable;
}

std::string Text(sqlite3_stmt* stmt, int column) {
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

const char* KindName(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_TEXT:
      return "a text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "a null";
  }
}

// The declaration without its spacing and letter case, for comparing two declarations.
std::string Squeezed(std::string_view sql) {
  std::string out;
  for (const char c : sql) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return out;
}

// Runs a statement that gives one row of one column; false with the code when it fails.
bool SingleValue(sqlite3* db, const char* sql, std::string& value, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return false;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) value = Text(stmt, 0);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
  rc = SQLITE_OK;
  return true;
}

// What makes an opened file unfit to be trusted, or empty. A file cut short, a damaged page or
// index, a table that is not the store's own, or a key stored twice all load without an error,
// yet the next saves would add rows that the following start does not read. An SQLite failure
// while checking is returned in `rc`.
std::string FindDamage(sqlite3* db, const std::string& path, int& rc) {
  std::string value;
  if (!SingleValue(db, "PRAGMA integrity_check(1)", value, rc)) {
    // A page that cannot even be walked: what the other pages hold may still be read.
    if ((rc & 0xff) != SQLITE_CORRUPT) return {};
    rc = SQLITE_OK;
    return std::string("it fails the integrity check: ") + sqlite3_errmsg(db);
  }
  if (value != "ok") {
    // The report opens with a line naming the database; the problem is what follows, on one line.
    const std::string opening = "*** in database main ***";
    if (value.rfind(opening, 0) == 0) value.erase(0, opening.size());
    std::replace(value.begin(), value.end(), '\n', ' ');
    const size_t start = value.find_first_not_of(' ');
    return "it fails the integrity check: " + value.substr(start == std::string::npos ? 0 : start);
  }

  std::string journal, pages, pageSize;
  if (!SingleValue(db, "PRAGMA journal_mode", journal, rc) ||
      !SingleValue(db, "PRAGMA page_count", pages, rc) ||
      !SingleValue(db, "PRAGMA page_size", pageSize, rc))
    return {};
  // In write-ahead mode the recent pages live in the log beside the file, which a process killed
  // before it closed the store leaves behind: it is copied in first (a passive copy, which gives up
  // rather than wait for another program). Once every page of the log is in the file, the file
  // must hold all its pages as in the other mode; a copy another reader keeps from completing
  // leaves the size unchecked.
  bool sizeKnown = true;
  if (journal == "wal") {
    int logFrames = 0, copiedFrames = 0;
    rc =
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) return {};
    sizeKnown = rc == SQLITE_OK && logFrames == copiedFrames;
    rc = SQLITE_OK;
    if (sizeKnown && !SingleValue(db, "PRAGMA page_count", pages, rc)) return {};
  }
  std::error_code ec;
  const auto bytes = fs::file_size(path, ec);
  const unsigned long long expected = std::stoull(pages) * std::stoull(pageSize);
  if (!ec && sizeKnown && bytes < expected) {
    return "it holds " + std::to_string(bytes) + " bytes of its " + pages + " pages of " +
           pageSize + " bytes";
  }

  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db,
                          "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = 'prefs' "
                          "COLLATE NOCASE",
                          -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return {};
  std::string problem;
  bool haveTable = false;
  while (problem.empty() && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string type = Text(stmt, 0), name = Text(stmt, 1);
    if (type == "table") {
      haveTable = true;
      if (Squeezed(Text(stmt, 2)) != Squeezed(kCreateTable))
        problem = "its prefs table is not declared as the store declares it";
    } else if (name != "sqlite_autoindex_prefs_1") {
      problem = "its prefs table has an extra " + type + " " + JsonQuote(name);
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return {};
  rc = SQLITE_OK;
  if (!problem.empty() || !haveTable) return problem;

  // Read past the key index, which a damaged file may have lost entries of.
  rc = sqlite3_prepare_v2(db,
                          "SELECT key, count(*) FROM prefs NOT INDEXED GROUP BY key "
                          "HAVING count(*) > 1 LIMIT 1",
                          -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return {};
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    problem = "the key " + JsonQuote(Text(stmt, 0)) + " is stored " +
              std::to_string(sqlite3_column_int(stmt, 1)) + " times";
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return {};
  rc = SQLITE_OK;
  return problem;
}

// True when the table has the columns key, type and value, whatever else it declares.
bool HasStoreColumns(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &stmt, nullptr) != SQLITE_OK)
    return false;
  int found = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const std::string name = Text(stmt, 1);
    for (const char* column : {"key", "type", "value"}) {
      if (sqlite3_stricmp(name.c_str(), column) == 0) ++found;
    }
  }
  sqlite3_finalize(stmt);
  return found == 3;
}

// True for an optional minus sign followed by one or more decimal digits, nothing else.
bool IsDecimalInteger(const std::string& text) {
  size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (i >= text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// Reads one row into `values`, or says why it cannot be used.
std::string ReadRow(sqlite3_stmt* stmt, Table& values) {
  const std::string type = Text(stmt, 1);
  const int valueKind = sqlite3_column_type(stmt, 2);
  PrefsValue value;
  if (type == "int") {
    // Digits typed by hand between quotes still mean the number.
    const bool digits = valueKind == SQLITE_TEXT && IsDecimalInteger(Text(stmt, 2));
    if (valueKind != SQLITE_INTEGER && !digits)
      return "type 'int' holds " + std::string(KindName(valueKind)) + " value";
    const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
    if (v < INT_MIN || v > INT_MAX)
      return "the value " + std::to_string(v) + " does not fit an int";
    value = static_cast<int>(v);
  } else if (type == "float") {
    // A whole number written by hand as 3 instead of 3.0 still means the float 3.
    if (valueKind != SQLITE_FLOAT && valueKind != SQLITE_INTEGER)
      return "type 'float' holds " + std::string(KindName(valueKind)) + " value";
    const double v = sqlite3_column_double(stmt, 2);
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return "the value does not fit a float";
    value = static_cast<float>(v);
  } else if (type == "string") {
    // The value column has no type of its own, so a number written without quotes (such as a
    // date's tick count) is stored as a number; its text is what was meant.
    if (valueKind != SQLITE_TEXT && valueKind != SQLITE_INTEGER && valueKind != SQLITE_FLOAT)
      return "type 'string' holds " + std::string(KindName(valueKind)) + " value";
    value = Text(stmt, 2);
  } else {
    return "unknown type " + JsonQuote(type);
  }
  // A later row of the same key is the later write (a damaged index lets a save append).
  values.insert_or_assign(Text(stmt, 0), std::move(value));
  return {};
}

// Reads every row of the prefs table in storage order, skipping (with a warning) those that
// cannot be used. Returns the code of the read, SQLITE_DONE when every row was read.
int ReadRows(sqlite3* db, const std::string& path, LoadResult& result) {
  sqlite3_stmt* stmt = nullptr;
  int rc =
      sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs NOT INDEXED", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
      result.rowWarnings.push_back(std::string(kTag) + path + ": skipped a row whose key is " +
                                   KindName(sqlite3_column_type(stmt, 0)) + ", not a text");
      continue;
    }
    std::string problem = ReadRow(stmt, result.values);
    if (!problem.empty()) {
      result.rowWarnings.push_back(std::string(kTag) + path + ": skipped key " +
                                   JsonQuote(Text(stmt, 0)) + ": " + problem);
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

LoadResult TryLoad(const std::string& path) {
  LoadResult result;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    result.status = StatusOf(code);
    if (result.problem.empty()) result.problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    result.values.clear();
    result.rowWarnings.clear();
    return std::move(result);
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenBusyMs);
  // Until the file has passed its checks, closing it leaves its log as it is, so that a file
  // moved aside keeps what it held and nothing is copied into a damaged one.
  KeepLogOnClose(db, true);

  // The first statement reads the file header, so a file that is no database fails here.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                          -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
  const bool haveTable = rc == SQLITE_ROW;

  std::string damage = FindDamage(db, path, rc);
  if (rc != SQLITE_OK) return fail(rc);
  if (!damage.empty()) {
    // What can still be read goes into the fresh store: rows of a table with the store's three
    // columns whose values have their stated type; a row that is not read stays in the file
    // moved aside.
    if (haveTable && HasStoreColumns(db)) ReadRows(db, path, result);
    sqlite3_close_v2(db);
    result.status = OpenStatus::Damaged;
    result.problem = std::move(damage);
    return result;
  }

  // Write-ahead logging: a commit appends to the log, and with the NORMAL level it does not wait
  // for the disk, so a save costs no flush on the frame thread. A process killed after a commit
  // loses nothing (the log is in the system's hands and the next start copies it in); a power cut
  // may lose the last commits, never the file. A file that cannot change mode now (another
  // program uses it) keeps its rollback journal this time, and with it the FULL level, which
  // that journal needs to survive a power cut.
  std::string mode;
  if (!SingleValue(db, "PRAGMA journal_mode = WAL", mode, rc) && StatusOf(rc) == OpenStatus::Locked)
    return fail(rc);
  if (mode == "wal") {
    rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }

  if (!haveTable) {
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  } else {
    rc = ReadRows(db, path, result);
    if (rc != SQLITE_DONE) return fail(rc);
    // A reader is never kept out in write-ahead mode, but the store must be able to write: a file
    // another program holds a write lock on is left alone, as in the other mode. A read-only file
    // is not locked, and says so at the first save.
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      if (StatusOf(rc) == OpenStatus::Locked) return fail(rc);
    }
  }
  result.walMode = mode == "wal";
  // A store that closes normally copies its log in and removes it, leaving one file.
  KeepLogOnClose(db, false);

  sqlite3_busy_timeout(db, kSaveBusyMs);
  result.status = OpenStatus::Ok;
  result.db = db;
  return result;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames the unusable file (and the journal files that belong to it, so that SQLite never
// replays them into the fresh store) to the first unused "<path>.corrupt-N". Empty on failure.
std::string MoveAside(const std::string& path, std::string& problem) {
  static constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
  std::string aside;
  for (int n = 1;; ++n) {
    aside = path + ".corrupt-" + std::to_string(n);
    bool used = Exists(aside);
    for (const char* suffix : kCompanions) used = used || Exists(aside + suffix);
    if (!used) break;
  }
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    problem = ec.message();
    return {};
  }
  for (const char* suffix : kCompanions) {
    if (Exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& path) {
  LoadResult loaded = TryLoad(path);
  if (loaded.status == OpenStatus::Locked) {
    Log::Warning(std::string(kTag) + "the save store " + path + " is locked by another program (" +
                 loaded.problem + "); it is left as it is");
    return nullptr;
  }
  Table carried;
  if (loaded.status == OpenStatus::Unusable || loaded.status == OpenStatus::Damaged) {
    if (!Exists(path)) {
      Log::Warning(std::string(kTag) + "could not create the save store " + path + ": " +
                   loaded.problem);
      return nullptr;
    }
    const bool damaged = loaded.status == OpenStatus::Damaged;
    for (const std::string& warning : loaded.rowWarnings) Log::Warning(warning);
    carried = std::move(loaded.values);
    std::string moveProblem;
    const std::string aside = MoveAside(path, moveProblem);
    if (aside.empty()) {
      Log::Warning(std::string(kTag) + "could not " + (damaged ? "trust" : "read") +
                   " the save store " + path + " (" + loaded.problem + ") nor move it aside (" +
                   moveProblem + ")");
      return nullptr;
    }
    if (damaged) {
      Log::Warning(std::string(kTag) + "the save store " + path + " is damaged (" + loaded.problem +
                   "); moved it to " + aside + " and started a fresh store with the " +
                   std::to_string(carried.size()) + " values that could still be read");
    } else {
      Log::Warning(std::string(kTag) + "could not read the save store " + path + " (" +
                   loaded.problem + "); moved it to " + aside + " and started a fresh store");
    }
    loaded = TryLoad(path);
    if (loaded.status != OpenStatus::Ok) {
      Log::Warning(std::string(kTag) + "could not create a fresh save store " + path + ": " +
                   loaded.problem);
      return nullptr;
    }
  }
  for (const std::string& warning : loaded.rowWarnings) Log::Warning(warning);
  if (sqlite3_db_readonly(loaded.db, "main") == 1) {
    Log::Warning(std::string(kTag) + "the save store " + path +
                 " is read-only; saving will fail until it can be written");
  }
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path, loaded.db));
  if (loaded.walMode) store->CopyLogInBackground();
  if (carried.empty()) {
    store->Load(std::move(loaded.values));
  } else {
    // The carried values are committed at once: the next start reads the fresh file only.
    store->Load(std::move(carried));
    store->RewriteAll();
    store->Save();
  }
  return store;
}

SqlitePrefsStore::SqlitePrefsStore(std::string path, sqlite3* db)
    : _path(std::move(path)), _db(db) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  _checkpointer.reset();  // its connection closes first, so that this one copies the log in
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_delete);
  sqlite3_close_v2(_db);
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
  PrefsValues::SetInt(key, value);
  _dirty.emplace(key);
}

void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
  PrefsValues::SetFloat(key, value);
  _dirty.emplace(key);
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
  PrefsValues::SetString(key, value);
  _dirty.emplace(key);
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
  if (!HasKey(key)) return;
  PrefsValues::DeleteKey(key);
  _dirty.emplace(key);
}

void SqlitePrefsStore::DeleteAll() {
  PrefsValues::DeleteAll();
  _dirty.clear();
  _cleared = true;
}

void SqlitePrefsStore::RewriteAll() {
  _dirty.clear();
  for (const auto& entry : Values()) _dirty.insert(entry.first);
  _cleared = false;
  SetUnsaved();
}

void SqlitePrefsStore::Save() {
  if (!HasUnsavedChanges()) return;
  std::string error;
  int rc = _db ? Commit(error) : SQLITE_CANTOPEN;
  if (rc != SQLITE_OK && _db && sqlite3_get_autocommit(_db) == 0)
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && (IsFileFault(rc) || !_db)) {
    // Every later save would fail the same way, and the progress is only in memory: it goes into
    // a fresh file, and the unfit one is kept aside.
    if (ReplaceFile(error)) rc = Commit(error);
    if (rc != SQLITE_OK && _db && sqlite3_get_autocommit(_db) == 0)
      sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    _dirty.clear();
    _cleared = false;
    MarkSaved();
    if (_checkpointer) {
      const std::string problem = _checkpointer->TakeProblem();
      if (!problem.empty()) {
        Log::Warning(std::string(kTag) + "could not copy the log of " + _path + " into it (" +
                     problem + "); the saves are kept in the log until the next start");
      }
    }
    if (!_lastError.empty()) {
      Log::Info(std::string(kTag) + "saved " + _path + " again");
      _lastError.clear();
    }
    return;
  }
  // The game saves after most writes; one line per distinct failure keeps the log readable.
  if (error != _lastError) {
    Log::Error(std::string(kTag) + "could not save " + _path + ": " + error +
               "; the changes stay pending until a save succeeds");
    _lastError = error;
  }
}

void SqlitePrefsStore::CopyLogInBackground() {
  _checkpointer = std::make_unique<WalCheckpointer>(_path);
  sqlite3_wal_hook(
      _db,
      [](void* self, sqlite3*, const char*, int pages) {
        if (pages >= kCopyLogPages) static_cast<SqlitePrefsStore*>(self)->_checkpointer->Request();
        return SQLITE_OK;
      },
      this);
}

bool SqlitePrefsStore::ReplaceFile(std::string& error) {
  _checkpointer.reset();
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_delete);
  _upsert = _delete = nullptr;
  // The unfit file goes aside with its log as it is.
  if (_db) KeepLogOnClose(_db, true);
  sqlite3_close_v2(_db);
  _db = nullptr;
  if (Exists(_path)) {
    std::string moveProblem;
    const std::string aside = MoveAside(_path, moveProblem);
    if (aside.empty()) {
      error += "; could not move the file aside: " + moveProblem;
      return false;
    }
    Log::Warning(std::string(kTag) + "could not save " + _path + " (" + error + "); moved it to " +
                 aside + " and saved the progress in a fresh store");
  }
  LoadResult fresh = TryLoad(_path);
  if (fresh.status != OpenStatus::Ok) {
    error += "; no fresh store: " + fresh.problem;
    return false;
  }
  _db = fresh.db;
  if (fresh.walMode) CopyLogInBackground();
  // The fresh file holds none of the keys: all of them are written, from memory.
  RewriteAll();
  return true;
}

int SqlitePrefsStore::Commit(std::string& error) {
  auto failed = [&](int rc) {
    error = sqlite3_errmsg(_db);
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
  };
  int rc = SQLITE_OK;
  if (!_upsert && (rc = sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr)) != SQLITE_OK)
    return failed(rc);
  if (!_delete && (rc = sqlite3_prepare_v2(_db, kDelete, -1, &_delete, nullptr)) != SQLITE_OK)
    return failed(rc);
  if ((rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return failed(rc);
  if (_cleared &&
      (rc = sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return failed(rc);
  for (const std::string& key : _dirty) {
    if ((rc = WriteKey(key, error)) != SQLITE_DONE) return rc;
  }
  if ((rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
  return SQLITE_OK;
}

int SqlitePrefsStore::WriteKey(const std::string& key, std::string& error) {
  const auto it = Values().find(key);
  const PrefsValue* value = it == Values().end() ? nullptr : &it->second;
  if (value) {
    if (const float* f = std::get_if<float>(value); f && std::isnan(*f)) {
      // SQLite turns NaN into NULL, which the table refuses; that would block every later save.
      Log::Warning(std::string(kTag) + _path + ": key " + JsonQuote(key) +
                   " holds a float that is not a number; it is saved as absent");
      value = nullptr;
    }
  }
  sqlite3_stmt* stmt = value ? _upsert : _delete;
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (value) {
    if (const int* i = std::get_if<int>(value)) {
      sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(value)) {
      sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
      sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(*value);
      sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
      sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  }
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(_db);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc;
}

std::unique_ptr<PrefsStore> OpenPrefsStore(const std::string& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log::Warning(std::string(kTag) + "could not create the data directory " + dataDir + ": " +
                 ec.message());
  }
  if (auto store = SqlitePrefsStore::Open((fs::path(dataDir) / "prefs.sqlite3").string())) {
    return store;
  }
  Log::Warning(std::string(kTag) + "no save store could be used in " + dataDir +
               "; this run keeps its progress in memory only");
  return std::make_unique<MemoryPrefsStore>();
}

}  // namespace engine
