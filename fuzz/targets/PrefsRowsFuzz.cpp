// The rows of the save store's table: a well-formed store file whose rows come from the input.
// Each input line is one row, "key<TAB>type<TAB>value", the value stored as an integer, a real,
// text or a blob as its first character says (i, r, t, b). Bad rows must be skipped one by one
// and good ones kept; nothing crashes.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/SqlitePrefsStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Row {
  std::string key, type, value;
  char storage = 't';
};

std::vector<Row> ParseRows(std::string_view text) {
  std::vector<Row> rows;
  while (!text.empty() && rows.size() < 64) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t a = line.find('\t');
    const size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
    if (b == std::string_view::npos) continue;
    Row row;
    row.key = line.substr(0, a);
    row.type = line.substr(a + 1, b - a - 1);
    std::string_view value = line.substr(b + 1);
    if (!value.empty()) {
      row.storage = value[0];
      value.remove_prefix(1);
    }
    row.value = value;
    rows.push_back(std::move(row));
  }
  return rows;
}

void BindValue(sqlite3_stmt* insert, const Row& row) {
  switch (row.storage) {
    case 'i':
      sqlite3_bind_int64(insert, 3, std::strtoll(row.value.c_str(), nullptr, 10));
      break;
    case 'r':
      sqlite3_bind_double(insert, 3, std::strtod(row.value.c_str(), nullptr));
      break;
    case 'b':
      sqlite3_bind_blob(insert, 3, row.value.data(), static_cast<int>(row.value.size()),
                        SQLITE_TRANSIENT);
      break;
    default:
      sqlite3_bind_text(insert, 3, row.value.data(), static_cast<int>(row.value.size()),
                        SQLITE_TRANSIENT);
  }
}

// Writes a store file with the store's own table declaration and the rows that it accepts.
void WriteStore(const std::string& path, const std::vector<Row>& rows) {
  sqlite3* db = nullptr;
  fuzz::Expect(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "the scratch store opens");
  sqlite3_exec(db,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
               "('int','float','string')), value NOT NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)", -1,
                     &insert, nullptr);
  for (const Row& row : rows) {
    sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, row.type.data(), static_cast<int>(row.type.size()),
                      SQLITE_TRANSIENT);
    BindValue(insert, row);
    sqlite3_step(insert);  // a row the table refuses (a bad type) is simply not there
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::RemoveScratch("rows");
  const std::string path = fuzz::WriteScratchFile("rows/prefs.sqlite3", nullptr, 0);
  std::filesystem::remove(path);
  WriteStore(path, ParseRows(fuzz::AsText(data, size)));

  auto store = engine::SqlitePrefsStore::Open(path);
  fuzz::Expect(store != nullptr, "a store of the game's own table opens");
  fuzz::Expect(!std::filesystem::exists(path + ".corrupt-1"),
               "bad rows in a sound file are skipped, the file is not moved aside");
  for (const auto& [key, value] : store->Values()) {
    (void)store->GetInt(key);
    (void)store->GetFloat(key);
    (void)store->GetString(key);
  }
  store->SetString("FuzzProbe", "kept");
  store->Save();
  fuzz::Expect(!store->HasUnsavedChanges(), "a save into a sound file commits");
  return 0;
}
