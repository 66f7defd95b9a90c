#include "content/PlaygroundScene.h"

#include <string>

#include "base/PlacePurchase.h"
#include "base/PlaceUpgrade.h"
#include "combat/AreaCollider.h"
#include "combat/Capsule.h"
#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "combat/GlobalSettings.h"
#include "combat/MonstersArea.h"
#include "content/CapsuleBuilder.h"
#include "content/GameContentData.h"
#include "content/GameLayers.h"
#include "content/GameScreens.h"
#include "content/HeroBuilder.h"
#include "content/PickupPiles.h"
#include "content/PlaygroundWave.h"
#include "content/SceneManagers.h"
#include "content/SceneParts.h"
#include "content/SpotBuilder.h"
#include "content/UnitsScreen.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "units/Player.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

engine::MeshRenderer& Look(engine::SceneObject& o, Mesh mesh, glm::vec3 size, glm::vec4 color) {
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.scale = size;
  renderer.materials = {engine::Material{o.Name(), color}};
  return renderer;
}

// The floor: a solid ground plane, the walkable rectangle and the two coloured halves, the base
// side towards the camera.
void BuildFloor(engine::World& world) {
  engine::Runtime::Current().GetPhysics().SetFloorHeight(0.f, GameLayers::Ground);
  engine::SceneObject& floor = world.CreateObject("Floor");
  floor.SetLayer(GameLayers::Ground);
  floor.AddComponent<engine::NavArea>().size = {2.f * PlaygroundScene::kHalfWidth,
                                                2.f * PlaygroundScene::kHalfDepth};
  const float w = 2.f * PlaygroundScene::kHalfWidth;
  const float d = PlaygroundScene::kHalfDepth;
  struct Half {
    const char* name;
    float z;
    glm::vec4 color;
  };
  for (const Half& half : {Half{"FloorBaseSide", -d / 2.f, {0.42f, 0.66f, 0.38f, 1.f}},
                           Half{"FloorEnemySide", d / 2.f, {0.62f, 0.42f, 0.34f, 1.f}}}) {
    engine::SceneObject& o = world.CreateObject(half.name, &floor.GetTransform());
    o.GetTransform().SetPosition({0.f, -0.05f, half.z});
    Look(o, Mesh::Box, {w, 0.1f, d}, half.color);
  }
  // A pale line where the two sides meet, and duller land all around, so the camera never
  // looks past the floor's edge into the sky.
  engine::SceneObject& line = world.CreateObject("FloorMiddleLine", &floor.GetTransform());
  line.GetTransform().SetPosition({0.f, 0.005f, 0.f});
  Look(line, Mesh::Box, {w, 0.01f, 0.16f}, {0.93f, 0.9f, 0.78f, 1.f});
  engine::SceneObject& land = world.CreateObject("Surroundings", &floor.GetTransform());
  land.GetTransform().SetPosition({0.f, -0.2f, 0.f});
  Look(land, Mesh::Box, {6.f * w, 0.2f, 8.f * d}, {0.33f, 0.47f, 0.3f, 1.f});
}

// A few rocks the hero walks around: solid for pickups, obstacles for the navigation.
void BuildRocks(engine::World& world) {
  struct Rock {
    const char* name;
    glm::vec3 at;
    glm::vec3 size;
    bool round;
  };
  const Rock rocks[] = {{"RockWest", {-4.5f, 0.f, -2.5f}, {1.4f, 1.0f, 1.2f}, false},
                        {"RockEast", {5.f, 0.f, -8.f}, {1.2f, 0.8f, 1.2f}, true},
                        {"RockFarWest", {-3.f, 0.f, 5.f}, {1.8f, 1.2f, 1.0f}, false},
                        {"RockFarEast", {3.5f, 0.f, 6.5f}, {1.0f, 1.4f, 1.0f}, true}};
  engine::SceneObject& parent = world.CreateObject("Rocks");
  for (const Rock& rock : rocks) {
    engine::SceneObject& o = world.CreateObject(rock.name, &parent.GetTransform());
    o.SetLayer(GameLayers::Ground);
    o.GetTransform().SetPosition(rock.at);
    auto& obstacle = o.AddComponent<engine::NavObstacle>();
    obstacle.shape =
        rock.round ? engine::NavObstacle::Shape::Circle : engine::NavObstacle::Shape::Box;
    obstacle.size = {rock.size.x, rock.size.z};
    obstacle.radius = rock.size.x / 2.f;
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.size = rock.size;
    box.center = {0.f, rock.size.y / 2.f, 0.f};
    auto& look =
        Look(o, rock.round ? Mesh::Cylinder : Mesh::Box, rock.size, {0.52f, 0.5f, 0.48f, 1.f});
    look.offset = {0.f, rock.size.y / 2.f, 0.f};
    look.castShadow = true;
  }
}

