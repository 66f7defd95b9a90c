#pragma once
#include <memory>

#include "engine/scene/Template.h"

namespace engine {
class Resources;
}

namespace content {

struct GameContentData;
struct LevelData;

/// How far the land reaches beyond the far end of the floor (`halfDepth` from the middle line);
/// past it the level's sky shows at the top of the screen, over the horizon the land makes.
inline constexpr float kLandBeyondFloor = 10.f;
/// How far the land reaches behind the near end of the floor, always out of the camera's view.
inline constexpr float kLandBehindFloor = 42.f;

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
