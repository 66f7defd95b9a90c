/*
 * Bridges the key-value storage interface to localStorage through small script functions that
 * catch what the browser throws and return a plain result. Keys and values go in as pointer and
 * length, and texts come back as malloc'd buffers that `TakeText` copies and frees.
 */
#include "app/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Each returns a malloc'd UTF-8 text the caller frees, or null.
// clang-format off
EM_JS(int, mo_storage_available, (), {
  try {
    const probe = "__monster-outpost-probe__";
    // A trial write is needed because storage can be readable yet refuse writes; a full quota
    // therefore also counts as unavailable.
    window.localStorage.setItem(probe, "1");
    window.localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(char*, mo_storage_keys, (), {
  let keys = [];
  try {
    for (let i = 0; i < window.localStorage.length; ++i) keys.push(window.localStorage.key(i));
  } catch (e) {
    // Drops a partly filled list, so a failure midway yields no keys rather than some.
    keys = [];
  }
  const text = JSON.stringify(keys);
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// Null means a missing key or a failed read; a stored empty text still returns a one-byte buffer,
// so the two stay distinct.
EM_JS(char*, mo_storage_get, (const char* key, int keyLength), {
  let value = null;
  try {
    value = window.localStorage.getItem(UTF8ToString(key, keyLength));
  } catch (e) {
    value = null;
  }
  if (value === null) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});

EM_JS(int, mo_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
  try {
    window.localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, mo_storage_remove, (const char* key, int keyLength), {
  try {
    window.localStorage.removeItem(UTF8ToString(key, keyLength));
  } catch (e) {
  }
});
// clang-format on

std::string TakeText(char* text) {
  // `text` must not be null; `Get` checks before calling.
  std::string out(text);
  std::free(text);
  return out;
}

}  // namespace

namespace app {

bool BrowserStorage::Available() const {
  return mo_storage_available() != 0;
}

std::vector<std::string> BrowserStorage::Keys() const {
  // The keys travel as one JSON array, which keeps them apart whatever characters they contain. A
  // failed parse gives a non-array value, and so an empty list.
  const nlohmann::json keys =
      nlohmann::json::parse(TakeText(mo_storage_keys()), nullptr, /*allow_exceptions=*/false);
  std::vector<std::string> out;
  if (!keys.is_array()) return out;
  for (const auto& key : keys)
    if (key.is_string()) out.push_back(key.get<std::string>());
  return out;
}

std::optional<std::string> BrowserStorage::Get(std::string_view key) const {
  char* value = mo_storage_get(key.data(), static_cast<int>(key.size()));
  if (!value) return std::nullopt;
  return TakeText(value);
}

bool BrowserStorage::Set(std::string_view key, std::string_view value) {
  // The length goes along because a `string_view` need not end in a zero byte.
  return mo_storage_set(key.data(), static_cast<int>(key.size()), value.data(),
                        static_cast<int>(value.size())) != 0;
}

void BrowserStorage::Remove(std::string_view key) {
  mo_storage_remove(key.data(), static_cast<int>(key.size()));
}

}  // namespace app
