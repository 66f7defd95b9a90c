#pragma once
#include <string>
#include <vector>

#include "core/MonsterData.h"

namespace content {

/// Reads the monster table from the JSON file at `path` into `out`:
///
///     {"monsters": [{"type": "Poppy", "silhouetteIcon": "poppy_silhouette",
///                    "skins": [{"name": "Classic", "icon": "poppy_classic",
///                               "colors": [[r, g, b], ...], "capsuleColors": [[r, g, b, a]],
///                               "unlocked": false}]}]}
///
/// Each colour becomes one material (alpha 1 when left out); "unlocked" is optional. On any
/// fault returns false, leaves `out` unchanged and puts into `error` the file, the key (for
/// example `monsters[3].skins[1].colors[0]`) and the problem. Never throws.
bool LoadMonsterTable(const std::string& path, std::vector<MonsterData>& out, std::string& error);

/// The path of the game's monster table in the content folder.
std::string MonsterTablePath();

}  // namespace content
