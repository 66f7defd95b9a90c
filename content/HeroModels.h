#pragma once
#include <vector>

#include "core/MonsterData.h"
#include "core/MonsterType.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class PlayerSkin;

namespace content {

/// How a hero model is made.
struct HeroModelSetup {
  ::MonsterType type = ::MonsterType::Poppy;           ///< the monster it shows
  const std::vector<MonsterData>* monsters = nullptr;  ///< the table its first skin comes from
  /// Raise footstep events (the hero stomps on them); a preview model stands still and must not.
  bool footsteps = true;
  /// The body casts a blob shadow on the ground.
  bool shadow = true;
};

/// One model the hero can wear, made of simple shapes below `parent` (created inactive): a
/// `PlayerSkin` with an animator, feet, a stack holder on the back and five weapons. Poppy is a
/// slim, furry figure with long dangling arms, big hands, ears and a wide smile; Venom a bulky
/// one with a big head, slanted white eyes, a grin full of teeth, a tongue, a chest mark and
/// spines on its back; any other monster a plain figure. The skin's first colour dresses the
/// body, head and limbs, its second the marks (belly, ears, feet), its third the details
/// (hands, mouth, tongue), and every part follows the body when the skin changes.
PlayerSkin& BuildHeroModel(engine::World& world, engine::SceneObject& parent,
                           const HeroModelSetup& setup);

}  // namespace content
