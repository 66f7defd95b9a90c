/*
 * Drives SqlitePrefsStore and OpenPrefsStore against real files in temporary directories and
 * checks the outcome from outside: through a second SQLite connection, the raw bytes on disk, the
 * captured log and a reopened store. A typical test sets values, calls Save, lets the scope close
 * the store and opens the same path again. The damage tests first build a broken file with the
 * helpers, then open it and compare what was carried over, what was moved aside and what was
 * logged. Order matters throughout: a store is closed before its file is cut or patched, unless
 * the test is about an open store, and each LogCapture starts just before the step whose messages
 * count.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/TempDir.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::OpenPrefsStore;
using engine::SqlitePrefsStore;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

// The constraints leave gaps that the row tests rely on. SQLite allows NULL in a TEXT PRIMARY KEY,
// the check looks at the type name but not at the value beside it, and a value column with no
// declared type keeps whatever storage class was inserted.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','string')), value NOT NULL)";

// A second, independent connection to the store file: what another reader of the disk sees.
class RawDb {
 public:
  // SQLite hands back a handle even when opening fails, so the message can be read from it and the
  // destructor still has something to close. ADD_FAILURE is used because a fatal assertion cannot
  // return from a constructor.
  explicit RawDb(const std::string& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(_db);
  }
  // Closing fails while a statement is still open on the connection, which is why Column finalizes
  // before it returns. It also ends a transaction left open and gives up its locks.
  ~RawDb() { sqlite3_close(_db); }
  // A copy would close the same handle a second time.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // The string may hold several statements separated by semicolons; they run in order up to the
  // first that fails. A failure is recorded but does not stop the test.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    // SQLite allocated the message, so SQLite must free it; a null pointer is accepted, so success
    // needs no branch.
    sqlite3_free(error);
  }
  // The first column of every row, as text ("<null>" for NULL).
  std::vector<std::string> Column(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
      // After a failed prepare the statement is null, so there is nothing to finalize on this way
      // out.
      return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      // The length comes from SQLite and not from a terminating zero, so text with a zero byte
      // inside is kept whole. The text is fetched first because that call may convert the value
      // and so change its byte count.
      out.push_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)))
                         : "<null>");
    }
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* _db = nullptr;
};

class SqlitePrefsStoreTest : public ::testing::Test {
 protected:
  // A fatal assertion needs a function returning void, so a failed open is recorded here and the
  // null still goes to the caller. Tests that must stop at that point add their own ASSERT_NE.
  std::unique_ptr<SqlitePrefsStore> OpenStore() {
    auto store = SqlitePrefsStore::Open(path);
    EXPECT_NE(store, nullptr);
    return store;
  }
  // The connection lives for this one call, so it sees what is committed on disk and leaves no
  // lock behind. Sorting in SQL makes the result comparable with a fixed list.
  std::vector<std::string> Keys() {
    return RawDb(path).Column("SELECT key FROM prefs ORDER BY key");
  }

  // Declared before path, which is built from it: members are initialized in order of declaration.
  TempDir dir;
  std::string path = dir / "prefs.sqlite3";
};

TEST_F(SqlitePrefsStoreTest, ValuesOfEveryTypeSurviveCloseAndReopenInTheirStorageClass) {
  {
    auto store = OpenStore();
    store->SetInt("Money", 1250);
    store->SetInt("Min", INT_MIN);
    store->SetInt("Max", INT_MAX);
    store->SetFloat("TimerCannon", 0.1f);
    store->SetFloat("Negative", -2.5e-7f);
    store->SetString("DataFirstStartGame", "638400000000000000");
    // An empty string is a stored value, not an absent one; the reopened store must return it
    // instead of the caller's default.
    store->SetString("Empty", "");
    store->SetString("Utf8", "Grün \xF0\x9F\x91\xBE");
    store->SetString("Changed", "was a string");
    store->Save();
    store->SetInt("Changed", 7);  // a key may change type between saves
    store->Save();
    EXPECT_FALSE(store->HasUnsavedChanges());
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("Money"), 1250);
  EXPECT_EQ(store->GetInt("Min"), INT_MIN);
  EXPECT_EQ(store->GetInt("Max"), INT_MAX);
  EXPECT_EQ(store->GetFloat("TimerCannon"), 0.1f);  // exact: a float survives a double
  EXPECT_EQ(store->GetFloat("Negative"), -2.5e-7f);
  EXPECT_EQ(store->GetString("DataFirstStartGame"), "638400000000000000");
  EXPECT_TRUE(store->HasKey("Empty"));
  EXPECT_EQ(store->GetString("Empty", "default"), "");
  EXPECT_EQ(store->GetString("Utf8"), "Grün \xF0\x9F\x91\xBE");
  EXPECT_EQ(store->GetInt("Changed"), 7);
  EXPECT_FALSE(store->HasUnsavedChanges());

  RawDb raw(path);
  // typeof shows how SQLite really holds the value, which the type column alone would not prove.
  // Sorted by key the rows are Money, TimerCannon, Utf8, hence int, float, string.
  EXPECT_EQ(raw.Column("SELECT type || ':' || typeof(value) FROM prefs WHERE key IN "
                       "('Money', 'TimerCannon', 'Utf8') ORDER BY key"),
            (std::vector<std::string>{"int:integer", "float:real", "string:text"}));
}

TEST_F(SqlitePrefsStoreTest, WritesReachTheFileOnlyAtSave) {
  {
    auto store = OpenStore();
    store->SetInt("Money", 10);
    store->SetString("Kept", "yes");
    store->Save();
    // From here three kinds of pending change are open at once: an overwrite, a new key and a
    // deletion. The raw reads below must show none of them while the store itself reports unsaved
    // changes.
    store->SetInt("Money", 99);
    store->SetInt("Unsaved", 1);
    store->DeleteKey("Kept");
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Kept", "Money"}));
    EXPECT_EQ(RawDb(path).Column("SELECT value FROM prefs WHERE key = 'Money'"),
              (std::vector<std::string>{"10"}));
  }  // closed without saving
  {
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("Money"), 10);
    EXPECT_FALSE(store->HasKey("Unsaved"));
    EXPECT_EQ(store->GetString("Kept"), "yes");
    store->SetInt("Money", 99);
    store->DeleteKey("Kept");
    // Deleting a key that was not stored must not make the save fail.
    store->DeleteKey("NeverThere");
    store->Save();
  }
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Money"}));
  EXPECT_EQ(OpenStore()->GetInt("Money"), 99);
}

TEST_F(SqlitePrefsStoreTest, DeleteAllThenSaveEmptiesTheFileIncludingRowsThatWereSkipped) {
  {
    auto store = OpenStore();
    store->SetInt("A", 1);
    store->SetFloat("B", 2.f);
    store->Save();
  }
  // The table's check accepts this row since 'int' is an allowed type name, but the text value
  // makes it unusable, so the store skips it on load.
  RawDb(path).Exec("INSERT INTO prefs VALUES ('Broken', 'int', 'text')");
  {
    LogCapture log;
    auto store = OpenStore();
    store->DeleteAll();
    // Three rows are A, B and Broken.
    EXPECT_EQ(Keys().size(), 3u) << "DeleteAll waits for Save";
    store->Save();
  }
  // Broken was not among the loaded values, so a save that deleted just the keys it knew would
  // leave it behind. The save has to clear the table itself.
  EXPECT_TRUE(Keys().empty());

  auto store = OpenStore();
  store->SetInt("A", 1);
  store->Save();
  // The pending clear has to be applied before the pending writes of the same save; the other way
  // round AfterReset would be wiped too.
  store->DeleteAll();
  store->SetInt("AfterReset", 5);  // a write after DeleteAll survives the same save
  store->Save();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"AfterReset"}));
}

TEST_F(SqlitePrefsStoreTest, ReadingAnotherTypeThanStoredGivesTheDefault) {
  {
    auto store = OpenStore();
    store->SetInt("I", 3);
    store->SetFloat("F", 1.5f);
    store->SetString("S", "12");
    store->Save();
  }
  auto store = OpenStore();
  // No conversion takes place between types: the int 3 is not offered as 3.0, nor the string "12"
  // as 12. The key still counts as present, whatever type is asked for.
  EXPECT_EQ(store->GetFloat("I", -1.f), -1.f);
  EXPECT_EQ(store->GetString("I", "d"), "d");
  EXPECT_EQ(store->GetInt("F", -1), -1);
  EXPECT_EQ(store->GetInt("S", -1), -1);
  EXPECT_EQ(store->GetFloat("S", -1.f), -1.f);
  EXPECT_TRUE(store->HasKey("S"));
}

TEST_F(SqlitePrefsStoreTest, KeysAndValuesWithQuotesOrSqlTextRoundTrip) {
  // These break SQL built by pasting text together, patterns using LIKE wildcards, and code that
  // stops at a zero byte. The explicit length 10 is three letters, the zero and six letters;
  // without it the string would end at "nul".
  const std::vector<std::string> keys = {
      "it's",        "say \"hi\"", "x'); DROP TABLE prefs; --",
      "' OR '1'='1", "",           std::string("nul\0inside", 10),
      "%_\\",
  };
  {
    auto store = OpenStore();
    for (size_t i = 0; i < keys.size(); ++i) {
      // Each key holds the next key as its value and the last wraps round to the first, so the
      // awkward texts are tried in both columns. For example "it's" holds the text with the double
      // quotes.
      store->SetString(keys[i], keys[(i + 1) % keys.size()]);
    }
    store->Save();
    // Pasted into a WHERE clause this key would match every row. The count below, one less than
    // the number of keys, shows that a single row went.
    store->DeleteKey("' OR '1'='1");
    store->Save();
  }
  auto store = OpenStore();
  EXPECT_EQ(store->Values().size(), keys.size() - 1);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == "' OR '1'='1") {
      EXPECT_FALSE(store->HasKey(keys[i]));
      continue;
    }
    EXPECT_EQ(store->GetString(keys[i], "missing"), keys[(i + 1) % keys.size()]) << keys[i];
  }
}

TEST_F(SqlitePrefsStoreTest, GarbageFileIsMovedAsideWithAWarningAndAFreshStoreWorks) {
  const std::string garbage = "this was never a database, just some bytes\n";
  WriteFileBytes(path, garbage);
  LogCapture log;
  auto store = OpenPrefsStore(dir.Path().string());
  // OpenPrefsStore returns a general store, and the cast tells whether a file stands behind it or
  // the memory fallback.
  ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);

  const std::string aside = path + ".corrupt-1";
  EXPECT_EQ(ReadFileBytes(aside), garbage);
  ASSERT_EQ(log.Records().size(), 1u);
  const auto& warning = log.Records()[0];
  EXPECT_EQ(warning.level, LogLevel::Warning);
  // The trailing space matters: path is also the start of the moved file's name, so searching for
  // path alone would succeed on that name and prove nothing.
  EXPECT_NE(warning.text.find(path + " "), std::string::npos) << warning.text;
  EXPECT_NE(warning.text.find(aside), std::string::npos) << warning.text;
  EXPECT_NE(warning.text.find("not a database"), std::string::npos) << warning.text;

  EXPECT_FALSE(store->HasKey("Money"));
  store->SetInt("Money", 5);
  store->Save();
  // Closes the connection so that the value below is read by a new store from disk.
  store.reset();
  EXPECT_EQ(OpenStore()->GetInt("Money"), 5);
}

TEST_F(SqlitePrefsStoreTest, EachCorruptFileGetsTheFirstUnusedSuffixAndEarlierOnesStay) {
  WriteFileBytes(path + ".corrupt-2", "someone else's");  // a gap is filled, a taken name skipped
  WriteFileBytes(path, "first garbage");
  {
    LogCapture log;
    OpenStore();
  }
  // The first open left a fresh store at this path, now replaced by garbage again. Suffix 1 is
  // held by the first garbage and 2 by the other file, so this one must get 3.
  WriteFileBytes(path, "second garbage");
  LogCapture log;
  OpenStore();
  EXPECT_EQ(ReadFileBytes(path + ".corrupt-1"), "first garbage");
  EXPECT_EQ(ReadFileBytes(path + ".corrupt-2"), "someone else's");
  EXPECT_EQ(ReadFileBytes(path + ".corrupt-3"), "second garbage");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, path + ".corrupt-3"));
}

using Table = std::map<std::string, engine::PrefsValue, std::less<>>;

// What the game leaves in its store: a few values of each type, one commit.
const Table kGood = {{"BadgeDNA", 7},
                     {"Base_lvl", 3},
                     {"Money", 40},
                     {"PlayerMonsterSelected", std::string("Venom")},
                     {"TimerCannon", 2.5f}};

// These values must stay the same as kGood, which the damage tests compare against. The store
// closes on return, so the saved pages are in the main file and can be cut or patched there. A
// failed assertion leaves this helper, not the test that called it.
void WriteGoodStore(const std::string& file) {
  auto store = SqlitePrefsStore::Open(file);
  ASSERT_NE(store, nullptr);
  store->SetInt("BadgeDNA", 7);
  store->SetInt("Base_lvl", 3);
  store->SetInt("Money", 40);
  store->SetString("PlayerMonsterSelected", "Venom");
  store->SetFloat("TimerCannon", 2.5f);
  store->Save();
}

// The good store with the byte at the first `text` found at or after `from` changed by `mask`.
void FlipInGoodStore(const std::string& file, const std::string& text, size_t from, int mask) {
  WriteGoodStore(file);
  std::string bytes = ReadFileBytes(file);
  // Page 1 the schema, page 2 the rows, page 3 the key index, of 4096 bytes each.
  ASSERT_EQ(bytes.size(), 3u * 4096u);
  // The starting offset selects the page: "Money" stands in the rows from 4096 and again in the
  // key index from 8192, so the same text can be damaged in either place.
  const size_t at = bytes.find(text, from);
  ASSERT_NE(at, std::string::npos) << text;
  // The mask is applied with XOR: 0x01 turns 'M' (0x4d) into 'L' (0x4c), so Money becomes Loney,
  // while 0xff inverts the whole byte and turns 0x0d into 0xf2.
  bytes[at] = static_cast<char>(bytes[at] ^ mask);
  WriteFileBytes(file, bytes);
}

void TruncateGoodStore(const std::string& file, uintmax_t size) {
  WriteGoodStore(file);
  std::filesystem::resize_file(file, size);
}

// A table written by another program, with `rows` inserted.
void WriteTable(const std::string& file, const std::string& schema, const std::string& rows) {
  RawDb raw(file);
  raw.Exec(schema);
  // Without any rows the INSERT would be a syntax error, so an empty string means the table stays
  // empty.
  if (!rows.empty()) raw.Exec("INSERT INTO prefs VALUES " + rows);
}

TEST_F(SqlitePrefsStoreTest, ADamagedStoreIsMovedAsideWithAWarningAndNoLaterProgressIsLost) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    // The values carried into the fresh store; when not given, any values carried are some of
    // the good store's own, unchanged.
    std::optional<Table> carried;
    // SQLite cannot even read the schema of some: nothing is read from them.
    bool unreadable = false;
  };
  // Two of the cases capture this by reference, so it has to be declared before them and outlive
  // them.
  const std::string type = "type TEXT NOT NULL CHECK(type IN ('int','float','string'))";
  // The good file has 12288 bytes in three pages. Sizes 12287, 10000 and 8200 therefore cut into
  // the third page, 8192 removes it whole and 6000 cuts the second. An empty Table demands that
  // nothing be carried, which is stricter than nullopt.
  const std::vector<Case> cases = {
      {"cut one byte short", [](auto& f) { TruncateGoodStore(f, 12287); }, std::nullopt},
      {"cut inside the last page", [](auto& f) { TruncateGoodStore(f, 10000); }, std::nullopt},
      {"cut near the last page's start", [](auto& f) { TruncateGoodStore(f, 8200); }, std::nullopt},
      {"cut before the key index", [](auto& f) { TruncateGoodStore(f, 8192); }, Table{}, true},
      {"cut inside the rows", [](auto& f) { TruncateGoodStore(f, 6000); }, Table{}, true},
      {"the row page's kind flipped", [](auto& f) { FlipInGoodStore(f, "\x0d", 4096, 0xff); },
       Table{}},
      {"a key flipped in the rows", [](auto& f) { FlipInGoodStore(f, "Moneyint", 4096, 0x01); },
       Table{{"BadgeDNA", 7},
             {"Base_lvl", 3},
             {"Loney", 40},
             {"PlayerMonsterSelected", std::string("Venom")},
             {"TimerCannon", 2.5f}}},
      {"a key flipped in the index", [](auto& f) { FlipInGoodStore(f, "Money", 8192, 0x01); },
       kGood},
      {"a type flipped to one the table forbids",
       [](auto& f) { FlipInGoodStore(f, "int", 4096 + 100, 0x01); }, std::nullopt},
      {"key INTEGER PRIMARY KEY",
       [&](auto& f) {
         // The key here is the integer 1, not a text, so no value can be carried.
         WriteTable(f, "CREATE TABLE prefs(key INTEGER PRIMARY KEY, " + type + ", value NOT NULL)",
                    "(1, 'int', 5)");
       },
       Table{}},
      {"no type check, rows the store cannot use",
       [](auto& f) {
         // A type of 'bool' is none of the three known ones, and a NULL is no int, so two of the
         // four rows are left out.
         WriteTable(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value)",
                    "('Money', 'int', 40), ('Name', 'string', 'Rex'), ('Flag', 'bool', 1), "
                    "('NullValue', 'int', NULL)");
       },
       Table{{"Money", 40}, {"Name", std::string("Rex")}}},
      {"no primary key, a key stored twice",
       [](auto& f) {
         // Two rows claim Money, 10 and then 40; the later one is expected to win.
         WriteTable(f, "CREATE TABLE prefs(key TEXT, type TEXT, value)",
                    "('Money', 'int', 10), ('Level', 'int', 2), ('Money', 'int', 40)");
       },
       Table{{"Level", 2}, {"Money", 40}}},
      {"other columns", [](auto& f) { WriteTable(f, "CREATE TABLE prefs(name TEXT, data)", ""); },
       Table{}},
      {"an extra column required",
       [](auto& f) {
         // An insert that gives just key, type and value fails on the owner column, so the values
         // must move to a table of the store's own shape.
         WriteTable(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value, owner NOT NULL)",
                    "('Money', 'int', 40, 'x')");
       },
       Table{{"Money", 40}}},
      {"a trigger on the table",
       [](auto& f) {
         // The rows themselves are intact, so all are carried. Left in place, the trigger would
         // empty the table on the next insert.
         WriteGoodStore(f);
         RawDb(f).Exec("CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
       },
       kGood},
      {"the store's table with a key stored twice",
       [&](auto& f) {
         // A key index that lets duplicates in, passed off as the table's own.
         RawDb raw(f);
         // Starts without a primary key so that the same key can be inserted twice; the schema is
         // changed afterwards to claim one.
         raw.Exec("CREATE TABLE prefs(key TEXT, " + type + ", value NOT NULL)");
         raw.Exec("CREATE INDEX dup ON prefs(key)");
         raw.Exec("INSERT INTO prefs VALUES ('Money', 'int', 10), ('Money', 'int', 40)");
         // SQLite refuses ordinary writes to sqlite_master unless this is switched on.
         raw.Exec("PRAGMA writable_schema = ON");
         // The quotes around the type names are doubled because the whole CREATE statement is
         // itself a quoted SQL string here.
         raw.Exec(std::string("UPDATE sqlite_master SET sql = '") +
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
                  "CHECK(type IN (''int'',''float'',''string'')), value NOT NULL)' "
                  "WHERE name = 'prefs'");
         // SQLite records the index behind a primary key under such a name with no SQL text, and
         // CREATE INDEX refuses names that begin with sqlite_, so the plain index is renamed in
         // place.
         raw.Exec(
             "UPDATE sqlite_master SET name = 'sqlite_autoindex_prefs_1', sql = NULL "
             "WHERE name = 'dup'");
       },
       Table{{"Money", 40}}},
      {"the store's table with a row its check forbids",
       [](auto& f) {
         WriteGoodStore(f);
         RawDb raw(f);
         // Holds for this connection alone; it lets the forbidden type 'bool' into a table whose
         // schema is otherwise exactly right.
         raw.Exec("PRAGMA ignore_check_constraints = ON");
         raw.Exec("INSERT INTO prefs VALUES ('Flag', 'bool', 1)");
       },
       kGood},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory per case, so the moved file gets suffix 1 each time.
    TempDir caseDir;
    const std::string file = caseDir / "prefs.sqlite3";
    c.make(file);
    // Read before opening, since Open moves the file away; the copy later proves the move changed
    // no byte.
    const std::string damaged = ReadFileBytes(file);
    {
      LogCapture log;
      auto store = SqlitePrefsStore::Open(file);
      ASSERT_NE(store, nullptr);
      // Both texts stop at the opening bracket because the reason after it differs from case to
      // case.
      const std::string warning =
          c.unreadable ? "[SqlitePrefsStore]: could not read the save store " + file + " ("
                       : "[SqlitePrefsStore]: the save store " + file + " is damaged (";
      EXPECT_TRUE(log.Contains(LogLevel::Warning, warning))
          << (log.Records().empty() ? "no warning" : log.Records().back().text);
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved it to " + file + ".corrupt-1"));
      EXPECT_EQ(ReadFileBytes(file + ".corrupt-1"), damaged) << "moved as it was";
      if (c.carried) {
        EXPECT_EQ(store->Values(), *c.carried);
      } else {
        for (const auto& [key, value] : store->Values()) {
          // How much can be read from these files is not fixed, so fewer values are accepted, but
          // one that differs from the good store is not.
          const auto good = kGood.find(key);
          EXPECT_TRUE(good != kGood.end() && good->second == value) << key;
        }
      }
      EXPECT_FALSE(store->HasUnsavedChanges()) << "what was carried is already in the new file";
      // Two separate saves, each of which must reach the new file: a recovered store has to go on
      // working beyond its first commit.
      store->SetInt("Money", 99);
      store->SetString("PlayerMonsterSelected", "Rainbow");
      store->Save();
      store->SetInt("Base_lvl", 5);
      store->Save();
    }
    // A new capture, so that an empty log speaks for the second open alone. The message that calls
    // front() is built only when the expectation fails, and then there is a record to show.
    LogCapture log;
    auto store = SqlitePrefsStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
    EXPECT_EQ(store->GetInt("Money"), 99);
    EXPECT_EQ(store->GetString("PlayerMonsterSelected"), "Rainbow");
    EXPECT_EQ(store->GetInt("Base_lvl"), 5);
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-2"));
    store.reset();
    EXPECT_EQ(RawDb(file).Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  }
}

TEST_F(SqlitePrefsStoreTest, ASaveThatTheFileRefusesForGoodMovesItAsideAndKeepsTheProgress) {
  struct Case {
    const char* name;
    // A part of SQLite's own error text, which the warning must pass on.
    const char* error;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"another program swaps the table", "datatype mismatch",
       [](const std::string& f) {
         // With an INTEGER PRIMARY KEY, inserting a text key is a datatype mismatch, so repeating
         // the save could not help. The DROP also takes the rows already saved.
         RawDb(f).Exec(
             "DROP TABLE prefs; CREATE TABLE prefs(key INTEGER PRIMARY KEY, type TEXT, value)");
       }},
      {"the row page is damaged", "malformed",
       [](const std::string& f) {
         // The saved pages are in the write-ahead log until it is copied into the file.
         RawDb(f).Exec("PRAGMA wal_checkpoint(TRUNCATE)");
         std::string bytes = ReadFileBytes(f);
         // Offset 4096 is the first byte of the second page, which tells SQLite what kind of page
         // it is.
         bytes[4096] = static_cast<char>(bytes[4096] ^ 0xff);
         // The header keeps this counter in bytes 24 to 27, highest byte first, so byte 27 is its
         // lowest.
         bytes[27] = static_cast<char>(bytes[27] + 1);  // the change counter: caches are stale
         WriteFileBytes(f, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    const std::string file = caseDir / "prefs.sqlite3";
    {
      auto store = SqlitePrefsStore::Open(file);
      store->SetInt("Money", 10);
      store->SetString("PlayerMonsterSelected", "Venom");
      store->Save();
      // The store stays open while its file is changed underneath it, so the trouble comes to
      // light at the next Save and not at an open.
      c.damage(file);
      LogCapture log;
      store->SetInt("Money", 11);
      store->SetInt("Base_lvl", 2);
      store->Save();
      // Writing the values to the replacement file counts as a successful save, so nothing stays
      // pending.
      EXPECT_FALSE(store->HasUnsavedChanges());
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not save " + file));
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.error));
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved it to " + file + ".corrupt-1"));
      EXPECT_TRUE(std::filesystem::exists(file + ".corrupt-1"));
      store->SetInt("Money", 12);
      store->Save();
    }
    LogCapture log;
    auto store = SqlitePrefsStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Records().empty());
    EXPECT_EQ(store->GetInt("Money"), 12);
    EXPECT_EQ(store->GetInt("Base_lvl"), 2);
    // This key had not changed since the earlier save, and in the first case its row was dropped.
    // It survives because the new file gets the values the store holds, not just the pending ones.
    EXPECT_EQ(store->GetString("PlayerMonsterSelected"), "Venom") << "saved before, kept";
  }
}

TEST_F(SqlitePrefsStoreTest, BadRowsAreSkippedWithAWarningAndTheOthersLoad) {
  {
    RawDb raw(path);
    // Rows that the table's own constraints let through but the store cannot use.
    raw.Exec(kSchema);
    // Six of the twelve rows are usable. An integer 3 serves as a float, an integer serves as a
    // string through its digits, and the text '-12' serves as an int, but 'twelve' does not.
    // 4294967296 is above INT_MAX, 2147483647, and 1e300 is far above the largest float, about
    // 3.4e38.
    raw.Exec(
        "INSERT INTO prefs VALUES ('Money', 'int', 40), ('Timer', 'float', 2.5), "
        "('Name', 'string', 'Rex'), ('Whole', 'float', 3), "
        "('TextInt', 'int', 'twelve'), ('RealInt', 'int', 1.5), ('Huge', 'int', 4294967296), "
        "('BlobString', 'string', x'00ff'), "
        "('TooBig', 'float', 1e300), (NULL, 'int', 1), "
        "('Ticks', 'string', 639335958942229545), ('QuotedInt', 'int', '-12')");
  }
  LogCapture log;
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("Money"), 40);
  EXPECT_EQ(store->GetFloat("Timer"), 2.5f);
  EXPECT_EQ(store->GetString("Name"), "Rex");
  EXPECT_EQ(store->GetFloat("Whole"), 3.f);
  EXPECT_EQ(store->GetString("Ticks"), "639335958942229545");
  EXPECT_EQ(store->GetInt("QuotedInt"), -12);
  EXPECT_EQ(store->Values().size(), 6u);
  // Rows that cannot be used do not count as damage to the file, so it stays where it is.
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));

  const std::string prefix = "[SqlitePrefsStore]: " + path + ": skipped key ";
  const std::vector<std::string> expected = {
      prefix + "\"TextInt\": type 'int' holds a text value",
      prefix + "\"RealInt\": type 'int' holds a real value",
      prefix + "\"Huge\": the value 4294967296 does not fit an int",
      prefix + "\"BlobString\": type 'string' holds a blob value",
      prefix + "\"TooBig\": the value does not fit a float",
      "[SqlitePrefsStore]: " + path + ": skipped a row whose key is a null, not a text",
  };
  for (const std::string& line : expected) {
    EXPECT_EQ(log.Count(LogLevel::Warning, line), 1) << line;
  }
  // Together with the single count of each line, this shows that nothing else was logged, so the
  // three converted rows load silently.
  EXPECT_EQ(log.Records().size(), expected.size());
  EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(SqlitePrefsStoreTest, AFailedCommitIsLoggedAndKeptPendingUntilASaveSucceeds) {
  auto store = OpenStore();
  store->SetInt("Money", 1);
  store->SetInt("Gone", 2);
  store->Save();

  RawDb other(path);
  other.Exec("BEGIN EXCLUSIVE");  // another program holds the file
  store->SetInt("Money", 50);
  store->DeleteKey("Gone");
  store->SetString("New", "n");
  LogCapture log;
  // Both saves run into the lock. The changes must stay pending after each, while the log gets one
  // entry and not one per attempt.
  store->Save();
  store->Save();
  EXPECT_TRUE(store->HasUnsavedChanges());
  ASSERT_EQ(log.Records().size(), 1u) << "the same failure is reported once";
  EXPECT_EQ(log.Records()[0].level, LogLevel::Error);
  EXPECT_NE(log.Records()[0].text.find(path), std::string::npos);
  EXPECT_NE(log.Records()[0].text.find("database is locked"), std::string::npos)
      << log.Records()[0].text;
  other.Exec("COMMIT");

  // The old rows are complete: a save that cannot commit must not leave part of its changes
  // behind.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Gone", "Money"}));
  // No setter was called since the failure, so this save works from what was kept pending, the
  // deletion of Gone included.
  store->Save();
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "saved " + path + " again"));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Money", "New"}));
  EXPECT_EQ(other.Column("SELECT value FROM prefs WHERE key = 'Money'"),
            (std::vector<std::string>{"50"}));
}

TEST_F(SqlitePrefsStoreTest, ADeleteAllThatFailedToCommitIsRetried) {
  auto store = OpenStore();
  store->SetInt("A", 1);
  store->Save();
  RawDb other(path);
  other.Exec("BEGIN EXCLUSIVE");
  store->DeleteAll();
  LogCapture log;
  store->Save();
  other.Exec("ROLLBACK");
  EXPECT_EQ(Keys(), (std::vector<std::string>{"A"}));
  // The request to clear the table must outlive the failed save. If it were dropped there, this
  // call would have nothing to do and A would stay.
  store->Save();
  EXPECT_TRUE(Keys().empty());
}

TEST_F(SqlitePrefsStoreTest, AFloatThatIsNotANumberDoesNotBlockTheSave) {
  auto store = OpenStore();
  store->SetFloat("Timer", 4.f);
  store->Save();
  LogCapture log;
  // SQLite turns a NaN into NULL, which the value column forbids, so writing it as it is would
  // make the whole commit fail and Money with it.
  store->SetFloat("Timer", std::nanf(""));
  store->SetInt("Money", 8);
  store->Save();
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Timer\""));
  // The earlier 4.0 is gone from the file too; the key is removed instead of keeping an outdated
  // value.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Money"}));
}

TEST_F(SqlitePrefsStoreTest, AFileLockedAtOpenIsLeftAloneAndTheGameRunsFromMemory) {
  // The temporary store is destroyed at the end of the statement without a Save, so the table
  // exists for the INSERT below but the Unsaved row does not.
  OpenStore()->SetInt("Unsaved", 1);  // creates the file
  RawDb other(path);
  other.Exec("BEGIN EXCLUSIVE");
  other.Exec("INSERT INTO prefs VALUES ('Money', 'int', 9)");
  LogCapture log;
  auto store = OpenPrefsStore(dir.Path().string());
  ASSERT_NE(store, nullptr);
  // A null cast on a store that is not null means the memory fallback was chosen.
  EXPECT_EQ(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "locked"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "in memory only"));
  other.Exec("COMMIT");
  // A lock is another program at work, not damage. Moving the file would take the other program's
  // row, committed just above, away from this path.
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Money"}));
  store->SetInt("Money", 2);
  store->Save();
  // The fallback still has to act as a store: Save returns and the value can be read back.
  EXPECT_EQ(store->GetInt("Money"), 2);
}

// Runs `play` in a child process that then kills itself with SIGKILL, as the system ends an app:
// no destructor, no save at quit, no copy of the log. True when it died that way.
bool RunAndKill(const std::function<void()>& play) {
  // SQLite does not allow a connection to be carried across a fork, so callers close their stores
  // first and `play` opens its own. Expectations that fail in the child are not seen by the
  // parent's test run.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    play();
    kill(getpid(), SIGKILL);
    _exit(0);  // not reached
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  // Checking the signal tells the intended kill from a crash inside `play`, which would end with a
  // different one.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(SqlitePrefsStoreTest, ASaveCommittedBeforeTheProcessIsKilledIsThereAfterReopening) {
  {
    auto store = OpenStore();
    store->SetInt("Money", 10);
    store->SetInt("Gone", 1);
    store->SetString("PlayerMonsterSelected", "Venom");
    store->Save();
  }
  // A null store in the child returns early and the kill still follows, so this can be true
  // without any save; the checks on the log and the values below would then fail.
  ASSERT_TRUE(RunAndKill([&] {
    auto store = SqlitePrefsStore::Open(path);
    if (!store) return;
    store->SetInt("Money", 55);
    store->DeleteKey("Gone");
    store->SetFloat("TimerCannon", 1.5f);
    // Enough to grow the file by many pages, which then exist only in the log.
    for (int i = 0; i < 300; ++i)
      store->SetString("Skin" + std::to_string(i), std::string(90, 'x'));
    store->Save();
    store->SetInt("Money", 99);  // never saved: the process dies first
    store->SetInt("Unsaved", 1);
    store.release();  // as after a kill: the connection is never closed
  }));
  // What was committed lives only in the log the killed process left; the file is shorter than
  // the pages it now has.
  ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
  EXPECT_GT(std::filesystem::file_size(path + "-wal"), 0u);
  // The 300 strings alone take 27000 bytes, more than the 12288 allowed here, so the new rows
  // cannot be in the main file yet.
  EXPECT_LE(std::filesystem::file_size(path), 3u * 4096u);

  LogCapture log;
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1")) << "a left log is no damage";
  EXPECT_EQ(store->GetInt("Money"), 55);
  EXPECT_FALSE(store->HasKey("Gone"));
  EXPECT_EQ(store->GetFloat("TimerCannon"), 1.5f);
  EXPECT_EQ(store->GetString("PlayerMonsterSelected"), "Venom");
  EXPECT_FALSE(store->HasKey("Unsaved"));
  EXPECT_EQ(store->GetString("Skin299"), std::string(90, 'x'));
  // 300 skins plus Money, TimerCannon and PlayerMonsterSelected; Gone was deleted and Unsaved was
  // not committed.
  EXPECT_EQ(store->Values().size(), 303u);

  // The log was copied in at the open: the file alone now holds the save.
  store.reset();
  // SQLite removes the log when the last connection closes cleanly.
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
  EXPECT_EQ(RawDb(path).Column("SELECT value FROM prefs WHERE key = 'Money'"),
            (std::vector<std::string>{"55"}));
}

TEST_F(SqlitePrefsStoreTest, ACutFileWhoseLostPagesAreNotInTheLogIsStillDamage) {
  WriteGoodStore(path);
  // A killed process left a log of later saves; the file itself then lost its last page.
  ASSERT_TRUE(RunAndKill([&] {
    auto store = SqlitePrefsStore::Open(path);
    if (!store) return;
    // Money is already a key, so the log need not hold a new copy of the key index in the third
    // page. Adding keys would put that page in the log and make up for the cut below.
    store->SetInt("Money", 41);
    store->Save();
    store.release();
  }));
  ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
  // 8292 bytes: two whole pages and the first 100 bytes of the third.
  std::filesystem::resize_file(path, 2 * 4096 + 100);
  LogCapture log;
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "the save store " + path + " is damaged ("))
      << (log.Records().empty() ? "no warning" : log.Records().back().text);
  EXPECT_TRUE(std::filesystem::exists(path + ".corrupt-1"));
}

TEST_F(SqlitePrefsStoreTest,
       WhatStandsWhereTheStoreOrItsLogShouldBeIsTakenOrMovedAsideAsItDeserves) {
  // One expectation covers both outcomes: what is moved aside must be warned about, and what is
  // accepted must leave the log empty.
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> make;
    Table values;     // what the store opens with
    bool movedAside;  // the thing at the path went to ".corrupt-1" with a warning
  };
  const Case cases[] = {
      // An empty file is an empty database: the store's table is made in it.
      {"an empty file", [](const std::string& f) { WriteFileBytes(f, ""); }, {}, false},
      {"a folder", [](const std::string& f) { std::filesystem::create_directory(f); }, {}, true},
      // SQLite checks every frame of a log against its checksums and takes none that fail.
      {"a log of random bytes beside a good file",
       [](const std::string& f) {
         WriteGoodStore(f);
         std::string noise(5000, '\0');
         // A fixed formula, so each run writes the same bytes: 7, then 138, then 269, which is cut
         // to 13.
         for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 + 7);
         // Written after the good store has closed, since a clean close would remove a log at this
         // path.
         WriteFileBytes(f + "-wal", noise);
       },
       kGood, false},
      // The log of a killed run whose file has since gone: the log is not the file's, and is
      // dropped with the rest of what the file held.
      {"a log whose file is gone",
       [](const std::string& f) {
         ASSERT_TRUE(RunAndKill([&] {
           auto store = SqlitePrefsStore::Open(f);
           if (!store) return;
           store->SetInt("Money", 41);
           store->Save();
           store.release();
         }));
         ASSERT_TRUE(std::filesystem::exists(f + "-wal"));
         // Removes the main file alone; the log beside it stays, and its Money of 41 must not turn
         // up in the new store.
         std::filesystem::remove(f);
       },
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    const std::string file = caseDir / "prefs.sqlite3";
    c.make(file);
    {
      LogCapture log;
      auto store = SqlitePrefsStore::Open(file);
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(store->Values(), c.values);
      EXPECT_EQ(std::filesystem::exists(file + ".corrupt-1"), c.movedAside);
      if (c.movedAside) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not read the save store " + file))
            << (log.Records().empty() ? "no warning" : log.Records().back().text);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved it to " + file + ".corrupt-1"));
      } else {
        EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
      }
      // Whatever stood at the path before, the store must now take a save that a second open reads
      // back without a message.
      store->SetInt("Money", 99);
      store->Save();
    }
    LogCapture log;
    auto store = SqlitePrefsStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
    EXPECT_EQ(store->GetInt("Money"), 99) << "the store takes saves";
    store.reset();
    EXPECT_EQ(RawDb(file).Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  }
}

TEST(OpenPrefsStore, CreatesAMissingDataDirectory) {
  TempDir dir;
  // Two levels are absent, so creating just the last directory would not be enough.
  const std::string dataDir = dir / "nested/data";
  {
    auto store = OpenPrefsStore(dataDir);
    store->SetString("LevelNumber", "3");
    store->Save();
  }
  EXPECT_TRUE(std::filesystem::exists(dataDir + "/prefs.sqlite3"));
  EXPECT_EQ(OpenPrefsStore(dataDir)->GetString("LevelNumber"), "3");
}

TEST(OpenPrefsStore, FallsBackToMemoryWhenNoFileCanBeCreated) {
  TempDir dir;
  // An ordinary file where a directory is needed makes creation fail whatever rights the test runs
  // with.
  const std::string blocker = dir / "not-a-directory";
  WriteFileBytes(blocker, "x");
  LogCapture log;
  auto store = OpenPrefsStore(blocker + "/data");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, blocker + "/data"));
  store->SetInt("Money", 4);
  store->Save();
  EXPECT_EQ(store->GetInt("Money"), 4);
  // The failed attempt must leave the file in the way as it was.
  EXPECT_EQ(ReadFileBytes(blocker), "x");
}

}  // namespace
