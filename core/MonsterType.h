#pragma once
#include <optional>
#include <string_view>

/// The monster kinds. The value names are written into saved keys and values, so they are part
/// of the stored format.
enum class MonsterType {
  None = 0,
  Alien = 1,
  Pumpkin = 2,
  Siren = 3,
  Poppy = 4,
  Slender = 5,
  Cat = 6,
  Lizard = 7,
  Vendigo = 8,
  Spider = 9,
  Demogorgon = 10,
  Bat = 11,
  Venom = 12,
  Rainbow = 13,
};

/// Number of monster types, `None` included.
inline constexpr int kMonsterTypeCount = 14;

/// The saved name of a monster type ("Poppy" and so on); "None" for values out of range.
std::string_view MonsterTypeName(MonsterType type);

/// The monster type with exactly this name, or nothing when the text names none.
std::optional<MonsterType> ParseMonsterType(std::string_view name);
