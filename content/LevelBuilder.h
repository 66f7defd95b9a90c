#pragma once
#include <memory>

#include "engine/scene/Template.h"

namespace engine {
class Resources;
}

namespace content {

struct GameContentData;
struct LevelData;

/// The template of one level content: a root with a `Level` (its spawn points and sky), the two
/// floor halves and the land around in the environment's colours, and its scenery shapes, the
/// solid ones also obstacles for walkers and pickups. `halfWidth` and `halfDepth` are the
/// floor's.
engine::Template LevelTemplate(const std::string& name, std::shared_ptr<const LevelData> level,
                               float halfWidth, float halfDepth);

/// Makes the six level contents of `data` loadable as "Levels/Level_1" to "Levels/Level_6".
void RegisterLevelResources(engine::Resources& resources,
                            const std::shared_ptr<const GameContentData>& data);

}  // namespace content
