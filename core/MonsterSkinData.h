#pragma once
#include <string>
#include <vector>

#include "engine/scene/Material.h"

/// One skin of a monster kind, as the monster table describes it.
struct MonsterSkinData {
  /// The skin's name; with the monster kind's name it forms the skin's saved unlock key.
  std::string Name;
  /// Sprite name of the skin's picture on the skin shop's buttons.
  std::string Icon;
  /// Materials of a monster body renderer wearing this skin.
  std::vector<engine::Material> Materials;
  /// Materials of this monster's capsule; the capsule uses element 0.
  std::vector<engine::Material> CapsuleMaterials;
  /// Whether the player may wear the skin; starts from the table and follows the saved keys.
  bool Unlocked = false;
};
