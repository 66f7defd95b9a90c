#pragma once
#include <vector>

#include "core/MonsterData.h"
#include "engine/scene/Component.h"

/// A scene-side holder of a monster table. Nothing reads it; the hub's own table is the one the
/// game uses.
class MonsterDataContainer : public engine::Component {
 public:
  /// The records held.
  std::vector<MonsterData> MonsterDatas;
};
