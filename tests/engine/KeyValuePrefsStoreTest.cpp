/*
 * Checks a preferences store that keeps typed values in memory and writes them, on Save, to a
 * key-value storage such as a browser's localStorage. A stored entry is a prefixed key with a text
 * made of a type tag and the value, as in i:7. FakeStorage plays the browser's part and keeps its
 * data in a FakeArea outside the store, so a test can close one store, open another on the same
 * area and see what a page reload would. Through the area, tests also plant bad entries, limit the
 * room or switch the storage off, and LogCapture shows what was reported.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/KeyValuePrefsStore.h"

using engine::KeyValuePrefsStore;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsValue;

namespace {

// localStorage as the tests need it: a shared table that survives the store (a reload), a room
// limit that makes writes fail as a full quota does, and a switch that makes it unavailable.
struct FakeArea {
  std::map<std::string, std::string> entries;
  size_t roomBytes = SIZE_MAX;
  bool available = true;
  // Counts refusals for lack of room as well as for an unavailable storage, so a test can tell
  // that a write was attempted even though nothing was stored.
  int refusedWrites = 0;
};

// Holds only a reference to its area, so the area has to be declared before the store that owns
// this object and outlive it.
class FakeStorage final : public engine::KeyValueStorage {
 public:
  explicit FakeStorage(FakeArea& area) : _area(area) {}
  bool Available() const override { return _area.available; }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    if (!_area.available) return keys;
    for (const auto& [key, value] : _area.entries) keys.push_back(key);
    return keys;
  }
  std::optional<std::string> Get(std::string_view key) const override {
    if (!_area.available) return std::nullopt;
    auto it = _area.entries.find(std::string(key));
    if (it == _area.entries.end()) return std::nullopt;
    return it->second;
  }
  bool Set(std::string_view key, std::string_view value) override {
    // Adds up the other entries only, because a write replaces the value under its own key. With
    // 60 bytes of room, 40 used by others and a key of 5, a value of up to 15 bytes fits, whatever
    // the key held before.
    size_t used = 0;
    for (const auto& [k, v] : _area.entries)
      if (k != key) used += k.size() + v.size();
    if (!_area.available || used + key.size() + value.size() > _area.roomBytes) {
      ++_area.refusedWrites;
      return false;
    }
    _area.entries[std::string(key)] = std::string(value);
    return true;
  }
  void Remove(std::string_view key) override { _area.entries.erase(std::string(key)); }

 private:
  FakeArea& _area;
};

constexpr const char* kPrefix = KeyValuePrefsStore::kDefaultPrefix;

std::unique_ptr<KeyValuePrefsStore> Open(FakeArea& area) {
  return std::make_unique<KeyValuePrefsStore>(std::make_unique<FakeStorage>(area));
}

// Gives the full name under which the store keeps a key, for tests that read or plant entries in
// the area directly.
std::string Entry(const std::string& key) {
  return std::string(kPrefix) + key;
}

}  // namespace

TEST(KeyValuePrefsStoreTest, ValuesOfEveryTypeSurviveAReloadWithTheirTypes) {
  FakeArea area;
  {
    // The inner block destroys the first store before the second one opens, so the values read
    // below can have come only from the area.
    auto store = Open(area);
    store->SetInt("LevelNumber", 7);
    store->SetInt("Low", INT_MIN);
    store->SetFloat("Volume", 0.1f);
    store->SetString("Skin", "Poppy: blue");
    store->SetString("Empty", "");
    store->Save();
    EXPECT_FALSE(store->HasUnsavedChanges());
  }
  auto store = Open(area);
  EXPECT_EQ(store->GetInt("LevelNumber"), 7);
  EXPECT_EQ(store->GetInt("Low"), INT_MIN);
  EXPECT_EQ(store->GetFloat("Volume"), 0.1f);  // exactly, not nearly
  EXPECT_EQ(store->GetString("Skin"), "Poppy: blue");
  EXPECT_TRUE(store->HasKey("Empty"));
  // A value read as another type gives the default, as in the disk store.
  EXPECT_EQ(store->GetInt("Volume", -1), -1);
  EXPECT_EQ(area.entries.at(Entry("LevelNumber")), "i:7");
}

TEST(KeyValuePrefsStoreTest, NothingReachesTheStorageBeforeASave) {
  FakeArea area;
  auto store = Open(area);
  store->SetInt("Money", 5);
  EXPECT_TRUE(area.entries.empty());
  EXPECT_TRUE(store->HasUnsavedChanges());
}

TEST(KeyValuePrefsStoreTest, DeletedKeysLeaveTheStorageAndOtherPagesEntriesStay) {
  FakeArea area;
  // This key lacks the store's prefix, which is how the store tells its own entries from those of
  // others on the same storage.
  area.entries["someone-else"] = "i:not ours";
  {
    auto store = Open(area);
    store->SetInt("A", 1);
    store->SetInt("B", 2);
    store->Save();
    store->DeleteKey("A");
    store->Save();
  }
  // A was already written by the first Save, so its deletion has to reach the storage as a
  // removal; merely leaving it out of the next write would keep the old entry.
  EXPECT_FALSE(area.entries.count(Entry("A")));
  EXPECT_EQ(area.entries.at(Entry("B")), "i:2");
  EXPECT_EQ(area.entries.at("someone-else"), "i:not ours");
  {
    auto store = Open(area);
    store->DeleteAll();
    store->Save();
  }
  // DeleteAll came from a store that had just opened, so it also covers entries read from the
  // storage and not only keys set in that session. The one entry left is the foreign one.
  EXPECT_EQ(area.entries.size(), 1u);
  EXPECT_TRUE(area.entries.count("someone-else"));
}

TEST(KeyValuePrefsStoreTest, UnreadableValuesAreReportedDroppedAndReadAsDefaults) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Numbers must use up the whole text after the tag: 12abc and a trailing space are refused. They
  // must also fit their type, so 99999999999 is too large for an int and 1e99 for a float.
  const Case cases[] = {
      {"42", "no type tag"},
      {"x:42", "unknown type tag 'x'"},
      {"i:", "is not an integer"},
      {"i:12abc", "is not an integer"},
      {"i:1.5", "is not an integer"},
      {"i:99999999999", "is not an integer of the store's range"},
      {"i:--1", "is not an integer of the store's range"},
      {"f:", "is not a finite number"},
      {"f:nan", "is not a finite number"},
      {"f:inf", "is not a finite number"},
      {"f:1e99", "is not a finite number"},
      {"f:0.5 ", "is not a finite number"},
      // What the page's storage holds is quoted escaped, so one bad entry is one line of the log.
      {"i:1\x1b[2J", "\"1\\x1B[2J\" is not an integer"},
      {"f:0.5\n[warning] forged", "\"0.5\\x0A[warning] forged\" is not a finite number"},
      {"\x07:1", "unknown type tag '\\x07'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeArea area;
    area.entries[Entry("Money")] = c.text;
    area.entries[Entry("Good")] = "i:3";
    // The capture starts before the store opens, so that warnings raised while the entries are
    // read are caught.
    LogCapture log;
    auto store = Open(area);
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_EQ(store->GetInt("Money", 11), 11);
    EXPECT_EQ(store->GetFloat("Money", 2.f), 2.f);
    EXPECT_EQ(store->GetInt("Good"), 3);  // one bad entry costs only itself
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "key \"Money\": "));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.problem));
    // The bad entry is gone from the storage although no Save was called.
    EXPECT_FALSE(area.entries.count(Entry("Money")));
    for (const auto& record : log.Records())
      for (const char byte : record.text)
        EXPECT_FALSE(static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f) << "raw control byte";
  }
  FakeArea area;
  // Here the key itself holds control bytes. It reaches the log as well, so it is escaped in the
  // same way as a value.
  area.entries[Entry("Mo\nney\x1b]0;x")] = "i:x";
  LogCapture log;
  Open(area);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "key \"Mo\\x0Aney\\x1B]0;x\": \"x\" is not an integer"))
      << (log.Records().empty() ? "no warning" : log.Records().back().text);
}

TEST(KeyValuePrefsStoreTest, AFullStorageIsReportedOnceAndPlayGoesOnInMemory) {
  FakeArea area;
  // The value of Big alone is 200 bytes, so it can't fit in 60 whatever else is stored.
  area.roomBytes = 60;
  LogCapture log;
  auto store = Open(area);
  store->SetString("Big", std::string(200, 'x'));
  store->SetInt("Money", 9);
  store->Save();
  // The second Save tries the waiting write again, which is why at least two refusals are counted,
  // yet the warning must appear just once.
  store->Save();
  EXPECT_GE(area.refusedWrites, 2);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "[KeyValuePrefsStore]: the browser's storage refused a write (full?); "
                      "progress is kept in memory for this session"),
            1);
  EXPECT_TRUE(store->HasUnsavedChanges());
  EXPECT_EQ(store->GetString("Big"), std::string(200, 'x'));
  EXPECT_EQ(store->GetInt("Money"), 9);
  // Once room is made, a later save writes everything that waited.
  area.roomBytes = SIZE_MAX;
  store->Save();
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(area.entries.at(Entry("Money")), "i:9");
}

TEST(KeyValuePrefsStoreTest, AnUnavailableStorageIsReportedOnceAndTheGameRunsInMemory) {
  FakeArea area;
  // Reads give nothing and writes are refused from the start, so what GetInt returns below comes
  // from memory.
  area.available = false;
  LogCapture log;
  auto store = Open(area);
  store->SetInt("LevelNumber", 2);
  store->Save();
  store->Save();
  EXPECT_EQ(store->GetInt("LevelNumber"), 2);
  EXPECT_TRUE(store->StorageReported());
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "[KeyValuePrefsStore]: the browser's storage is unavailable; progress is "
                      "kept in memory for this session"),
            1);
}

TEST(KeyValuePrefsStoreTest, EncodeAndDecodeAgreeOnEdgeValues) {
  // The values sit at the borders: the largest int, the largest finite float, a float below the
  // smallest normal one, and a string with a newline that itself looks like tagged text. Encoding
  // has to keep enough digits for the floats to compare equal, not just close.
  const PrefsValue values[] = {PrefsValue(INT_MAX), PrefsValue(-0.f), PrefsValue(1e-38f),
                               PrefsValue(3.4028235e38f), PrefsValue(std::string("s:i:\n"))};
  for (const PrefsValue& value : values) {
    PrefsValue back;
    std::string problem;
    const std::string text = KeyValuePrefsStore::Encode(value);
    SCOPED_TRACE(text);
    ASSERT_TRUE(KeyValuePrefsStore::Decode(text, back, problem)) << problem;
    EXPECT_EQ(back, value);
  }
}
