#pragma once

namespace engine {
class World;
}
class GameData;

namespace content {

struct GameContentData;

/// Which of the scene-wide managers a scene holds beyond the hub, the pools and haptics.
struct ManagerSetup {
  /// A dead hero leads to the lose screen (otherwise it comes back at its start).
  bool showLoseScreen = true;
  /// The level handler, which sets up each level's content and wave, and the fight flow.
  bool levels = true;
  /// Analytics and the advert manager.
  bool services = true;
};

/// Builds the scene-wide managers under "Managers" as every scene uses them: the hub with the
/// monster table, the scales and weapon unlocks of the balance data, the pickup layer, the lost
/// loot marker and the developer wipe key; the pools; haptics; and, as `setup` says, the
/// settings, the level handler, analytics and the advert manager. Returns the hub.
GameData& BuildManagers(engine::World& world, const GameContentData& data,
                        const ManagerSetup& setup);

}  // namespace content
