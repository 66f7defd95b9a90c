// The browser's save store: localStorage entries, any keys and texts. Each input line is one
// entry, "key<TAB>text"; keys with the game's prefix are the store's, others belong to someone
// else. Opening keeps what decodes, drops the rest, leaves foreign entries alone, and a value
// written and saved reads back after a reopen.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/KeyValuePrefsStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Works on a map owned by the caller, so the entries outlive the store that holds this object and
// can be checked or opened again.
class MemoryStorage final : public engine::KeyValueStorage {
 public:
  explicit MemoryStorage(std::map<std::string, std::string>& entries) : _entries(entries) {}
  bool Available() const override { return true; }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _entries) keys.push_back(key);
    return keys;
  }
  std::optional<std::string> Get(std::string_view key) const override {
    auto it = _entries.find(std::string(key));
    if (it == _entries.end()) return std::nullopt;
    return it->second;
  }
  bool Set(std::string_view key, std::string_view value) override {
    _entries[std::string(key)] = std::string(value);
    return true;
  }
  void Remove(std::string_view key) override { _entries.erase(std::string(key)); }

 private:
  std::map<std::string, std::string>& _entries;
};

// The first tab ends the key, so "a<TAB>b<TAB>c" gives key "a" with text "b<TAB>c". Lines without
// a tab are skipped, and of two lines with the same key the later wins.
std::map<std::string, std::string> ParseEntries(std::string_view text) {
  std::map<std::string, std::string> entries;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack a newline; `npos + 1` wraps to 0, which would parse the same text
    // forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    entries[std::string(line.substr(0, tab))] = std::string(line.substr(tab + 1));
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::map<std::string, std::string> entries = ParseEntries(fuzz::AsText(data, size));
  const std::string prefix = engine::KeyValuePrefsStore::kDefaultPrefix;
  // Copied before a store opens, since the store changes `entries` itself. `rfind` from position 0
  // matches the prefix only at the start of a key.
  std::map<std::string, std::string> foreign;
  for (const auto& [key, text] : entries)
    if (key.rfind(prefix, 0) != 0) foreign[key] = text;

  {
    // The block ends this store's life before the checks below, so the second store can learn the
    // saved value only from the map.
    engine::KeyValuePrefsStore store(std::make_unique<MemoryStorage>(entries));
    // Asks only that the encoded text decodes; the decoded value is not compared with the kept
    // one.
    for (const auto& [key, value] : store.Values()) {
      engine::PrefsValue decoded;
      std::string problem;
      fuzz::Expect(engine::KeyValuePrefsStore::Decode(engine::KeyValuePrefsStore::Encode(value),
                                                      decoded, problem),
                   "a kept value's text decodes again");
    }
    store.SetFloat("FuzzProbe", 0.5f);
    store.Save();
  }
  // Runs after the save, so it covers both opening and saving; a missing entry fails just as a
  // changed one does.
  for (const auto& [key, text] : foreign) {
    auto it = entries.find(key);
    fuzz::Expect(it != entries.end() && it->second == text, "foreign entries are left alone");
  }
  engine::KeyValuePrefsStore reopened(std::make_unique<MemoryStorage>(entries));
  // 0.5 is exact in binary floating point, so comparing with `==` is sound here.
  fuzz::Expect(reopened.GetFloat("FuzzProbe") == 0.5f, "a saved value reads back after a reopen");
  return 0;
}
