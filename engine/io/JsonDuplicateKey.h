#pragma once
#include <optional>
#include <string>

namespace engine {

/// The key path of the first key that one object of the JSON `text` gives twice, such as
/// `levels[4].groups[0].count` (a key of the top-level object is its name alone), or nothing
/// when every object's keys differ. The parser settles such a key silently by keeping the later
/// value, so a hand-edited file would play with a value other than the one its author looked
/// at; readers of outside files call this to refuse it instead. Text that does not parse gives
/// nothing (the parse itself reports it). The path is the file's own text, unescaped.
std::optional<std::string> FindDuplicateJsonKey(const std::string& text);

}  // namespace engine
