/*
 * Maps keys to their names and back through one table indexed by the key's enum value.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Entries must stand in the order of the Key enum, since the position is the key: "D" at index 3
// is Key::D. A new key needs its name at the matching place here.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D",  "E",    "F",    "G",     "H",     "I",     "J",     "K",
    "L", "M", "N", "O",  "P",    "Q",    "R",     "S",     "T",     "U",     "V",
    "W", "X", "Y", "Z",  "0",    "1",    "2",     "3",     "4",     "5",     "6",
    "7", "8", "9", "Up", "Down", "Left", "Right", "Space", "Enter", "Escape"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (EqualsIgnoringCase(name, kNames[static_cast<size_t>(i)])) return static_cast<Key>(i);
  }
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  const int i = static_cast<int>(key);
  // Keeps Key::Count, or a number cast to Key from outside the enum, from indexing past the table.
  if (i < 0 || i >= kKeyCount) return "?";
  return kNames[static_cast<size_t>(i)];
}

}  // namespace engine
