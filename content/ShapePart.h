#pragma once
#include <string>
#include <vector>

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

/// The proportions of a figure's body: a standing capsule with a head and two eyes on it.
struct FigureShape {
  float width = 0.6f;       ///< the body's width
  float height = 1.f;       ///< the body's height
  float headSize = 0.5f;    ///< the head's diameter
  float lift = 0.1f;        ///< how far the body floats above the floor
  float headRaise = 0.35f;  ///< how far the head's centre sits above the body, in head sizes
  float eyeSize = 0.1f;     ///< each eye's diameter
  float eyeRaise = 0.05f;   ///< how far the eyes sit above the head's centre
};

/// What `BuildFigureBody` made.
struct FigureBody {
  engine::MeshRenderer* body = nullptr;  ///< the body, drawn in the skin's materials
  float headY = 0.f;                     ///< the height of the head's centre
};

/// The body of a hero or a monster below `model`: the body capsule in `skin` (its first colour),
/// the head in `accent` and two white eyes facing +z.
FigureBody BuildFigureBody(engine::World& world, engine::SceneObject& model,
                           const FigureShape& shape, const std::vector<engine::Material>& skin,
                           glm::vec4 accent);

}  // namespace content
