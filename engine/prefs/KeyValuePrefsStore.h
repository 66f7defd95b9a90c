#pragma once
#include <memory>
#include <string>

#include "engine/prefs/KeyValueStorage.h"
#include "engine/prefs/PrefsValues.h"

namespace engine {

/// The save store in a flat text storage (localStorage in the browser). Each value is one entry
/// under `prefix` + key, its text a type tag and the value: "i:42", "f:0.5", "s:Poppy", the same
/// three types as the disk store's table. Entries without the prefix belong to someone else and
/// are left alone.
///
/// Opening reads every entry under the prefix; one whose text cannot be read (no tag, an integer
/// out of range, a float that is not finite, trailing characters) is reported with its key and
/// problem, removed, and reads as its default. `Save` writes every value and removes entries of
/// deleted keys. A storage that is unavailable at open or refuses a write (full) is reported once
/// for the whole run; the game goes on with the values in memory, and later saves try again.
class KeyValuePrefsStore final : public PrefsValues {
 public:
  /// The prefix the game's entries use in localStorage.
  static constexpr const char* kDefaultPrefix = "monster-outpost/";

  /// Loads the store from `storage` (never null).
  KeyValuePrefsStore(std::unique_ptr<KeyValueStorage> storage, std::string prefix = kDefaultPrefix);

  /// Writes every value to the storage; on refusal the values stay in memory and count as
  /// unsaved.
  void Save() override;

  /// The text an entry holds for `value`.
  static std::string Encode(const PrefsValue& value);
  /// Reads an entry's text into `value`; false with `problem` set when it cannot be read.
  static bool Decode(std::string_view text, PrefsValue& value, std::string& problem);

  /// True once the storage has been reported unusable in this run.
  bool StorageReported() const { return _reported; }

 private:
  void ReportUnusable(const std::string& why);

  std::unique_ptr<KeyValueStorage> _storage;
  std::string _prefix;
  bool _reported = false;
};

}  // namespace engine
