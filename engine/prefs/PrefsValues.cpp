/*
 * Holds the typed values in memory and tracks whether they differ from the last save. Changes
 * raise the unsaved flag, and loading a table lowers it. Lookups take a string view without
 * building a string, which the map's transparent comparison allows.
 */
#include "engine/prefs/PrefsValues.h"

namespace engine {

// Replaces the old value even if its type differs, and raises the flag even if the value is equal.
void PrefsValues::Put(std::string_view key, PrefsValue value) {
  auto it = _values.find(key);
  if (it == _values.end()) {
    _values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  _unsaved = true;
}

int PrefsValues::GetInt(std::string_view key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  // Nothing is converted: a key holding the float 3 gives the default here.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PrefsValues::GetFloat(std::string_view key, float defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefsValues::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

bool PrefsValues::HasKey(std::string_view key) const {
  return _values.find(key) != _values.end();
}

void PrefsValues::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  // A missing key leaves the flag as it was.
  if (it == _values.end()) return;
  _values.erase(it);
  _unsaved = true;
}

void PrefsValues::DeleteAll() {
  _values.clear();
  _unsaved = true;
}

void PrefsValues::Load(std::map<std::string, PrefsValue, std::less<>> values) {
  _values = std::move(values);
  _unsaved = false;
}

}  // namespace engine
