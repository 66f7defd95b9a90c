/*
 * Builds the base out of scene objects: floor, side zones, upgrade spots, monster standing points,
 * capsules and marked places. `BuildBase` runs the steps and gathers their results in `BaseParts`,
 * while the zones' colliders and the base upgrade also go into the hub. The base upgrade has to
 * exist before the capsules, whose handler is tied to it. Positions come from `BaseData` and
 * prices from `BalanceData`; `Spot` fills in what the spots share, and `UpgradeCosts` shifts
 * upgrade prices into the form the upgrade spots read.
 */
#include "content/BaseBuilder.h"

#include <string>

#include "base/CapsulesHandler.h"
#include "base/LockCapsule.h"
#include "base/PlacePurchase.h"
#include "base/PlaceUpgrade.h"
#include "combat/AreaCollider.h"
#include "combat/Capsule.h"
#include "content/CapsuleBuilder.h"
#include "content/GameLayers.h"
#include "content/LevelBuilder.h"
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
// Also paints the rings of the monster area's standing points, so that they match their upgrade
// spot.
const glm::vec4 kAreaUpgradeColor{0.35f, 0.8f, 0.55f, 1.f};
const glm::vec4 kCapsuleSpotColor{0.4f, 0.75f, 0.95f, 1.f};
const glm::vec4 kCapsuleUpgradeColor{0.6f, 0.45f, 0.95f, 1.f};
// The little monster of the spots' icons.
const glm::vec4 kIconMonster{0.55f, 0.9f, 0.35f, 1.f};

// A text lying flat on the floor, readable from the camera's side.
engine::Text& FlatText(engine::World& world, engine::SceneObject& parent, const char* name,
                       glm::vec3 at, float size, const std::string& text) {
  engine::SceneObject& o = world.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  // The quarter turn about X lays the upright text down on the floor.
  o.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  auto& label = o.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = {0.12f, 0.1f, 0.08f, 1.f};
  label.bold = true;
  return label;
}

// Fills the fields common to all spots. The save name starts out equal to the object name, so
// renaming a spot also changes its save name unless the caller sets another, as `BuildCapsules`
// does for purchase spots.
SpotSetup Spot(const std::string& name, glm::vec3 at, ItemType currency, glm::vec4 color) {
  SpotSetup setup;
  setup.objectName = name;
  setup.saveName = name;
  setup.at = at;
  setup.currency = currency;
  setup.color = color;
  return setup;
}

// The colour a kind's icon shows: the first colour of its first skin.
glm::vec4 KindColor(const std::vector<MonsterData>* monsters, MonsterType type) {
  if (!monsters) return kIconMonster;
  for (const MonsterData& kind : *monsters) {
    // An entry of the right kind without skins is passed over, and one whose first skin has no
    // materials falls through as well, so the search goes on to later entries before the plain
    // green is used.
    if (kind.MonsterType != type || kind.MonsterSkinDatas.empty()) continue;
    const std::vector<engine::Material>& skin = kind.MonsterSkinDatas.front().Materials;
    if (!skin.empty()) return skin.front().color;
  }
  return kIconMonster;
}

// Upgrade spots take entry L as the price of the step from level L; entry 0 is never asked.
std::vector<int> UpgradeCosts(const SpotPrices& prices) {
  // Prices {100, 200} become {0, 100, 200}: the step from level 1 costs entry 1, which is 100, and
  // the step from level 2 costs 200.
  std::vector<int> costs{0};
  costs.insert(costs.end(), prices.costs.begin(), prices.costs.end());
  return costs;
}

}  // namespace

void BuildBaseFloor(engine::World& world, const BaseData& base) {
  engine::Runtime::Current().GetPhysics().SetFloorHeight(0.f, GameLayers::Ground);
  engine::SceneObject& floor = world.CreateObject("Floor");
  floor.SetLayer(GameLayers::Ground);
  // The data holds half extents, so both are doubled: a `halfWidth` of 6 gives a floor 12 units
  // wide, reaching from -6 to 6 about the origin.
  floor.AddComponent<engine::NavArea>().size = {2.f * base.halfWidth, 2.f * base.halfDepth};
  const float w = 2.f * base.halfWidth;
  // Plain ground under the level contents, so the floor never shows the sky through it; it ends
  // where the levels' land ends, so that the sky shows beyond.
  const float nearEdge = -base.halfDepth - kLandBehindFloor;
  const float farEdge = base.halfDepth + kLandBeyondFloor;
  // The box is placed by its middle, hence the average of the two edges. With edges at -15 and 35
  // it is centred at z = 10 and 50 deep. Its height of -0.3 keeps it under the walkable floor at
  // 0.
  Part(world, floor, "Surroundings", Mesh::Box, {0.f, -0.3f, (nearEdge + farEdge) / 2.f},
       {6.f * w, 0.1f, farEdge - nearEdge}, {0.33f, 0.4f, 0.3f, 1.f});
  Part(world, floor, "FloorMiddleLine", Mesh::Box, {0.f, 0.005f, 0.f}, {w, 0.01f, 0.16f},
       {0.93f, 0.9f, 0.78f, 1.f});
}

