/*
 * Keeps the preference table in a flat text storage, one tagged entry per key. The constructor
 * decodes the prefixed entries and hands them to the base class, which serves reads and writes
 * from memory. Saving encodes the whole table back, whether or not anything changed. Failures at
 * either end share one report flag, so just the first reason is logged.
 */
#include "engine/prefs/KeyValuePrefsStore.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/io/PrintableText.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "[KeyValuePrefsStore]: ";

}  // namespace

std::string KeyValuePrefsStore::Encode(const PrefsValue& value) {
  if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) {
    // Nine significant digits bring every float back exactly.
    char text[32];
    // For example, 0.1f becomes "f:0.100000001".
    std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(*f));
    return text;
  }
  // The string goes in unescaped; Decode strips just the first two characters, so "i:5" is stored
  // as "s:i:5" and comes back whole.
  return "s:" + std::get<std::string>(value);
}

bool KeyValuePrefsStore::Decode(std::string_view text, PrefsValue& value, std::string& problem) {
  if (text.size() < 2 || text[1] != ':') {
    problem = "no type tag (i:, f: or s:)";
    return false;
  }
  const std::string body(text.substr(2));
  switch (text[0]) {
    case 's':
      value = body;
      return true;
    case 'i': {
      // strtoll would accept leading spaces or a plus sign; this filter does not.
      if (body.empty() || body.find_first_not_of("-0123456789") != std::string::npos) {
        problem = "\"" + PrintableText(body) + "\" is not an integer";
        return false;
      }
      // strtoll sets errno on overflow but does not clear it on success, so an old error would
      // reject a good number.
      errno = 0;
      char* end = nullptr;
      const long long n = std::strtoll(body.c_str(), &end, 10);
      // "5-3" passes the character filter but stops at the minus sign, and 3000000000 parses but
      // exceeds a 32-bit int.
      if (errno != 0 || *end != '\0' || end == body.c_str() ||
          n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        problem = "\"" + PrintableText(body) + "\" is not an integer of the store's range";
        return false;
      }
      value = static_cast<int>(n);
      return true;
    }
    case 'f': {
      char* end = nullptr;
      const float f = body.empty() ? 0.f : std::strtof(body.c_str(), &end);
      // The empty test must come first, because `end` is still null then. strtof also reads "inf"
      // and "nan", and turns "1e999" into infinity; isfinite turns them all away.
      if (body.empty() || *end != '\0' || !std::isfinite(f) ||
          body.find_first_of(" \t\n") != std::string::npos) {
        problem = "\"" + PrintableText(body) + "\" is not a finite number";
        return false;
      }
      value = f;
      return true;
    }
    default:
      problem = "unknown type tag '" + PrintableText(text.substr(0, 1)) + "'";
      return false;
  }
}

KeyValuePrefsStore::KeyValuePrefsStore(std::unique_ptr<KeyValueStorage> storage, std::string prefix)
    : _storage(std::move(storage)), _prefix(std::move(prefix)) {
  if (!_storage->Available()) {
    ReportUnusable("the browser's storage is unavailable");
    return;
  }
  std::map<std::string, PrefsValue, std::less<>> values;
  for (const std::string& entry : _storage->Keys()) {
    if (entry.size() <= _prefix.size() || entry.compare(0, _prefix.size(), _prefix) != 0) continue;
    const std::string key = entry.substr(_prefix.size());
    const std::optional<std::string> text = _storage->Get(entry);
    if (!text) continue;  // gone between the listing and the read
    PrefsValue value;
    std::string problem;
    if (!Decode(*text, value, problem)) {
      // The entry's key and text come from the page's storage, which any script of the site
      // may write: printed escaped, so a line of the log stays one line.
      Log::Warning(kTag + std::string("key \"") + PrintableText(key) + "\": " + problem +
                   "; the value is dropped and its default used");
      // Removing here does not disturb the loop, which walks a list returned by value.
      _storage->Remove(entry);
      continue;
    }
    values.emplace(key, std::move(value));
  }
  // Loading in one step also leaves the table counted as saved.
  Load(std::move(values));
}

void KeyValuePrefsStore::Save() {
  if (!_storage->Available()) {
    ReportUnusable("the browser's storage is unavailable");
    SetUnsaved();
    return;
  }
  // Entries of keys no longer held (DeleteKey, DeleteAll) go first, so a full storage gains room.
  for (const std::string& entry : _storage->Keys()) {
    if (entry.size() <= _prefix.size() || entry.compare(0, _prefix.size(), _prefix) != 0) continue;
    if (!HasKey(std::string_view(entry).substr(_prefix.size()))) _storage->Remove(entry);
  }
  bool refused = false;
  for (const auto& [key, value] : Values()) {
    // A refusal does not stop the loop, so later entries still get their chance; a failed save can
    // therefore leave new and old values side by side.
    if (!_storage->Set(_prefix + key, Encode(value))) refused = true;
  }
  if (refused) {
    ReportUnusable("the browser's storage refused a write (full?)");
    SetUnsaved();
    return;
  }
  MarkSaved();
}

void KeyValuePrefsStore::ReportUnusable(const std::string& why) {
  if (_reported) return;
  _reported = true;
  Log::Warning(kTag + why + "; progress is kept in memory for this session");
}

}  // namespace engine
