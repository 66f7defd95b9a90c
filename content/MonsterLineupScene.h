#pragma once

namespace engine {
class World;
}

namespace content {

struct GameContentData;

/// The name of the scene that stands every figure of the game in rows for a picture
/// (`--scene MonsterLineup`).
inline constexpr const char* kMonsterLineupScene = "MonsterLineup";

/// Every monster kind of the monster table in its first skin, in table order (back rows), the
/// enemy kinds of the waves in their first skin with their bosses (front row), and the hero's
/// models, on a plain floor facing a fixed camera. Only models: nothing moves or fights.
void BuildMonsterLineupScene(engine::World& world, const GameContentData& data);

}  // namespace content