// The two floor zones; the base side starts occupied.
void BuildZones(engine::World& world, GameData& hub) {
  const float d = PlaygroundScene::kHalfDepth;
  for (bool enemySide : {false, true}) {
    engine::SceneObject& o = world.CreateObject(enemySide ? "EnemyArea" : "PlayerArea");
    o.SetLayer(GameLayers::Zone);
    o.GetTransform().SetPosition({0.f, 1.f, enemySide ? d / 2.f : -d / 2.f});
    auto& trigger = o.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {2.f * PlaygroundScene::kHalfWidth, 2.f, d};
    auto& zone = o.AddComponent<AreaCollider>();
    zone._enemiesArea = enemySide;
    (enemySide ? hub.EnemyAreaCollider : hub.PlayerAreaCollider) = &zone;
  }
}

// The base's upgrade spot, paid in money: the piles hold enough for the second level. Null when
// its prices are refused.
PlaceUpgrade* BuildBaseUpgrade(engine::World& world, const GameContentData& data) {
  SpotSetup setup;
  setup.objectName = "BaseUpgrade";
  setup.saveName = "BaseUpgrade";
  setup.at = PlaygroundScene::kBaseUpgradeAt;
  setup.currency = ItemType::Money;
  setup.color = {0.95f, 0.8f, 0.25f, 1.f};
  // The game's own prices; entry L is the step from level L, so entry 0 is never asked.
  std::vector<int> costs{0};
  costs.insert(costs.end(), data.balance.baseUpgrade.costs.begin(),
               data.balance.baseUpgrade.costs.end());
  return BuildUpgradeSpot(world, setup, std::move(costs), "Base ");
}

// A spot that sells a capsule of Poppies for DNA badges; the capsule appears where the spot was.
PlacePurchase& BuildCapsuleSpot(engine::World& world) {
  CapsuleSetup setup;
  setup.name = "CapsuleStand";
  setup.monsterType = MonsterType::Poppy;
  setup.at = PlaygroundScene::kCapsuleSpotAt;
  setup.purchase.objectName = "CapsuleSpot";
  setup.purchase.saveName = "CapsuleStand";
  setup.purchase.currency = ItemType::BadgeDNA;
  setup.purchase.cost = 8;
  setup.purchase.color = {0.55f, 0.45f, 0.95f, 1.f};
  setup.upgrade.objectName = "CapsuleStandUpgrade";
  setup.upgrade.saveName = "CapsuleStandUpgrade";
  setup.upgrade.at = PlaygroundScene::kCapsuleSpotAt + glm::vec3(0.f, 0.f, 2.2f);
  setup.upgrade.currency = ItemType::BadgeDNA;
  setup.upgrade.color = {0.45f, 0.75f, 0.95f, 1.f};
  return *BuildCapsule(world, setup).purchaseSpot;
}

// A capsule of Aliens that stands from the start, filling a small yard of three points whose
// number follows the base level, so a capsule at work can be watched.
void BuildWorkingCapsule(engine::World& world, PlaceUpgrade* baseUpgrade) {
  CapsuleSetup setup;
  setup.name = "PlaygroundCapsule";
  setup.monsterType = MonsterType::Alien;
  setup.at = PlaygroundScene::kWorkingCapsuleAt;
  setup.capsuleIndex = 1;
  setup.purchase.objectName = "PlaygroundCapsuleSpot";
  setup.purchase.saveName = "PlaygroundCapsule";
  setup.upgrade.objectName = "PlaygroundCapsuleUpgrade";
  setup.upgrade.saveName = "PlaygroundCapsuleUpgrade";
  setup.upgrade.at = PlaygroundScene::kWorkingCapsuleAt + glm::vec3(0.f, 0.f, 2.1f);
  setup.upgrade.color = {0.45f, 0.75f, 0.95f, 1.f};
  CapsuleBuild capsule = BuildCapsule(world, setup);
  capsule.purchaseSpot->_unlockedAtStart = true;

  engine::SceneObject& yard = world.CreateObject("MonstersArea");
  auto& area = yard.AddComponent<MonstersArea>();
  area._capacityUpgrade = baseUpgrade;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& point =
        world.CreateObject("MonsterPoint" + std::to_string(i), &yard.GetTransform());
    point.GetTransform().SetPosition({-4.f, 0.f, -6.2f + 1.2f * static_cast<float>(i)});
    point.SetActive(false);
    area._points.emplace_back(&point);
  }
}

// Heaps along the hero's first walk: up from the start, across, and back down; one aside.
void BuildPiles(engine::World& world) {
  auto& piles = world.CreateObject("PickupPiles").AddComponent<PickupPiles>();
  piles.piles = {
      {{0.f, 0.f, -5.5f}, ItemType::Money, 8}, {{0.f, 0.f, -3.f}, ItemType::BadgeDNA, 6},
      {{2.5f, 0.f, -3.f}, ItemType::Money, 8}, {{2.5f, 0.f, -5.5f}, ItemType::BadgeDNA, 6},
      {{-3.f, 0.f, -7.f}, ItemType::Money, 6},
  };
}

