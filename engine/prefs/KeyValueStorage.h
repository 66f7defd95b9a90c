#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A flat text storage the save store can live in, such as the browser's localStorage. Any call
/// may find the storage gone (private browsing, storage switched off) or full; the calls say so
/// instead of throwing.
class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;
  /// True while the storage can be read and written at all.
  virtual bool Available() const = 0;
  /// Every key held, in no particular order (empty when unavailable).
  virtual std::vector<std::string> Keys() const = 0;
  /// The text under `key`, or nothing when the key is missing or the storage unavailable.
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  /// Stores `value` under `key`; false when the storage refused it (full or unavailable).
  virtual bool Set(std::string_view key, std::string_view value) = 0;
  /// Removes `key` (a missing key is no error).
  virtual void Remove(std::string_view key) = 0;
};

}  // namespace engine
