// prefs.sqlite3: any bytes as the save store's file. Whatever the file holds, the store opens
// (moving a damaged file aside), reads back what it keeps, takes a write and saves it, and the
// saved value is there when the file is opened again.
#include <filesystem>

#include "engine/prefs/SqlitePrefsStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::RemoveScratch("store");
  const std::string path = fuzz::WriteScratchFile("store/prefs.sqlite3", data, size);
  {
    auto store = engine::SqlitePrefsStore::Open(path);
    fuzz::Expect(store != nullptr, "a store always opens in a writable folder");
    for (const auto& [key, value] : store->Values()) {
      fuzz::Expect(store->HasKey(key), "every value read is found by its key");
      (void)store->GetString(key);
      (void)store->GetInt(key);
      (void)store->GetFloat(key);
    }
    store->SetInt("FuzzProbe", 7);
    store->Save();
    fuzz::Expect(!store->HasUnsavedChanges(), "a save into a usable file commits");
  }
  auto reopened = engine::SqlitePrefsStore::Open(path);
  fuzz::Expect(reopened != nullptr, "the saved store opens again");
  fuzz::Expect(reopened->GetInt("FuzzProbe") == 7, "a committed save is there after reopening");
  return 0;
}
