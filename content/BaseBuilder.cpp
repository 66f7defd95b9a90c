#include "content/BaseBuilder.h"

#include <string>

#include "base/PlacePurchase.h"
#include "base/PlaceUpgrade.h"
#include "combat/AreaCollider.h"
#include "content/GameLayers.h"
#include "content/PickupPiles.h"
#include "content/ShapePart.h"
#include "content/SpotBuilder.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/nav/NavArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

const glm::vec4 kBaseUpgradeColor{0.95f, 0.8f, 0.25f, 1.f};
const glm::vec4 kAreaUpgradeColor{0.35f, 0.8f, 0.55f, 1.f};
const glm::vec4 kCapsuleSpotColor{0.4f, 0.75f, 0.95f, 1.f};
const glm::vec4 kCapsuleUpgradeColor{0.6f, 0.45f, 0.95f, 1.f};
const glm::vec4 kLockColor{0.45f, 0.45f, 0.5f, 1.f};

// A text lying flat on the floor, readable from the camera's side.
engine::Text& FlatText(engine::World& world, engine::SceneObject& parent, const char* name,
                       glm::vec3 at, float size, const std::string& text) {
  engine::SceneObject& o = world.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  auto& label = o.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = {0.12f, 0.1f, 0.08f, 1.f};
  label.bold = true;
  return label;
}

// A lock sign: a grey slab with a padlock, and a hint lying in front of it.
engine::SceneObject& LockSign(engine::World& world, const std::string& name, glm::vec3 at,
                              engine::Transform* parent) {
  engine::SceneObject& o = world.CreateObject(name, parent);
  o.GetTransform().SetPosition(at);
  Part(world, o, "Slab", Mesh::Box, {0.f, 0.01f, 0.f}, {1.4f, 0.02f, 1.4f}, kLockColor);
  Part(world, o, "Body", Mesh::Box, {0.f, 0.35f, 0.f}, {0.45f, 0.4f, 0.2f},
       {0.95f, 0.75f, 0.2f, 1.f})
      .castShadow = true;
  Part(world, o, "Shackle", Mesh::Cylinder, {0.f, 0.62f, 0.f}, {0.3f, 0.08f, 0.3f},
       {0.7f, 0.7f, 0.72f, 1.f})
      .GetTransform()
      .SetLocalEulerAngles({90.f, 0.f, 0.f});
  FlatText(world, o, "Hint", {0.f, 0.03f, -0.55f}, 28.f, "");
  return o;
}

SpotSetup Spot(const std::string& name, glm::vec3 at, ItemType currency, glm::vec4 color) {
  SpotSetup setup;
  setup.objectName = name;
  setup.saveName = name;
  setup.at = at;
  setup.currency = currency;
  setup.color = color;
  return setup;
}

// Upgrade spots take entry L as the price of the step from level L; entry 0 is never asked.
std::vector<int> UpgradeCosts(const SpotPrices& prices) {
  std::vector<int> costs{0};
  costs.insert(costs.end(), prices.costs.begin(), prices.costs.end());
  return costs;
}

// The capsule stand: a base, a coloured core and a see-through glass, with the point where new
// monsters appear.
engine::SceneObject& CapsuleStand(engine::World& world, const CapsuleData& capsule,
                                  const std::string& name, engine::ObjectRef& spawnPoint) {
  engine::SceneObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(capsule.at);
  Part(world, o, "Base", Mesh::Cylinder, {0.f, 0.15f, 0.f}, {1.5f, 0.3f, 1.5f},
       {0.35f, 0.38f, 0.45f, 1.f})
      .castShadow = true;
  Part(world, o, "Core", Mesh::Cylinder, {0.f, 0.35f, 0.f}, {1.1f, 0.1f, 1.1f},
       {0.3f, 0.9f, 0.6f, 1.f});
  Part(world, o, "Glass", Mesh::Capsule, {0.f, 1.2f, 0.f}, {1.1f, 0.6f, 1.1f},
       {0.7f, 0.9f, 1.f, 0.35f});
  Part(world, o, "Top", Mesh::Cylinder, {0.f, 2.05f, 0.f}, {1.2f, 0.15f, 1.2f},
       {0.35f, 0.38f, 0.45f, 1.f});
  engine::SceneObject& spawn = world.CreateObject("SpawnPos", &o.GetTransform());
  spawn.GetTransform().SetLocalPosition({0.f, 0.4f, 0.f});
  spawnPoint = &spawn;
  return o;
}

}  // namespace

