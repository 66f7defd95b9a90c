#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// The deepest nesting of objects and arrays that readers of outside JSON take. The game's own
/// files nest four or five levels; a file nested millions deep would cost a heap block per
/// level (over a gigabyte for 16 MiB of brackets) before any check could refuse it.
inline constexpr size_t kJsonMaxDepth = 64;

/// What the parser would let through in a JSON text, found before the text is parsed into a
/// document.
struct JsonScan {
  /// The key path of the first key that one object gives twice, such as
  /// `levels[4].groups[0].count` (a key of the top-level object is its name alone). The parser
  /// would settle it silently by keeping the later value, so a hand-edited file would play with
  /// a value other than the one its author looked at. The path is the file's own text,
  /// unescaped.
  std::optional<std::string> duplicateKey;
  /// The text nests objects and arrays deeper than the limit; the scan stopped there.
  bool tooDeep = false;
};

/// Scans `text` in constant memory beyond `maxDepth` levels. Text that does not parse gives an
/// empty scan (the parse itself reports it), unless it nested too deep before its fault.
JsonScan ScanJson(const std::string& text, size_t maxDepth = kJsonMaxDepth);

}  // namespace engine