// A plain enemy: a red capsule body with a head, on the enemy layer, hunting the hero and the
// monsters.
engine::Template EnemyTemplate() {
  return engine::Template("Enemy", [](engine::World& w) -> engine::SceneObject& {
    engine::SceneObject& o = w.CreateObject("Enemy");
    o.SetLayer(GameLayers::Enemy);
    auto& collider = o.AddComponent<engine::CapsuleCollider>();
    collider.radius = 0.35f;
    collider.height = 1.3f;
    collider.center = {0.f, 0.65f, 0.f};
    auto& agent = o.AddComponent<engine::NavAgent>();
    agent.radius = 0.35f;
    auto& enemy = o.AddComponent<Enemy>();
    enemy.UnitType = ::UnitType::Enemy;
    enemy._maxHP = 40;
    enemy._baseDamage = 4;
    enemy._attacksDelay = 1.2f;
    enemy._enemyLayer =
        engine::Layers::Bit(GameLayers::Player) | engine::Layers::Bit(GameLayers::Monster);
    enemy._navMeshAgent = &agent;
    enemy._animator = &o.AddComponent<engine::Animator>();

    engine::SceneObject& body = w.CreateObject("Body", &o.GetTransform());
    auto& look = Look(body, Mesh::Capsule, {0.7f, 0.6f, 0.6f}, {0.8f, 0.2f, 0.2f, 1.f});
    look.offset = {0.f, 0.7f, 0.f};
    look.castShadow = true;
    enemy._skinnedMeshRenderer = &look;
    engine::SceneObject& head = w.CreateObject("Head", &o.GetTransform());
    Look(head, Mesh::Sphere, glm::vec3(0.45f), {0.35f, 0.1f, 0.12f, 1.f}).offset = {0.f, 1.45f,
                                                                                    0.f};
    engine::SceneObject& point = w.CreateObject("UIPoint", &o.GetTransform());
    point.GetTransform().SetLocalPosition({0.f, 2.f, 0.f});
    enemy.UIPoint = &point;
    return o;
  });
}

// The enemy side's wave: one enemy at a time on its spot, back again after each kill. Six
// shades of red stand for the skins the waves draw from.
void BuildEnemies(engine::World& world) {
  engine::SceneObject& o = world.CreateObject("EnemiesHandler");
  auto& wave = o.AddComponent<EnemiesHandler>();
  EnemiesHandler::EnemySkin kind;
  kind.Name = "Playground";
  kind.MonsterType = MonsterType::Alien;
  for (int i = 0; i < 6; ++i) {
    MonsterSkinData skin;
    skin.Name = "Red" + std::to_string(i);
    const float shade = 0.6f + 0.07f * static_cast<float>(i);
    skin.Materials = {engine::Material{skin.Name, {shade, 0.18f, 0.16f, 1.f}}};
    kind.MonsterSkinDatas.push_back(skin);
  }
  kind._enemyPrefab = EnemyTemplate();
  kind._enemyBossPrefab = EnemyTemplate();
  wave._enemiesData.push_back(kind);
  engine::SceneObject& spot = world.CreateObject("EnemySpawnPoint", &o.GetTransform());
  spot.GetTransform().SetPosition(PlaygroundScene::kEnemyStart);
  wave._spawnPoints.emplace_back(&spot);
  for (int n = 1; n <= EnemiesHandler::kFirstRepeatedContent; ++n) {
    wave.EnemiesOnLevels.push_back({n, {{MonsterType::Alien, 1, false}}});
  }
  o.AddComponent<PlaygroundWave>();
}

}  // namespace

void PlaygroundScene::Build(engine::World& world, const GameContentData& data) {
  BuildFloor(world);
  BuildRocks(world);
  ManagerSetup managers;
  // No lose screen here: a dead hero comes back at its start after the wait. The playground
  // has no level flow and no outside services.
  managers.showLoseScreen = false;
  managers.levels = false;
  managers.services = false;
  GameData& hub = BuildManagers(world, data, managers);
  BuildZones(world, hub);
  // Without its spot (prices refused, logged) the base stays at level 1.
  PlaceUpgrade* baseUpgrade = BuildBaseUpgrade(world, data);
  hub.BaseUpgrade = baseUpgrade;
  BuildCapsuleSpot(world);
  BuildWorkingCapsule(world, baseUpgrade);

  ScreenParts screen = BuildScreen(world);
  if (screen.safeArea && screen.safeArea->Parent())
    BuildUnitsScreen(world, *screen.safeArea->Parent());
  BuildGameScreens(world, screen);

  HeroSetup setup;
  setup.start = kHeroStart;
  setup.monsters = &data.monsters;
  setup.stats = data.balance.hero;
  BuildHeroWithCamera(world, hub, screen, setup);
  BuildPiles(world);
  BuildEnemies(world);
}

}  // namespace content
