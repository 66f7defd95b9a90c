#include "content/PickupTemplates.h"

#include <string>

#include "content/GameLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "units/Item.h"
#include "units/MoneyView.h"
#include "units/UnitInventory.h"

namespace content {
namespace {

// A pickup is as thick as one step of the carried pile, so the pile on the hero's back reads as
// a neat column of bills and badges rather than a clump of pieces sunk into one another.
struct PickupLook {
  const char* name;
  ItemType type;
  engine::MeshRenderer::Mesh mesh;
  glm::vec3 size;
  glm::vec4 color;
  glm::vec4 trail;
};

engine::Template Pickup(PickupLook look) {
  return engine::Template(look.name, [look](engine::World& world) -> engine::SceneObject& {
    engine::SceneObject& o = world.CreateObject(look.name);
    o.SetLayer(GameLayers::Collectable);
    o.AddComponent<Item>()._type = look.type;
    Collectable& pickup = look.type == ItemType::Money
                              ? static_cast<Collectable&>(o.AddComponent<MoneyView>())
                              : o.AddComponent<Collectable>();
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.size = look.size;
    auto& body = o.AddComponent<engine::RigidBody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    body.SetBounciness(0.2f);
    auto& mesh = o.AddComponent<engine::MeshRenderer>();
    mesh.mesh = look.mesh;
    mesh.scale = look.size;
    mesh.materials = {engine::Material{std::string(look.name), look.color}};
    mesh.castShadow = true;
    auto& trail = o.AddComponent<engine::TrailRenderer>(24);
    trail.time = 0.3f;
    trail.width = 0.08f;
    trail.color = look.trail;
    // The pickup switches its trail on while it is thrown and off once it can be taken.
    trail.SetEnabled(false);
    pickup._trailRenderer = &trail;
    pickup._rigidbody = &body;
    pickup._collider = &box;
    return o;
  });
}

}  // namespace

engine::Template MoneyPickupTemplate() {
  return Pickup({"Money",
                 ItemType::Money,
                 engine::MeshRenderer::Mesh::Box,
                 {0.34f, UnitInventory::kOffset, 0.2f},
                 {0.30f, 0.78f, 0.32f, 1.f},
                 {0.6f, 1.f, 0.6f, 0.8f}});
}

engine::Template BadgeDNAPickupTemplate() {
  return Pickup({"BadgeDNA",
                 ItemType::BadgeDNA,
                 engine::MeshRenderer::Mesh::Cylinder,
                 {0.3f, UnitInventory::kOffset, 0.3f},
                 {0.45f, 0.38f, 0.95f, 1.f},
                 {0.7f, 0.6f, 1.f, 0.8f}});
}

}  // namespace content