void BuildBaseFloor(engine::World& world, const BaseData& base) {
  engine::Runtime::Current().GetPhysics().SetFloorHeight(0.f, GameLayers::Ground);
  engine::SceneObject& floor = world.CreateObject("Floor");
  floor.SetLayer(GameLayers::Ground);
  floor.AddComponent<engine::NavArea>().size = {2.f * base.halfWidth, 2.f * base.halfDepth};
  const float w = 2.f * base.halfWidth;
  const float d = 2.f * base.halfDepth;
  // Plain ground under the level contents, so the floor never shows the sky through it.
  Part(world, floor, "Surroundings", Mesh::Box, {0.f, -0.3f, 0.f}, {6.f * w, 0.1f, 4.f * d},
       {0.33f, 0.4f, 0.3f, 1.f});
  Part(world, floor, "FloorMiddleLine", Mesh::Box, {0.f, 0.005f, 0.f}, {w, 0.01f, 0.16f},
       {0.93f, 0.9f, 0.78f, 1.f});
}

void BuildFloorZones(engine::World& world, GameData& hub, const BaseData& base) {
  for (bool enemySide : {false, true}) {
    const ZoneData& zone = enemySide ? base.enemySide : base.baseSide;
    engine::SceneObject& o = world.CreateObject(enemySide ? "EnemyArea" : "PlayerArea");
    o.SetLayer(GameLayers::Zone);
    o.GetTransform().SetPosition(zone.center);
    auto& trigger = o.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = zone.size;
    auto& area = o.AddComponent<AreaCollider>();
    area._enemiesArea = enemySide;
    (enemySide ? hub.EnemyAreaCollider : hub.PlayerAreaCollider) = &area;
  }
}

PlaceUpgrade* BuildBaseUpgrade(engine::World& world, const BaseData& base,
                               const BalanceData& balance) {
  return BuildUpgradeSpot(
      world, Spot("BaseUpgrade", base.baseUpgrade, balance.baseUpgrade.currency, kBaseUpgradeColor),
      UpgradeCosts(balance.baseUpgrade), "Base ");
}

MonsterAreaParts BuildMonsterArea(engine::World& world, const MonsterAreaData& area,
                                  const BalanceData& balance) {
  MonsterAreaParts parts;
  engine::SceneObject& root = world.CreateObject("MonsterArea");
  for (size_t i = 0; i < area.points.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    engine::SceneObject& point = world.CreateObject("MonsterPoint_" + n, &root.GetTransform());
    point.GetTransform().SetPosition(area.points[i]);
    Part(world, point, "Pad", Mesh::Cylinder, {0.f, 0.01f, 0.f}, {1.1f, 0.02f, 1.1f},
         {0.85f, 0.9f, 0.95f, 0.6f});
    point.SetActive(false);
    parts.points.emplace_back(&point);
    engine::SceneObject& lock =
        LockSign(world, "MonsterPointLock_" + n, area.points[i], &root.GetTransform());
    lock.GetTransform().SetLocalScale(glm::vec3(0.7f));
    lock.SetActive(false);
    parts.pointLocks.emplace_back(&lock);
  }
  parts.capacityUpgrade =
      BuildUpgradeSpot(world,
                       Spot("MonsterAreaUpgrade", area.capacityUpgrade,
                            balance.monsterAreaUpgrade.currency, kAreaUpgradeColor),
                       UpgradeCosts(balance.monsterAreaUpgrade), "Area ");
  return parts;
}

