#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/PrefsStore.h"

namespace engine {

/// One stored value with its type.
using PrefsValue = std::variant<int, float, std::string>;

/// The in-memory table of keys shared by every store: typed reads with defaults, and a record of
/// what changed since the last save. `MemoryPrefsStore` is this alone; the disk store adds
/// loading and committing.
class PrefsValues : public PrefsStore {
 public:
  void SetInt(std::string_view key, int value) override { Put(key, value); }
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetFloat(std::string_view key, float value) override { Put(key, value); }
  float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
  void SetString(std::string_view key, std::string_view value) override {
    Put(key, std::string(value));
  }
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override { MarkSaved(); }
  bool HasUnsavedChanges() const override { return _unsaved; }

  /// Every key and value, in key order.
  const std::map<std::string, PrefsValue, std::less<>>& Values() const { return _values; }

 protected:
  /// Replaces the whole table, as loaded from storage; nothing counts as unsaved after it.
  void Load(std::map<std::string, PrefsValue, std::less<>> values);
  /// Forgets that anything changed.
  void MarkSaved() { _unsaved = false; }
  /// Counts the table as changed, so that the next save writes.
  void SetUnsaved() { _unsaved = true; }

 private:
  void Put(std::string_view key, PrefsValue value);
  std::map<std::string, PrefsValue, std::less<>> _values;
  bool _unsaved = false;
};

/// A store that lives in memory only, for tests.
class MemoryPrefsStore final : public PrefsValues {};

}  // namespace engine
