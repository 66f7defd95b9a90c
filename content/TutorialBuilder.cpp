#include "content/TutorialBuilder.h"

#include "base/PlaceUpgrade.h"
#include "content/BaseBuilder.h"
#include "content/PickupPiles.h"
#include "content/SceneParts.h"
#include "content/ShapePart.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/TutorialGameplay.h"
#include "units/TargetPointer.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

const glm::vec4 kArrowColor{1.f, 0.78f, 0.1f, 1.f};
const glm::vec4 kArrowEdgeColor{0.95f, 0.45f, 0.05f, 1.f};
// The target arrow's tip floats this high over the target, low enough to read as over it.
constexpr float kTargetArrowHeight = 0.9f;
// The direction arrow lies this far ahead of the hero, just above the floor.
constexpr float kDirectionArrowReach = 1.1f;
constexpr glm::vec3 kDirectionArrowOffset{0.f, 0.04f, 0.f};

void Turn(engine::MeshRenderer& part, glm::vec3 degrees) {
  part.Object().GetTransform().SetLocalEulerAngles(degrees);
}

// An arrow pointing down with its tip at the model's origin: a head and a shaft over it.
engine::SceneObject& BuildTargetArrow(engine::World& world, TutorialGameplay& tutorial) {
  engine::SceneObject& arrow = world.CreateObject("TutorialArrowTarget");
  engine::SceneObject& model = world.CreateObject("Model", &arrow.GetTransform());
  model.GetTransform().SetLocalPosition({0.f, kTargetArrowHeight, 0.f});
  Turn(Part(world, model, "Head", Mesh::Cone, {0.f, 0.3f, 0.f}, {0.7f, 0.6f, 0.7f}, kArrowColor),
       {180.f, 0.f, 0.f});
  Part(world, model, "Shaft", Mesh::Cylinder, {0.f, 0.85f, 0.f}, {0.3f, 0.6f, 0.3f},
       kArrowEdgeColor);
  arrow.SetActive(false);
  tutorial._arrowTarget = &arrow;
  tutorial._arrowModel = &model;
  return arrow;
}

// A flat arrow on the floor that points along the object's forward axis, ahead of the hero.
engine::SceneObject& BuildDirectionArrow(engine::World& world, TutorialGameplay& tutorial,
                                         glm::vec3 heroStart) {
  engine::SceneObject& arrow = world.CreateObject("TutorialArrowDirection");
  arrow.GetTransform().SetPosition(heroStart + kDirectionArrowOffset);
  engine::SceneObject& model = world.CreateObject("Model", &arrow.GetTransform());
  model.GetTransform().SetLocalPosition({0.f, 0.f, kDirectionArrowReach});
  Part(world, model, "Shaft", Mesh::Box, {0.f, 0.f, -0.25f}, {0.22f, 0.04f, 0.5f}, kArrowColor);
  Turn(Part(world, model, "Head", Mesh::Cone, {0.f, 0.f, 0.2f}, {0.55f, 0.4f, 0.08f},
            kArrowEdgeColor),
       {90.f, 0.f, 0.f});
  arrow.SetActive(false);
  tutorial._arrowDirection = &arrow;
  tutorial._arrowDirectionModel = &model;
  return arrow;
}

engine::RectTransform& Sized(engine::SceneObject& o, glm::vec2 size) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.sizeDelta = size;
  return rect;
}

// The pointer at the screen's edge, in the arrows' colour, while the target is off screen.
void BuildScreenPointer(engine::World& world, TutorialGameplay& tutorial,
                        engine::Transform& canvas) {
  engine::SceneObject& p = world.CreateObject("TutorialPointer", &canvas);
  p.SetActive(false);
  auto& pointer = p.AddComponent<TargetPointer>();
  pointer._pointerRectTransform = &Sized(p, {72.f, 72.f});
  pointer._mainColor = kArrowColor;
  pointer._edgeInset = 44.f;
  engine::SceneObject& arrow = world.CreateObject("Arrow", &p.GetTransform());
  Sized(arrow, {44.f, 60.f}).anchoredPosition = {0.f, 16.f};
  pointer._arrow = &arrow.AddComponent<engine::Image>();
  pointer._arrow->sprite = "Arrow";
  engine::SceneObject& icon = world.CreateObject("Icon", &p.GetTransform());
  Sized(icon, {40.f, 40.f});
  pointer._icon = &icon.AddComponent<engine::Image>();
  pointer._icon->sprite = "Circle";
  tutorial._screenPointer = &pointer;
}

// The area upgrade goes into the container made with the tutorial, hidden until the first
// capsule is bought.
void HideAreaUpgrade(TutorialGameplay& tutorial, PlaceUpgrade* area) {
  engine::SceneObject* container = tutorial._areaUpgradeContainer.Get();
  if (!area || !container) return;
  area->GetTransform().SetParent(&container->GetTransform());
  tutorial._areaUpgrade = area;
}

}  // namespace

TutorialGameplay& CreateTutorial(engine::World& world) {
  auto& tutorial = world.CreateObject("TutorialGameplay").AddComponent<TutorialGameplay>();
  // Made before the area upgrade too: a container activated while the scene's creation hooks
  // run reaches only the objects whose turn in those hooks has come, so it must come first.
  engine::SceneObject& container = world.CreateObject("AreaUpgradeContainer");
  container.SetActive(false);
  tutorial._areaUpgradeContainer = &container;
  return tutorial;
}

void WireTutorial(engine::World& world, TutorialGameplay& tutorial, const BaseParts& base,
                  const ScreenParts& screen, glm::vec3 heroStart) {
  BuildTargetArrow(world, tutorial);
  BuildDirectionArrow(world, tutorial, heroStart);
  if (screen.canvas) BuildScreenPointer(world, tutorial, *screen.canvas);

  if (engine::SceneObject* pile = base.startMoney.Get()) {
    // The arrow points at the first heap (the heaps lie on either side of the hero's start);
    // the pile waits for the tutorial, which lays it out for a new player only.
    if (const auto* piles = pile->GetComponent<PickupPiles>(); piles && !piles->piles.empty())
      pile->GetTransform().SetPosition(piles->piles.front().centre);
    pile->SetActive(false);
    tutorial._startMoney = pile;
  }
  for (size_t i = 0; i < 2 && i < base.capsules.size(); ++i)
    tutorial._capsulesPurchase.push_back(base.capsules[i].purchaseSpot);
  if (!base.capsules.empty()) tutorial._capsuleUpgrade1 = base.capsules[0].upgradeSpot;
  HideAreaUpgrade(tutorial, base.monsterArea.capacityUpgrade.Get());
  tutorial._fightButtonPlace = base.startPlace;
  tutorial._cannonPlace = base.cannonPlace;
  tutorial._capsulePlayerPlace = base.giantCapsulePlace;
}

}  // namespace content