std::vector<CapsuleParts> BuildCapsules(engine::World& world, const BaseData& base,
                                        const BalanceData& balance) {
  std::vector<CapsuleParts> all;
  for (size_t i = 0; i < base.capsules.size() && i < balance.capsules.size(); ++i) {
    const CapsuleData& capsule = base.capsules[i];
    const CapsulePrices& prices = balance.capsules[i];
    const std::string kind(MonsterTypeName(capsule.type));
    CapsuleParts parts;
    parts.type = capsule.type;
    engine::SceneObject& stand = CapsuleStand(world, capsule, "Capsule" + kind, parts.spawnPoint);
    parts.capsule = &stand;

    // The upgrade spot and its lock belong to the stand: they appear once it is bought.
    // The loaded prices were checked, so the spot is always built.
    PlaceUpgrade* upgrade = BuildUpgradeSpot(world,
                                             Spot("Capsule" + kind + "Upgrade", capsule.upgradeSpot,
                                                  prices.upgrade.currency, kCapsuleUpgradeColor),
                                             UpgradeCosts(prices.upgrade), kind + " ");
    if (upgrade) upgrade->GetTransform().SetParent(&stand.GetTransform());
    parts.upgradeSpot = upgrade;
    engine::SceneObject& upgradeLock =
        LockSign(world, "Capsule" + kind + "UpgradeLock", capsule.lock, &stand.GetTransform());
    upgradeLock.SetActive(false);
    parts.upgradeLock = &upgradeLock;

    SpotSetup sale = Spot("Capsule" + kind + "Spot", capsule.purchaseSpot, prices.purchase.currency,
                          kCapsuleSpotColor);
    sale.saveName = "Capsule" + kind;
    sale.cost = prices.purchase.costs.front();
    sale.sold = &stand;
    PlacePurchase& spot = BuildPurchaseSpot(world, sale);
    parts.purchaseSpot = &spot;
    // Capsules after the first are for sale only from a base level on; until then a locked
    // sign stands in place of the spot.
    if (i > 0) {
      engine::SceneObject& locked =
          LockSign(world, "Capsule" + kind + "Locked", capsule.purchaseSpot, nullptr);
      parts.lockedSpot = &locked;
      spot.Object().SetActive(false);
    }
    stand.SetActive(false);
    all.push_back(std::move(parts));
  }
  return all;
}

engine::ObjectRef BuildStartPlace(engine::World& world, glm::vec3 at) {
  engine::SceneObject& o = world.CreateObject("StartPlace");
  o.SetLayer(GameLayers::Zone);
  o.GetTransform().SetPosition(at);
  auto& trigger = o.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {2.2f, 1.f, 1.6f};
  trigger.center = {0.f, 0.5f, 0.f};
  Part(world, o, "Patch", Mesh::Box, {0.f, 0.01f, 0.f}, {2.2f, 0.02f, 1.6f},
       {0.95f, 0.35f, 0.3f, 1.f});
  FlatText(world, o, "Label", {0.f, 0.03f, 0.f}, 40.f, "FIGHT");
  return &o;
}

engine::ObjectRef BuildStartMoney(engine::World& world, const BaseData& base) {
  engine::SceneObject& o = world.CreateObject("StartMoney");
  auto& piles = o.AddComponent<PickupPiles>();
  for (const MoneyHeap& heap : base.startMoney)
    piles.piles.push_back({heap.at, ItemType::Money, heap.count});
  return &o;
}

engine::ObjectRef BuildPlaceMarker(engine::World& world, const char* name, glm::vec3 at,
                                   glm::vec4 color) {
  engine::SceneObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(at);
  Part(world, o, "Ring", Mesh::Cylinder, {0.f, 0.01f, 0.f}, {1.8f, 0.02f, 1.8f}, color);
  Part(world, o, "Inner", Mesh::Cylinder, {0.f, 0.015f, 0.f}, {1.4f, 0.02f, 1.4f},
       {0.9f, 0.9f, 0.85f, 0.5f});
  return &o;
}

BaseParts BuildBase(engine::World& world, GameData& hub, const GameContentData& data) {
  const BaseData& base = data.base;
  BaseParts parts;
  BuildBaseFloor(world, base);
  BuildFloorZones(world, hub, base);
  PlaceUpgrade* baseUpgrade = BuildBaseUpgrade(world, base, data.balance);
  hub.BaseUpgrade = baseUpgrade;
  parts.baseUpgrade = baseUpgrade;
  parts.monsterArea = BuildMonsterArea(world, base.monsterArea, data.balance);
  parts.capsules = BuildCapsules(world, base, data.balance);
  parts.startPlace = BuildStartPlace(world, base.startPlace);
  parts.startMoney = BuildStartMoney(world, base);
  parts.cannonPlace = BuildPlaceMarker(world, "CannonPlace", base.cannon, {0.9f, 0.5f, 0.2f, 0.8f});
  parts.giantCapsulePlace =
      BuildPlaceMarker(world, "GiantCapsulePlace", base.giantCapsule, {0.7f, 0.3f, 0.9f, 0.8f});
  parts.shopPlace = BuildPlaceMarker(world, "ShopPlace", base.shop, {0.3f, 0.7f, 0.95f, 0.8f});
  return parts;
}

}  // namespace content
