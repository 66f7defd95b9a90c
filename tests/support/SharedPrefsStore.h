#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/prefs/PrefsValues.h"

namespace test {

/// A save store that forwards to a memory store the test owns, so that what one run wrote is
/// there for the next run, as the device's store is after a restart. `onSave`, when given, runs
/// after each save: what the store holds then is what a disk would hold if the process were
/// killed at that moment.
class SharedPrefsStore final : public engine::PrefsStore {
 public:
  /// Forwards to `store`, which must outlive the run.
  explicit SharedPrefsStore(engine::MemoryPrefsStore& store, std::function<void()> onSave = {})
      : _store(store), _onSave(std::move(onSave)) {}

  void SetInt(std::string_view key, int value) override { _store.SetInt(key, value); }
  int GetInt(std::string_view key, int defaultValue = 0) const override {
    return _store.GetInt(key, defaultValue);
  }
  void SetFloat(std::string_view key, float value) override { _store.SetFloat(key, value); }
  float GetFloat(std::string_view key, float defaultValue = 0.f) const override {
    return _store.GetFloat(key, defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) override {
    _store.SetString(key, value);
  }
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override {
    return _store.GetString(key, defaultValue);
  }
  bool HasKey(std::string_view key) const override { return _store.HasKey(key); }
  void DeleteKey(std::string_view key) override { _store.DeleteKey(key); }
  void DeleteAll() override { _store.DeleteAll(); }
  void Save() override {
    _store.Save();
    if (_onSave) _onSave();
  }
  bool HasUnsavedChanges() const override { return _store.HasUnsavedChanges(); }

 private:
  engine::MemoryPrefsStore& _store;
  std::function<void()> _onSave;
};

}  // namespace test
