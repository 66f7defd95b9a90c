#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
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

using Table = std::map<std::string, PrefsValue, std::less<>>;

enum class OpenStatus { Ok, Locked, Unusable };

struct LoadResult {
  OpenStatus status = OpenStatus::Unusable;
  sqlite3* db = nullptr;  // owned by the caller when status is Ok
  std::string problem;    // SQLite's message or what does not fit
  Table values;
  std::vector<std::string> rowWarnings;
};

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

// Fails with the reason when the existing table cannot take the store's reads and upserts.
bool CheckColumns(sqlite3* db, std::string& problem, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  bool haveKey = false, haveType = false, haveValue = false, keyIsPrimary = false;
  int primaryColumns = 0;
  std::string required;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string name = Text(stmt, 1);
    const bool notNull = sqlite3_column_int(stmt, 3) != 0;
    const bool hasDefault = sqlite3_column_type(stmt, 4) != SQLITE_NULL;
    const int pk = sqlite3_column_int(stmt, 5);
    if (pk > 0) ++primaryColumns;
    if (sqlite3_stricmp(name.c_str(), "key") == 0) {
      haveKey = true;
      keyIsPrimary = pk > 0;
    } else if (sqlite3_stricmp(name.c_str(), "type") == 0) {
      haveType = true;
    } else if (sqlite3_stricmp(name.c_str(), "value") == 0) {
      haveValue = true;
    } else if (notNull && !hasDefault && required.empty()) {
      required = name;
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  rc = SQLITE_OK;
  if (!haveKey || !haveType || !haveValue) {
    problem = "the prefs table lacks the columns key, type and value";
  } else if (!keyIsPrimary || primaryColumns != 1) {
    problem = "the key column of the prefs table is not its primary key";
  } else if (!required.empty()) {
    problem = "the prefs table has a required column " + required;
  } else {
    return true;
  }
  return false;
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
  values.emplace(Text(stmt, 0), std::move(value));
  return {};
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

  // The first statement reads the file header, so a file that is no database fails here.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                          -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
  if (rc == SQLITE_DONE) {
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  } else if (!CheckColumns(db, result.problem, rc)) {
    return fail(rc);
  }

  rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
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
  if (rc != SQLITE_DONE) return fail(rc);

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
  if (loaded.status == OpenStatus::Unusable) {
    if (!Exists(path)) {
      Log::Warning(std::string(kTag) + "could not create the save store " + path + ": " +
                   loaded.problem);
      return nullptr;
    }
    std::string moveProblem;
    const std::string aside = MoveAside(path, moveProblem);
    if (aside.empty()) {
      Log::Warning(std::string(kTag) + "could not read the save store " + path + " (" +
                   loaded.problem + ") nor move it aside (" + moveProblem + ")");
      return nullptr;
    }
    Log::Warning(std::string(kTag) + "could not read the save store " + path + " (" +
                 loaded.problem + "); moved it to " + aside + " and started a fresh store");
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
  store->Load(std::move(loaded.values));
  return store;
}

SqlitePrefsStore::SqlitePrefsStore(std::string path, sqlite3* db)
    : _path(std::move(path)), _db(db) {}

SqlitePrefsStore::~SqlitePrefsStore() {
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

void SqlitePrefsStore::Save() {
  if (!HasUnsavedChanges()) return;
  std::string error;
  if (Commit(error)) {
    _dirty.clear();
    _cleared = false;
    MarkSaved();
    if (!_lastError.empty()) {
      Log::Info(std::string(kTag) + "saved " + _path + " again");
      _lastError.clear();
    }
    return;
  }
  if (sqlite3_get_autocommit(_db) == 0) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  // The game saves after most writes; one line per distinct failure keeps the log readable.
  if (error != _lastError) {
    Log::Error(std::string(kTag) + "could not save " + _path + ": " + error +
               "; the changes stay pending until a save succeeds");
    _lastError = error;
  }
}

bool SqlitePrefsStore::Commit(std::string& error) {
  auto failed = [&] {
    error = sqlite3_errmsg(_db);
    return false;
  };
  if (!_upsert && sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr) != SQLITE_OK)
    return failed();
  if (!_delete && sqlite3_prepare_v2(_db, kDelete, -1, &_delete, nullptr) != SQLITE_OK)
    return failed();
  if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  if (_cleared && sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed();
  for (const std::string& key : _dirty) {
    if (!WriteKey(key, error)) return false;
  }
  if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  return true;
}

bool SqlitePrefsStore::WriteKey(const std::string& key, std::string& error) {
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
  return rc == SQLITE_DONE;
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
