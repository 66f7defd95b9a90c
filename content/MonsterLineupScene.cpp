/*
 * Sets up a still scene that shows the game's figures side by side. Places hands out the spots of
 * a grid one after another, Stand creates a turned object on a spot, and the model builders fill
 * that object with parts. Three loops share the same Places, so the order in which they run
 * decides who stands where. A fixed camera that looks down on the rows completes the scene.
 */
#include "content/MonsterLineupScene.h"

#include <string>

#include "content/GameContentData.h"
#include "content/HeroModels.h"
#include "content/MonsterModels.h"
#include "content/ShapePart.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "units/PlayerSkin.h"

namespace content {
namespace {

constexpr float kSpacing = 1.7f;  // between figures of a row
constexpr float kRowDepth = 2.2f;
constexpr int kPerRow = 4;

// The next place of the lineup, row by row from the back.
struct Places {
  int next = 0;
  glm::vec3 Take() {
    const int row = next / kPerRow, column = next % kPerRow;
    ++next;
    // Centres a full row on x = 0: the columns lie at -2.55, -0.85, 0.85 and 2.55. The sixth
    // figure (next = 5) gets row 1, column 1, so x = -0.85 and z = 12 - 2.2 = 9.8.
    return {(static_cast<float>(column) - (kPerRow - 1) / 2.f) * kSpacing, 0.f,
            12.f - static_cast<float>(row) * kRowDepth};
  }
};

engine::SceneObject& Stand(engine::World& world, const std::string& name, glm::vec3 at) {
  engine::SceneObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(at);
  o.GetTransform().SetLocalEulerAngles({0.f, 180.f, 0.f});  // facing the camera, as enemies do
  return o;
}

}  // namespace

void BuildMonsterLineupScene(engine::World& world, const GameContentData& data) {
  engine::SceneObject& floor = world.CreateObject("Floor");
  Part(world, floor, "Ground", engine::MeshRenderer::Mesh::Box, {0.f, -0.05f, 6.f},
       {14.f, 0.1f, 20.f}, {0.55f, 0.7f, 0.5f, 1.f});

  // The table's kinds, then the hero's own models, then each enemy kind and its boss.
  Places places;
  for (const MonsterData& record : data.monsters) {
    // Skipped before a place is taken, so the grid gets no hole.
    if (record.MonsterType == ::MonsterType::None) continue;
    engine::SceneObject& o =
        Stand(world, "Lineup" + std::string(MonsterTypeName(record.MonsterType)), places.Take());
    MonsterModelSetup setup;
    setup.type = record.MonsterType;
    // A record without skins leaves the setup's list alone; BuildMonsterModel paints an empty list
    // grey.
    if (!record.MonsterSkinDatas.empty()) setup.skin = record.MonsterSkinDatas.front().Materials;
    BuildMonsterModel(world, o, setup);
  }
  for (::MonsterType type : {::MonsterType::Poppy, ::MonsterType::Venom}) {
    engine::SceneObject& o =
        Stand(world, "LineupHero" + std::string(MonsterTypeName(type)), places.Take());
    HeroModelSetup setup;
    setup.type = type;
    setup.monsters = &data.monsters;
    setup.footsteps = false;
    PlayerSkin& skin = BuildHeroModel(world, o, setup);
    // Switched on here, together with the first weapon, so that both are shown whatever state the
    // builder left them in.
    skin.Object().SetActive(true);
    if (!skin.Weapons.empty() && skin.Weapons.front().Get())
      skin.Weapons.front().Get()->SetActive(true);
  }
  for (const EnemyKindData& kind : data.waves.kinds) {
    // The plain figure takes its place first and its boss the next one, which keeps the two
    // together for comparison.
    for (bool boss : {false, true}) {
      const std::string name = std::string(MonsterTypeName(kind.type)) + (boss ? "Boss" : "Enemy");
      engine::SceneObject& o = Stand(world, "Lineup" + name, places.Take());
      // As the enemy builder sizes a boss.
      if (boss) o.GetTransform().SetLocalScale(glm::vec3(1.5f));
      MonsterModelSetup setup;
      setup.type = kind.type;
      setup.boss = boss;
      // Waves give plain colours, not materials, so one is made here; a kind without skins becomes
      // red.
      setup.skin = {engine::Material{
          name, kind.skins.empty() ? glm::vec4(0.8f, 0.2f, 0.2f, 1.f) : kind.skins.front()}};
      BuildMonsterModel(world, o, setup);
    }
  }

  engine::SceneObject& camera = world.CreateObject("MainCamera");
  camera.SetTag("MainCamera");
  // From 15 up, a pitch of 55 degrees meets the floor about 10.5 further on, near z = 5, in the
  // midst of the rows.
  camera.GetTransform().SetPosition({0.f, 15.f, -5.5f});
  camera.GetTransform().SetLocalEulerAngles({55.f, 0.f, 0.f});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.fieldOfView = 50.f;
  lens.clearColor = glm::vec4(0.62f, 0.8f, 0.95f, 1.f);
}

}  // namespace content
