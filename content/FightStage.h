#pragma once
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace content {

/// How big a staged fight is.
struct FightSize {
  int enemies;   ///< ordinary enemies, plus one boss
  int monsters;  ///< allied monsters
  int pickups;   ///< on the floor
};

/// The heaviest fight frame of the game: 60 enemies and a boss, 40 monsters, 400 items on the
/// hero's back and 300 pickups on the floor.
inline constexpr FightSize kHeaviestFight{60, 40, 300};

/// The name a front end's scene choice gives to the heaviest fight (`--scene`, `?scene=`).
inline constexpr const char* kHeaviestFightScene = "FightBench";

/// The heaviest fight ten times as big (the stack stays full at its capacity), on a floor
/// widened to keep the same crowding: how the game's cost grows with what it holds.
inline constexpr FightSize kTenTimesFight{600, 400, 3000};

/// The name a front end's scene choice gives to the ten-times fight.
inline constexpr const char* kTenTimesFightScene = "FightBenchTenTimes";

/// The staged fight a scene choice names (`kHeaviestFightScene` or `kTenTimesFightScene`), or
/// null for any other scene.
const FightSize* StagedFightNamed(std::string_view scene);

/// Loads the game scene on a runtime whose content is registered, and stages a fight of `size`
/// in it: a big wave of the current level's enemy kinds spread on a grid over the enemy side,
/// allied monsters made from the hub's templates standing among them, the hero carrying a full
/// stack and pickups lying on the base side; nobody can die, and the fight has been started with
/// the start button's own call. Runs the frames the set-up needs (at 1/60 s). On failure sets
/// `error` and returns false.
bool StageFight(engine::Runtime& runtime, const FightSize& size, std::string& error);

}  // namespace content
