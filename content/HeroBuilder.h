#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "content/GameContentData.h"
#include "content/SceneParts.h"
#include "core/MonsterData.h"
#include "engine/scene/Ref.h"

namespace engine {
class FloatingJoystick;
class World;
}  // namespace engine
class Player;

class GameData;

namespace content {

/// What the hero is wired to in its scene.
struct HeroSetup {
  glm::vec3 start{0.f};                                ///< where it stands at the start
  const std::vector<MonsterData>* monsters = nullptr;  ///< the table its models take colours from
  engine::Ref<engine::FloatingJoystick> joystick;      ///< the steering control
  HeroStats stats;                                     ///< health, speed and attack recharge
};

/// Builds the hero ("Player", on the player layer) from simple shapes: a capsule collider, a
/// navigation agent, the health bar point, the growth effect, and three models (the default
/// monster, Venom and Rainbow; only the worn one is active), each made by `BuildHeroModel` with
/// its footstep events.
Player& BuildHero(engine::World& world, const HeroSetup& setup);

/// The hero of a scene as both scenes have it: `BuildHero` steered by the screen's joystick, the
/// hub's hero, and the camera rig following it with the hub wired to rig, shaker and joystick.
Player& BuildHeroWithCamera(engine::World& world, GameData& hub, const ScreenParts& screen,
                            HeroSetup setup);

}  // namespace content
