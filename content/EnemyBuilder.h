#pragma once
#include "content/GameContentData.h"
#include "engine/scene/Template.h"

namespace engine {
class World;
}
class EnemiesHandler;

namespace content {

/// The template of an enemy of one kind: the kind's model (`BuildMonsterModel`) in its first
/// skin, on the enemy layer, hunting the hero and the monsters, with `stats` as its unit
/// values. A boss is half as big again, crowned and tinted, and carries `IsBoss`.
engine::Template EnemyTemplate(const EnemyKindData& kind, const EnemyStats& stats, bool boss);

/// Builds the wave handler ("EnemiesHandler") with the enemy kinds of `data` (their skins and
/// templates), the wave table and the boss's money drops. The level contents hand it their spawn
/// points.
EnemiesHandler& BuildWaveHandler(engine::World& world, const GameContentData& data);

}  // namespace content
