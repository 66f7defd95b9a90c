#pragma once

namespace engine {
class World;
}

namespace content {

struct GameContentData;

/// The game scene, wired as the scene editor would: the managers, the wave handler, the base
/// (floor, zones, spots, monster area, capsules, start place, start money, the marked places),
/// the hero, the camera rig and the screen interface. The level handler loads the level content
/// ("Levels/Level_n") and its wave when the scene starts.
void BuildGameScene(engine::World& world, const GameContentData& data);

}  // namespace content
