#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"

namespace engine {
class World;
}
class CapsulePlayer;
class GameData;
class LockSpot;

namespace content {

/// What `BuildCapsulePlayer` made.
struct CapsulePlayerBuild {
  engine::Ref<::CapsulePlayer> capsule;  ///< on the capsule's root, inactive until revealed
  engine::Ref<::LockSpot> lock;          ///< the sign that stands there until then
};

/// The giant-mode capsule on the base's place `at`: a round base with a pillar and a violet
/// cap, a see-through glass tube that rises around the hero and sinks into the base again,
/// smoke that rises inside, the countdown above it while it reloads, the point the hero walks
/// to and the camera point of the wider framing, and a trigger on the zone layer that catches
/// a hero standing at its centre. It stays hidden behind a lock sign until the base level
/// reaches `requiredBaseLevel`; revealed, it starts (and raises `CapsulePlayer::Unlocked`) at
/// every start of the game. The hub takes it as its capsule.
CapsulePlayerBuild BuildCapsulePlayer(engine::World& world, GameData& hub, glm::vec3 at,
                                      int requiredBaseLevel);

}  // namespace content
