#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The persistent key-value store. Values are integers, floats or strings; reading a key as
/// another type than it holds gives the default, as does a missing key. Writes are kept in
/// memory until `Save`, which commits them at once (one transaction on disk).
class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  /// Stores an integer.
  virtual void SetInt(std::string_view key, int value) = 0;
  /// The integer under `key`, or `defaultValue`.
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  /// Stores a float.
  virtual void SetFloat(std::string_view key, float value) = 0;
  /// The float under `key`, or `defaultValue`.
  virtual float GetFloat(std::string_view key, float defaultValue = 0.f) const = 0;
  /// Stores a string.
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  /// The string under `key`, or `defaultValue`.
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
  /// True when the key holds a value of any type.
  virtual bool HasKey(std::string_view key) const = 0;
  /// Removes one key.
  virtual void DeleteKey(std::string_view key) = 0;
  /// Removes every key.
  virtual void DeleteAll() = 0;
  /// Commits every write since the last save ("save to storage").
  virtual void Save() = 0;
  /// True when writes are waiting for `Save`.
  virtual bool HasUnsavedChanges() const = 0;
};

}  // namespace engine
