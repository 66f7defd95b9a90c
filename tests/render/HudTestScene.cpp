#include "tests/render/HudTestScene.h"

#include "core/GameData.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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
  void OnStarted() override {
    Unit::OnStarted();
    _maxHP = hp;
    CurrentHP = hp;
    _isAlive = true;
    CreateHealthBarUI();
    if (hurt > 0) {
      TakeDamage(hurt);
    } else if (::HealthBarUI* bar = HealthBarUI()) {
      bar->Fade(true, 0.f);
    }
  }
  void OnFrame() override {}
};

engine::RectTransform& Sized(engine::SceneObject& o, glm::vec2 size) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.sizeDelta = size;
  return rect;
}

// A bar as the game's screen makes them: a dark back and a fill that shrinks to the left.
engine::Template BarTemplate() {
  return engine::Template("HealthBar", [](engine::World& w) -> engine::SceneObject& {
    const glm::vec2 size{S::kBarWidth, 14.f};
    engine::SceneObject& o = w.CreateObject("HealthBar");
    o.SetActive(false);
    Sized(o, size);
    auto& bar = o.AddComponent<HealthBarUI>();
    bar._canvasGroup = &o.AddComponent<engine::CanvasGroup>();
    bar._canvasGroup->alpha = 0.f;
    engine::SceneObject& view = w.CreateObject("View", &o.GetTransform());
    view.SetActive(false);
    Sized(view, size);
    view.AddComponent<engine::Image>().color = {0.08f, 0.08f, 0.1f, 0.85f};
    bar._uiView = &view;
    engine::SceneObject& fill = w.CreateObject("Fill", &view.GetTransform());
    auto& fillRect = Sized(fill, size - glm::vec2(4.f));
    fillRect.pivot = {0.f, 0.5f};
    fillRect.anchoredPosition = {-(size.x - 4.f) / 2.f, 0.f};
    bar._bar = &fillRect;
    bar._barImage = &fill.AddComponent<engine::Image>();
    return o;
  });
}

StandingUnit& AddUnit(engine::World& world, const char* name, ::UnitType type, glm::vec3 at,
                      glm::vec4 color) {
  engine::SceneObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(at);
  auto& body = o.AddComponent<MeshRenderer>();
  body.mesh = MeshRenderer::Mesh::Capsule;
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
  camera.GetTransform().SetPosition({0.f, 7.f, -7.f});
  camera.GetTransform().SetEulerAngles({45.f, 0.f, 0.f});
  camera.AddComponent<engine::Camera>();

  engine::SceneObject& floor = world.CreateObject("Floor");
  floor.GetTransform().SetPosition({0.f, -0.1f, 0.f});
  auto& floorMesh = floor.AddComponent<MeshRenderer>();
  floorMesh.scale = {14.f, 0.2f, 24.f};
  floorMesh.materials = {engine::Material{"Floor", {0.45f, 0.45f, 0.45f, 1.f}}};

  engine::SceneObject& canvas = world.CreateObject("Canvas");
  auto& canvasRect = canvas.AddComponent<engine::RectTransform>();
  canvasRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  canvasRect.sizeDelta = {0.f, 0.f};
  auto& ui = canvas.AddComponent<UIHandler>();
  ui.UIContainer = &canvas;
  ui.HealthBarPrefab = BarTemplate();
  ui.HealthBarBossPrefab = BarTemplate();

  StandingUnit& hero =
      AddUnit(world, "Hero", ::UnitType::Player, S::kHeroPosition, {0.2f, 0.6f, 0.9f, 1.f});
  StandingUnit& enemy =
      AddUnit(world, "Enemy", ::UnitType::Enemy, S::kEnemyPosition, {0.5f, 0.2f, 0.8f, 1.f});
  enemy.hurt = enemy.hp / 2;

  auto& hub = world.CreateObject("GameData").AddComponent<GameData>();
  hub.PlayerObject = &hero.Object();

  engine::SceneObject& loot = world.CreateObject("LostLoot");
  loot.GetTransform().SetPosition(S::kLootPosition);
  engine::SceneObject& p = world.CreateObject("LootPointer", &canvas.GetTransform());
  auto& pointer = p.AddComponent<TargetPointer>();
  pointer._pointerRectTransform = &Sized(p, {64.f, 64.f});
  pointer._mainColor = S::kPointerColor;
  engine::SceneObject& arrow = world.CreateObject("Arrow", &p.GetTransform());
  Sized(arrow, {40.f, 56.f}).anchoredPosition = {0.f, S::kArrowOffset};
  pointer._arrow = &arrow.AddComponent<engine::Image>();
  pointer._arrow->sprite = "Arrow";
  engine::SceneObject& icon = world.CreateObject("Icon", &p.GetTransform());
  Sized(icon, {36.f, 36.f});
  pointer._icon = &icon.AddComponent<engine::Image>();
  pointer._icon->sprite = "Circle";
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
