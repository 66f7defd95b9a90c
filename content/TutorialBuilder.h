#pragma once
#include <glm/vec3.hpp>

namespace engine {
class World;
}
class TutorialGameplay;

namespace content {

struct BaseParts;
struct ScreenParts;

/// The tutorial's object, empty until `WireTutorial` fills it. The game scene makes it before
/// the base: the first capsule's spot restores itself as bought when it is created, and the
/// tutorial must already listen then to reveal the area upgrade for a player who bought it in an
/// earlier run.
TutorialGameplay& CreateTutorial(engine::World& world);

/// Gives the tutorial its arrows and what they point at: the target arrow (a bobbing arrow
/// pointing down), the direction arrow (a flat arrow on the floor beside the hero, at
/// `heroStart`), an on-screen pointer under `screen`'s canvas, the starting money pile (left
/// for the tutorial to lay out), both capsules' purchase spots, the area upgrade put into a
/// container that stays hidden until the first capsule is bought, the first capsule's upgrade,
/// the start place and the places of the cannon and the giant-mode capsule.
void WireTutorial(engine::World& world, TutorialGameplay& tutorial, const BaseParts& base,
                  const ScreenParts& screen, glm::vec3 heroStart);

}  // namespace content
