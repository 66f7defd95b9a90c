#pragma once
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshRenderer.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

/// A child of `parent` named `name` at local position `at`, drawn as `mesh` of `size` in one
/// material of `color` (named after the part). The builders make every model from these.
engine::MeshRenderer& Part(engine::World& world, engine::SceneObject& parent,
                           const std::string& name, engine::MeshRenderer::Mesh mesh, glm::vec3 at,
                           glm::vec3 size, glm::vec4 color);

}  // namespace content
