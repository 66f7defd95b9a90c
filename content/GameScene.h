#pragma once

namespace engine {
class World;
}

namespace content {

struct GameContentData;

/// The game scene, wired as the scene editor would: the hub, the level handler, the settings,
/// analytics, pools, haptics, the advert manager, the camera rig and the screen interface.
void BuildGameScene(engine::World& world, const GameContentData& data);

}  // namespace content
