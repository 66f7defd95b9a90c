#include "content/SpotBuilder.h"

#include <utility>

#include "base/PlacePurchase.h"
#include "base/PlaceUpgrade.h"
#include "content/GameLayers.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

constexpr float kPatchSize = 1.6f;
constexpr float kTriggerHeight = 1.f;
constexpr float kGatherHeight = 1.2f;
// Texts lie just above the patch so that the floor does not cover them.
constexpr float kTextHeight = 0.03f;
const glm::vec4 kTextColor{0.12f, 0.1f, 0.08f, 1.f};
// The currency sign: the colours of the pickups, beside the price.
constexpr float kSignOffset = 0.55f;
const glm::vec4 kMoneySign{0.30f, 0.78f, 0.32f, 1.f};
const glm::vec4 kBadgeSign{0.45f, 0.38f, 0.95f, 1.f};
// The icon of what a spot sells stands at the patch's far edge, behind the texts as the camera
// sees them, so it covers none of them.
constexpr float kIconDepth = 0.62f;
const glm::vec4 kIconMetal{0.62f, 0.66f, 0.72f, 1.f};
const glm::vec4 kIconArrow{1.f, 0.97f, 0.85f, 1.f};

// A text lying flat on the patch at `at` (local), its top towards +z: turned a quarter about x,
// its reading side faces up and the camera behind the hero reads it upright.
engine::Text& FlatText(engine::World& world, engine::SceneObject& spot, const char* name,
                       glm::vec3 at, float size) {
  engine::SceneObject& o = world.CreateObject(name, &spot.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  auto& text = o.AddComponent<engine::Text>();
  text.fontSize = size;
  text.color = kTextColor;
  text.bold = true;
  return text;
}

// The parts every spot has; the component is added by the caller before its creation hooks.
engine::SceneObject& Patch(engine::World& world, const SpotSetup& setup) {
  engine::SceneObject& o = world.CreateObject(setup.objectName);
  o.SetLayer(GameLayers::Zone);
  o.GetTransform().SetPosition(setup.at);
  auto& trigger = o.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {kPatchSize, kTriggerHeight, kPatchSize};
  trigger.center = {0.f, kTriggerHeight / 2.f, 0.f};
  auto& look = o.AddComponent<engine::MeshRenderer>();
  look.mesh = engine::MeshRenderer::Mesh::Box;
  look.scale = {kPatchSize, 0.02f, kPatchSize};
  look.offset = {0.f, 0.01f, 0.f};
  look.materials = {engine::Material{setup.objectName, setup.color}};
  return o;
}

// A small bill or badge lying left of the price, so that the spot shows which currency it takes.
void CurrencySign(engine::World& world, engine::SceneObject& spot, ItemType currency,
                  glm::vec3 priceAt) {
  const bool money = currency == ItemType::Money;
  engine::SceneObject& o =
      world.CreateObject(money ? "PriceIconMoney" : "PriceIconBadgeDNA", &spot.GetTransform());
  o.GetTransform().SetLocalPosition(priceAt + glm::vec3(-kSignOffset, 0.f, 0.f));
  auto& look = o.AddComponent<engine::MeshRenderer>();
  look.mesh = money ? engine::MeshRenderer::Mesh::Box : engine::MeshRenderer::Mesh::Cylinder;
  look.scale = money ? glm::vec3(0.3f, 0.03f, 0.18f) : glm::vec3(0.26f, 0.03f, 0.26f);
  look.materials = {engine::Material{o.Name(), money ? kMoneySign : kBadgeSign}};
}

engine::SceneObject& IconPart(engine::World& world, engine::SceneObject& icon, const char* name,
                              engine::MeshRenderer::Mesh mesh, glm::vec3 at, glm::vec3 size,
                              glm::vec4 color) {
  engine::SceneObject& o = world.CreateObject(name, &icon.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  auto& look = o.AddComponent<engine::MeshRenderer>();
  look.mesh = mesh;
  look.scale = size;
  look.materials = {engine::Material{name, color}};
  return o;
}

// A capsule in its glass on a metal foot, a little monster of `color` inside, centred at `x`:
// the capsule the spot sells, made small.
void CapsuleIcon(engine::World& world, engine::SceneObject& icon, float x, glm::vec4 color) {
  using Mesh = engine::MeshRenderer::Mesh;
  IconPart(world, icon, "IconFoot", Mesh::Cylinder, {x, 0.07f, 0.f}, {0.56f, 0.14f, 0.56f},
           kIconMetal);
  IconPart(world, icon, "IconMonster", Mesh::Capsule, {x, 0.36f, 0.f}, {0.26f, 0.15f, 0.26f},
           color);
  IconPart(world, icon, "IconGlass", Mesh::Capsule, {x, 0.42f, 0.f}, {0.44f, 0.24f, 0.44f},
           {0.75f, 0.92f, 1.f, 0.35f});
  IconPart(world, icon, "IconCap", Mesh::Cylinder, {x, 0.74f, 0.f}, {0.46f, 0.08f, 0.46f},
           kIconMetal);
}

// An arrow pointing up, its foot on the patch at `x`: the sign of every upgrade.
void ArrowIcon(engine::World& world, engine::SceneObject& icon, float x) {
  using Mesh = engine::MeshRenderer::Mesh;
  IconPart(world, icon, "IconArrowShaft", Mesh::Box, {x, 0.2f, 0.f}, {0.14f, 0.4f, 0.14f},
           kIconArrow);
  IconPart(world, icon, "IconArrowHead", Mesh::Cone, {x, 0.52f, 0.f}, {0.36f, 0.26f, 0.36f},
           kIconArrow);
}

void BuildIcon(engine::World& world, engine::SceneObject& spot, const SpotSetup& setup) {
  using Mesh = engine::MeshRenderer::Mesh;
  if (setup.icon == SpotIcon::None) return;
  engine::SceneObject& icon = world.CreateObject("SpotIcon", &spot.GetTransform());
  icon.GetTransform().SetLocalPosition({0.f, 0.f, kIconDepth});
  switch (setup.icon) {
    case SpotIcon::None:
      break;
    case SpotIcon::Capsule:
      CapsuleIcon(world, icon, 0.f, setup.iconColor);
      break;
    case SpotIcon::CapsuleUpgrade:
      CapsuleIcon(world, icon, -0.2f, setup.iconColor);
      ArrowIcon(world, icon, 0.3f);
      break;
    case SpotIcon::BaseUpgrade:
      IconPart(world, icon, "IconHouse", Mesh::Box, {-0.2f, 0.18f, 0.f}, {0.42f, 0.36f, 0.36f},
               setup.iconColor);
      // A gable roof: a square bar along the house turned on its edge, its lower half inside
      // the walls, so the camera sees the gable's triangle.
      IconPart(world, icon, "IconRoof", Mesh::Box, {-0.2f, 0.36f, 0.f}, {0.32f, 0.32f, 0.42f},
               {0.8f, 0.3f, 0.22f, 1.f})
          .GetTransform()
          .SetLocalEulerAngles({0.f, 0.f, 45.f});
      IconPart(world, icon, "IconDoor", Mesh::Box, {-0.2f, 0.1f, -0.18f}, {0.12f, 0.2f, 0.02f},
               {0.35f, 0.22f, 0.12f, 1.f});
      ArrowIcon(world, icon, 0.3f);
      break;
    case SpotIcon::AreaUpgrade:
      for (float x : {-0.42f, -0.08f})
        IconPart(world, icon, "IconPad", Mesh::Cylinder, {x, 0.02f, 0.f}, {0.3f, 0.04f, 0.3f},
                 {0.9f, 0.94f, 0.98f, 1.f});
      IconPart(world, icon, "IconMonster", Mesh::Capsule, {-0.42f, 0.2f, 0.f}, {0.18f, 0.1f, 0.18f},
               setup.iconColor);
      ArrowIcon(world, icon, 0.3f);
      break;
  }
}

void Wire(engine::World& world, engine::SceneObject& o, PlacePurchase& spot, const SpotSetup& setup,
          glm::vec3 priceAt) {
  spot._name = setup.saveName;
  spot._consumableType = setup.currency;
  spot._cost = setup.cost;
  spot._objectSaled = setup.sold;
  engine::SceneObject& target = world.CreateObject("ConsumableTarget", &o.GetTransform());
  target.GetTransform().SetLocalPosition({0.f, kGatherHeight, 0.f});
  spot._consumableTarget = &target;
  engine::Text& price = FlatText(world, o, "Price", priceAt, 56.f);
  spot._costDisplay = &price;
  spot._priceSpot = &price.Object();
  CurrencySign(world, o, setup.currency, priceAt);
  BuildIcon(world, o, setup);
}

}  // namespace

PlacePurchase& BuildPurchaseSpot(engine::World& world, const SpotSetup& setup) {
  engine::SceneObject& o = Patch(world, setup);
  auto& spot = o.AddComponent<PlacePurchase>();
  Wire(world, o, spot, setup, {0.f, kTextHeight, 0.f});
  return spot;
}

bool CheckUpgradeCosts(const SpotSetup& setup, const std::vector<int>& costs, std::string& error) {
  const std::string spot = "the upgrade spot \"" + setup.saveName + "\"";
  if (costs.empty()) {
    error = spot + " has no prices; every level needs one of at least 1 item";
    return false;
  }
  // Entry 0 prices level 0, which a spot never has; a single entry serves for every level.
  for (size_t i = costs.size() == 1 ? 0 : 1; i < costs.size(); ++i) {
    if (costs[i] > 0) continue;
    const std::string step = costs.size() == 1 ? "every level" : "level " + std::to_string(i + 1);
    error = spot + " prices " + step + " at " + std::to_string(costs[i]) +
            "; every level needs a price of at least 1 item";
    return false;
  }
  return true;
}

PlaceUpgrade* BuildUpgradeSpot(engine::World& world, const SpotSetup& setup, std::vector<int> costs,
                               std::string nameDisplay) {
  // A level priced at nothing would be bought again on every frame: refused before any object
  // of the spot exists.
  std::string error;
  if (!CheckUpgradeCosts(setup, costs, error)) {
    engine::Log::Error("[SpotBuilder]: " + error + "; the spot is not built");
    return nullptr;
  }
  engine::SceneObject& o = Patch(world, setup);
  auto& spot = o.AddComponent<PlaceUpgrade>();
  Wire(world, o, spot, setup, {0.f, kTextHeight, -0.3f});
  spot._upgradesCost = std::move(costs);
  spot._nameDisplay = std::move(nameDisplay);
  spot._levelDisplay = &FlatText(world, o, "Level", {0.f, kTextHeight, 0.35f}, 32.f);
  return &spot;
}

}  // namespace content