void BuildFloorZones(engine::World& world, GameData& hub, const BaseData& base) {
  // Both zones are built alike; the flag picks the data, the object name, the collider's side and
  // the hub field that receives it.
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
  SpotSetup setup =
      Spot("BaseUpgrade", base.baseUpgrade, balance.baseUpgrade.currency, kBaseUpgradeColor);
  setup.icon = SpotIcon::BaseUpgrade;
  setup.iconColor = {0.96f, 0.92f, 0.8f, 1.f};
  return BuildUpgradeSpot(world, setup, UpgradeCosts(balance.baseUpgrade), "Base ");
}

MonsterAreaParts BuildMonsterArea(engine::World& world, const MonsterAreaData& area,
                                  const BalanceData& balance) {
  MonsterAreaParts parts;
  engine::SceneObject& root = world.CreateObject("MonsterArea");
  for (size_t i = 0; i < area.points.size(); ++i) {
    // Names count from 1 while the lists count from 0: `points[0]` is "MonsterPoint_1" and its
    // sign "MonsterPointLock_1".
    const std::string n = std::to_string(i + 1);
    engine::SceneObject& point = world.CreateObject("MonsterPoint_" + n, &root.GetTransform());
    point.GetTransform().SetPosition(area.points[i]);
    // A standing place: a ring in the area's colour round a pale pad.
    Part(world, point, "Ring", Mesh::Cylinder, {0.f, 0.01f, 0.f}, {1.2f, 0.02f, 1.2f},
         kAreaUpgradeColor);
    // As thick as the ring but 0.005 higher, so the smaller pad shows on top of it instead of
    // being buried inside.
    Part(world, point, "Pad", Mesh::Cylinder, {0.f, 0.015f, 0.f}, {0.9f, 0.02f, 0.9f},
         {0.9f, 0.95f, 0.93f, 1.f});
    point.SetActive(false);
    parts.points.emplace_back(&point);
    // The sign hangs under the root and not under its point, because a child of an inactive object
    // stays hidden and the sign has to show while the point is still closed.
    engine::SceneObject& lock =
        *BuildLockSign(world, "MonsterPointLock_" + n, area.points[i], &root.GetTransform()).object;
    lock.GetTransform().SetLocalScale(glm::vec3(0.7f));
    lock.SetActive(false);
    // Points and signs are added in the same pass, so the same index in both lists means the same
    // place.
    parts.pointLocks.emplace_back(&lock);
  }
  SpotSetup upgrade = Spot("MonsterAreaUpgrade", area.capacityUpgrade,
                           balance.monsterAreaUpgrade.currency, kAreaUpgradeColor);
  upgrade.icon = SpotIcon::AreaUpgrade;
  upgrade.iconColor = kIconMonster;
  parts.capacityUpgrade =
      BuildUpgradeSpot(world, upgrade, UpgradeCosts(balance.monsterAreaUpgrade), "Area ");
  return parts;
}

