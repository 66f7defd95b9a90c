#pragma once
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Text that must never reach a log, a report or an analytics line (an SDK key). It has no
/// conversion to a string and no stream output, so it cannot be printed by accident; the one
/// place that needs the value asks for it with `Reveal`, which is easy to search for.
class SecretText {
 public:
  SecretText() = default;
  /// Keeps `value`.
  explicit SecretText(std::string value) : _value(std::move(value)) {}

  /// The value itself: for handing to the service that needs it, never for printing.
  std::string_view Reveal() const { return _value; }
  /// True when no value is set.
  bool Empty() const { return _value.empty(); }
  /// Number of characters, which may be shown.
  size_t Size() const { return _value.size(); }

 private:
  std::string _value;
};

}  // namespace engine
