#pragma once
#include <vector>

#include "core/MonsterData.h"

namespace content {

/// Everything read from the data files that the scene builders use.
struct GameContentData {
  std::vector<MonsterData> monsters;  ///< the monster table
};

}  // namespace content
