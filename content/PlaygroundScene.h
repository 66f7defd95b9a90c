#pragma once
#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace content {

struct GameContentData;

/// A small test floor for the hero: the base side and the enemy side of a floor with a few
/// rocks, an enemy patrolling its side, the camera rig following the hero, the screen with the
/// joystick, the managers the hero needs, the hero itself, heaps of money and DNA badges thrown
/// down at the start, the base's upgrade spot (money), a spot selling a capsule (DNA badges),
/// and a capsule at work from the start filling a small monster yard.
struct PlaygroundScene {
  /// Where the hero starts.
  static constexpr glm::vec3 kHeroStart{0.f, 0.f, -8.f};
  /// Where the enemy side's enemy patrols.
  static constexpr glm::vec3 kEnemyStart{0.f, 0.f, 8.5f};
  /// Where the base's upgrade spot lies.
  static constexpr glm::vec3 kBaseUpgradeAt{-5.f, 0.f, -10.f};
  /// Where the spot that sells a capsule lies.
  static constexpr glm::vec3 kCapsuleSpotAt{3.f, 0.f, -10.5f};
  /// Where the capsule that works from the start stands.
  static constexpr glm::vec3 kWorkingCapsuleAt{-2.6f, 0.f, -4.6f};
  /// Half the floor's width (x) and depth (z); the base side is z < 0.
  static constexpr float kHalfWidth = 8.f;
  /// Half the floor's depth.
  static constexpr float kHalfDepth = 12.f;

  /// Builds the scene into `world`.
  static void Build(engine::World& world, const GameContentData& data);
};

}  // namespace content
