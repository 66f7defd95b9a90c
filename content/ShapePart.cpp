#include "content/ShapePart.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace content {

engine::MeshRenderer& Part(engine::World& world, engine::SceneObject& parent,
                           const std::string& name, engine::MeshRenderer::Mesh mesh, glm::vec3 at,
                           glm::vec3 size, glm::vec4 color) {
  engine::SceneObject& o = world.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.scale = size;
  renderer.materials = {engine::Material{name, color}};
  return renderer;
}

}  // namespace content
