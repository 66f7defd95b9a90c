#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "core/MonsterType.h"
#include "engine/scene/Material.h"

namespace engine {
class MeshRenderer;
class SceneObject;
class World;
}  // namespace engine

namespace content {

/// How a monster model is made.
struct MonsterModelSetup {
  ::MonsterType type = ::MonsterType::Poppy;  ///< the kind it shows
  /// The skin it wears at first (one or more colours); a grey one when empty.
  std::vector<engine::Material> skin;
  /// A boss: a golden crown on its head, glowing eyes and a red tint on its marks.
  bool boss = false;
};

/// What `BuildMonsterModel` made, in the model's units.
struct MonsterModel {
  engine::MeshRenderer* body = nullptr;  ///< the part whose materials are the skin
  float width = 0.6f;                    ///< the body's width, for a collider or an agent
  float height = 1.5f;                   ///< the top of the figure (crown left out)
};

/// The model of a monster of `setup.type` below `model`, facing +z and standing on y = 0, made
/// of at most 16 of the simple shapes so a crowd stays cheap to draw: each kind has a shape of
/// its own, read at a glance on a phone (an Alien's big head, black eyes and antennae; a
/// Pumpkin's ribbed head with a stem and a glowing face; a Siren's fish tail, hair and fins;
/// Poppy's long arms and ears; Slender's tall suit, blank head and tentacles; a Cat's ears,
/// slit eyes and raised tail; a Lizard's snout, back spikes and long tail; a Vendigo's skull and
/// antlers; a Spider's eight legs and red eyes; a Demogorgon's head opening like a flower; a
/// Bat's wings and ears; Venom's slanted eyes and teeth; Rainbow's arc of colours). Every part
/// but the eyes and the fixed details follows the body's skin (`SkinFollower` on `model`).
MonsterModel BuildMonsterModel(engine::World& world, engine::SceneObject& model,
                               const MonsterModelSetup& setup);

}  // namespace content
