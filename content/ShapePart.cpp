/*
 * Makes figures out of simple meshes, each on its own child object with a local position and
 * scale. The figure's body is placed first, the head's height follows from its top, and the eyes
 * follow from the head.
 */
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

FigureBody BuildFigureBody(engine::World& world, engine::SceneObject& model,
                           const FigureShape& shape, const std::vector<engine::Material>& skin,
                           glm::vec4 accent) {
  using Mesh = engine::MeshRenderer::Mesh;
  const float w = shape.width;
  const float h = shape.height;
  const glm::vec4 first = skin.empty() ? glm::vec4(1.f) : skin[0].color;
  // The capsule is two units high before scaling: half the body height puts it on the floor.
  FigureBody parts;
  // With the default shape the centre is at 0.6 and the half height 0.5, so the body spans 0.1 to
  // 1.1.
  parts.body = &Part(world, model, "Body", Mesh::Capsule, {0.f, h / 2.f + shape.lift, 0.f},
                     {w, h / 2.f, w * 0.85f}, first);
  // The whole skin replaces the single material, so its second colour can be read from the body
  // too.
  parts.body->materials = skin;
  parts.body->castShadow = true;
  // By default 1 + 0.1 + 0.5 * 0.35 = 1.275; the head's underside, at 1.025, sinks into the body
  // and leaves no gap.
  parts.headY = h + shape.lift + shape.headSize * shape.headRaise;
  Part(world, model, "Head", Mesh::Sphere, {0.f, parts.headY, 0.f}, glm::vec3(shape.headSize),
       accent);
  for (float side : {-1.f, 1.f}) {
    Part(world, model, side < 0.f ? "EyeLeft" : "EyeRight", Mesh::Sphere,
         {side * shape.headSize * 0.2f, parts.headY + shape.eyeRaise, shape.headSize * 0.42f},
         glm::vec3(shape.eyeSize), {0.98f, 0.98f, 0.95f, 1.f});
  }
  return parts;
}

}  // namespace content
