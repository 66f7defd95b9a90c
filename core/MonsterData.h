#pragma once
#include <string>
#include <vector>

#include "core/MonsterSkinData.h"
#include "core/MonsterType.h"
#include "engine/scene/Template.h"

/// One record of the monster table: a monster kind, the allied monster it produces and its
/// skins.
struct MonsterData {
  /// The kind by which the record is found.
  ::MonsterType MonsterType = ::MonsterType::None;
  /// The allied monster that a capsule of this kind produces (may be empty).
  engine::Template MonsterPrefab;
  /// The skins; the index in this array is the skin index used everywhere.
  std::vector<MonsterSkinData> MonsterSkinDatas;
  /// Sprite name of the silhouette the skin shop shows beside skin icons.
  std::string SilhouetteIcon;
};
