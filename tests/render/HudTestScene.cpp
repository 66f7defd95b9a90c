/*
 * Builds a still scene in which health bars, a loot pointer and a world text have known places.
 * The builder creates the camera, floor and units screen, then the units, and last the loot and
 * label, which use the pointer and camera made earlier. Health and bars are not set up there but
 * in each unit's OnStarted, so whatever the builder assigns to a unit must be in place before the
 * unit starts.
 */
#include "tests/render/HudTestScene.h"

#include "content/UnitsScreen.h"
#include "core/GameData.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "units/HealthBarUI.h"
#include "units/TargetPointer.h"
#include "units/UIHandler.h"
#include "units/Unit.h"

namespace render_test {
namespace {

using engine::MeshRenderer;
using S = HudTestScene;

// A fighter that stands still: placed with its health, it makes its bar and takes `hurt`.
class StandingUnit : public Unit {
 public:
  int hp = 20;
  int hurt = 0;
  // Health is set before the bar is made, and the bar before the damage, so a hit finds both
  // ready. With hp 20 and hurt 10 the enemy ends at half health.
  void OnStarted() override {
    Unit::OnStarted();
    _maxHP = hp;
    CurrentHP = hp;
    _isAlive = true;
    CreateHealthBarUI();
    if (hurt > 0) {
      TakeDamage(hurt);
    } else if (::HealthBarUI* bar = HealthBarUI()) {
      // A unit that takes no hit has its bar shown here instead; this is how the hero's full bar
      // gets on screen.
      bar->Fade(true, 0.f);
    }
  }
  // Left empty without calling the base, so Unit's own frame work does not run and the figures
  // stay where they were placed.
  void OnFrame() override {}
};

StandingUnit& AddUnit(engine::World& world, const char* name, ::UnitType type, glm::vec3 at,
                      glm::vec4 color) {
  engine::SceneObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(at);
  auto& body = o.AddComponent<MeshRenderer>();
  body.mesh = MeshRenderer::Mesh::Capsule;
  // The capsule is 2 units tall around its centre, so raising it by 1 puts its lower end at the
  // object's position.
  body.offset = {0.f, 1.f, 0.f};
  body.castShadow = true;
  body.materials = {engine::Material{name, color}};
  engine::SceneObject& point = world.CreateObject("UIPoint", &o.GetTransform());
  point.GetTransform().SetLocalPosition({0.f, S::kBarHeight, 0.f});
  auto& unit = o.AddComponent<StandingUnit>();
  unit.UnitType = type;
  unit.UIPoint = &point;
  return unit;
}

}  // namespace

void BuildHudTestScene(engine::World& world) {
  engine::SceneObject& camera = world.CreateObject("MainCamera");
  camera.SetTag("MainCamera");
  // From 7 up and 7 back, a 45 degree downward view meets the ground at the world origin, which
  // puts the hero at z 1 near the middle and the loot at z -4.5 off the bottom.
  camera.GetTransform().SetPosition({0.f, 7.f, -7.f});
  camera.GetTransform().SetEulerAngles({45.f, 0.f, 0.f});
  camera.AddComponent<engine::Camera>();

  engine::SceneObject& floor = world.CreateObject("Floor");
  // Half of the 0.2 thickness is 0.1, so the top face lies at y 0, where the units stand.
  floor.GetTransform().SetPosition({0.f, -0.1f, 0.f});
  auto& floorMesh = floor.AddComponent<MeshRenderer>();
  floorMesh.scale = {14.f, 0.2f, 24.f};
  floorMesh.materials = {engine::Material{"Floor", {0.45f, 0.45f, 0.45f, 1.f}}};

  engine::SceneObject& canvas = world.CreateObject("Canvas");
  auto& canvasRect = canvas.AddComponent<engine::RectTransform>();
  // Anchors on opposite corners with no extra size make the canvas follow the whole screen.
  canvasRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  canvasRect.sizeDelta = {0.f, 0.f};
  UIHandler& ui = content::BuildUnitsScreen(world, canvas.GetTransform());

  StandingUnit& hero =
      AddUnit(world, "Hero", ::UnitType::Player, S::kHeroPosition, {0.2f, 0.6f, 0.9f, 1.f});
  StandingUnit& enemy =
      AddUnit(world, "Enemy", ::UnitType::Enemy, S::kEnemyPosition, {0.5f, 0.2f, 0.8f, 1.f});
  enemy.hurt = enemy.hp / 2;

  auto& hub = world.CreateObject("GameData").AddComponent<GameData>();
  hub.PlayerObject = &hero.Object();

  engine::SceneObject& loot = world.CreateObject("LostLoot");
  loot.GetTransform().SetPosition(S::kLootPosition);
  TargetPointer& pointer = *ui.TargetPointers.at(0).Get();
  pointer.SetColor(S::kPointerColor);
  pointer.Show(loot.GetTransform());

  engine::SceneObject& label = world.CreateObject("Reward");
  label.GetTransform().SetPosition(S::kTextPosition);
  label.GetTransform().FaceScreen(camera.GetTransform());
  auto& text = label.AddComponent<engine::Text>();
  text.text = "+25";
  text.fontSize = 120.f;
  text.bold = true;
  text.color = S::kTextColor;
}

}  // namespace render_test
