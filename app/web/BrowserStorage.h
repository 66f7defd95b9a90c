#pragma once
#include "engine/prefs/KeyValueStorage.h"

namespace app {

/// The page's localStorage. Every call guards against the browser throwing (storage switched
/// off, private browsing, the quota reached) and says so through its result instead.
class BrowserStorage final : public engine::KeyValueStorage {
 public:
  /// True while localStorage can be reached.
  bool Available() const override;
  /// Every key in localStorage.
  std::vector<std::string> Keys() const override;
  /// The text under `key`, if any.
  std::optional<std::string> Get(std::string_view key) const override;
  /// Stores the text; false when the browser refused it.
  bool Set(std::string_view key, std::string_view value) override;
  /// Removes the key.
  void Remove(std::string_view key) override;
};

}  // namespace app
