#pragma once
#include "content/GameContentData.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}
class Cannon;
class GameData;

namespace content {

struct ScreenParts;

/// Fills the base's cannon place (`place`, built by the base) with the cannon: its stand and
/// barrel, the floor spot the hero steps on, the aiming machinery with the dashed arc, the
/// target marker and the marker of the last shot, the reload countdown beside it, the ball, and
/// the shot counter on the screen. The place is hidden behind a lock sign until the base
/// reaches `balance.cannonBaseLevel`, and the cannon starts (raising `Cannon::Unlocked`) when it
/// first shows. Puts the cannon into the hub and tells the progress displays when it is in use.
Cannon& BuildCannon(engine::World& world, GameData& hub, engine::ObjectRef place,
                    const ScreenParts& screen, const GameContentData& data);

}  // namespace content
