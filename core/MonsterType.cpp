/*
 * Converts monster types to their saved names and back through one table indexed by enum value.
 */
#include "core/MonsterType.h"

#include <array>

namespace {

// The order must match the enum values, since the cast value is the index: entry 12 is "Venom".
constexpr std::array<std::string_view, kMonsterTypeCount> kNames = {
    "None",   "Alien", "Pumpkin", "Siren",      "Poppy", "Slender", "Cat",
    "Lizard", "Vendigo", "Spider", "Demogorgon", "Bat",   "Venom",   "Rainbow"};

}  // namespace

std::string_view MonsterTypeName(MonsterType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kMonsterTypeCount ? kNames[static_cast<size_t>(i)] : kNames[0];
}

std::optional<MonsterType> ParseMonsterType(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<MonsterType>(i);
  }
  return std::nullopt;
}