std::vector<CapsuleParts> BuildCapsules(engine::World& world, const BaseData& base,
                                        const BalanceData& balance, PlaceUpgrade* baseUpgrade,
                                        const std::vector<MonsterData>* monsters) {
  std::vector<CapsuleParts> all;
  std::vector<CapsuleBuild> builds;
  // Stops at the shorter list: a capsule without prices, or prices without a capsule, builds
  // nothing.
  for (size_t i = 0; i < base.capsules.size() && i < balance.capsules.size(); ++i) {
    const CapsuleData& capsule = base.capsules[i];
    const CapsulePrices& prices = balance.capsules[i];
    const std::string kind(MonsterTypeName(capsule.type));
    CapsuleSetup setup;
    // The level is saved as "Capsule<n> <kind>".
    setup.name = "Capsule" + std::to_string(i + 1);
    setup.monsterType = capsule.type;
    setup.at = capsule.at;
    // Counts from 0, unlike the number in the name: "Capsule1" has index 0.
    setup.capsuleIndex = static_cast<int>(i);
    setup.purchase = Spot("Capsule" + kind + "Spot", capsule.purchaseSpot, prices.purchase.currency,
                          kCapsuleSpotColor);
    // Drops the "Spot" ending that the object name carries. The kind's name is part of it, so a
    // changed `MonsterTypeName` changes the save name too.
    setup.purchase.saveName = "Capsule" + kind;
    // A purchase is a single step, so it takes the first price directly without the leading 0 of
    // `UpgradeCosts`. The list must hold at least one price.
    setup.purchase.cost = prices.purchase.costs.front();
    setup.purchase.icon = SpotIcon::Capsule;
    setup.purchase.iconColor = KindColor(monsters, capsule.type);
    setup.upgrade = Spot("Capsule" + kind + "Upgrade", capsule.upgradeSpot, prices.upgrade.currency,
                         kCapsuleUpgradeColor);
    setup.upgrade.icon = SpotIcon::CapsuleUpgrade;
    setup.upgrade.iconColor = setup.purchase.iconColor;
    setup.upgradeCosts = UpgradeCosts(prices.upgrade);
    setup.upgradeNameDisplay = kind + " ";
    // Capsules after the first are for sale only from a base level on.
    setup.lockedPurchase = i > 0;
    CapsuleBuild build = BuildCapsule(world, setup);

    CapsuleParts parts;
    parts.type = capsule.type;
    parts.capsule = build.capsule;
    parts.purchaseSpot = build.purchaseSpot;
    parts.lockedSpot = build.lockedSign;
    parts.upgradeSpot = build.upgradeSpot;
    parts.upgradeLock = build.upgradeLock;
    all.push_back(parts);
    // `builds` feeds the handler below, while `all` goes back to the caller; both keep the
    // capsules' order.
    builds.push_back(build);
  }
  // The handler takes the base upgrade by reference, so it is made only when there is one and at
  // least one capsule was built. Otherwise the capsules are still returned, without a handler.
  if (baseUpgrade && !builds.empty()) {
    CapsulesHandler& handler = BuildCapsulesHandler(world, builds, *baseUpgrade);
    handler.CapsuleUnlockBaseLevel = balance.capsuleUnlockBaseLevel;
    // The handler has a separate list for each capsule, so this table lets the loop reach them by
    // index: `balance.capsules[0]` fills `Capsule1UpgradeBaseLevel`.
    std::vector<int>* upgradeLists[] = {
        &handler.Capsule1UpgradeBaseLevel, &handler.Capsule2UpgradeBaseLevel,
        &handler.Capsule3UpgradeBaseLevel, &handler.Capsule4UpgradeBaseLevel};
    // Four is the size of the table above; prices beyond the fourth capsule are ignored here, and
    // with fewer the remaining lists keep what they had.
    for (size_t i = 0; i < 4 && i < balance.capsules.size(); ++i)
      *upgradeLists[i] = balance.capsules[i].upgradeBaseLevel;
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
  // Half the trigger's height, so that the box stands on the floor, from 0 to 1. Its width and
  // depth equal the patch's; change them together to keep the visible place and the trigger the
  // same.
  trigger.center = {0.f, 0.5f, 0.f};
  Part(world, o, "Patch", Mesh::Box, {0.f, 0.01f, 0.f}, {2.2f, 0.02f, 1.6f},
       {0.95f, 0.35f, 0.3f, 1.f});
  // Raised above the patch, whose top is at 0.02, so the word is not hidden by it.
  FlatText(world, o, "Label", {0.f, 0.03f, 0.f}, 40.f, "FIGHT");
  return &o;
}

engine::ObjectRef BuildStartMoney(engine::World& world, const BaseData& base) {
  engine::SceneObject& o = world.CreateObject("StartMoney");
  auto& piles = o.AddComponent<PickupPiles>();
  // All heaps go to one component on one object, so the caller needs a single reference for the
  // whole start money.
  for (const MoneyHeap& heap : base.startMoney)
    piles.piles.push_back({heap.at, ItemType::Money, heap.count});
  return &o;
}

engine::ObjectRef BuildPlaceMarker(engine::World& world, const char* name, glm::vec3 at,
                                   glm::vec4 color) {
  engine::SceneObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(at);
  Part(world, o, "Ring", Mesh::Cylinder, {0.f, 0.01f, 0.f}, {1.8f, 0.02f, 1.8f}, color);
  // Slightly higher than the ring, so the half-transparent middle lies over it and leaves a rim
  // 0.2 wide in the marker's colour.
  Part(world, o, "Inner", Mesh::Cylinder, {0.f, 0.015f, 0.f}, {1.4f, 0.02f, 1.4f},
       {0.9f, 0.9f, 0.85f, 0.5f});
  return &o;
}

BaseParts BuildBase(engine::World& world, GameData& hub, const GameContentData& data) {
  const BaseData& base = data.base;
  BaseParts parts;
  BuildBaseFloor(world, base);
  BuildFloorZones(world, hub, base);
  // May be null; `BuildCapsules` below checks for that before it builds the handler.
  PlaceUpgrade* baseUpgrade = BuildBaseUpgrade(world, base, data.balance);
  hub.BaseUpgrade = baseUpgrade;
  parts.baseUpgrade = baseUpgrade;
  parts.monsterArea = BuildMonsterArea(world, base.monsterArea, data.balance);
  // The monster kinds are passed for the icon colours alone.
  parts.capsules = BuildCapsules(world, base, data.balance, baseUpgrade, &data.monsters);
  parts.startPlace = BuildStartPlace(world, base.startPlace);
  parts.startMoney = BuildStartMoney(world, base);
  parts.cannonPlace = BuildPlaceMarker(world, "CannonPlace", base.cannon, {0.9f, 0.5f, 0.2f, 0.8f});
  parts.giantCapsulePlace =
      BuildPlaceMarker(world, "GiantCapsulePlace", base.giantCapsule, {0.7f, 0.3f, 0.9f, 0.8f});
  parts.shopPlace = BuildPlaceMarker(world, "ShopPlace", base.shop, {0.3f, 0.7f, 0.95f, 0.8f});
  return parts;
}

}  // namespace content
