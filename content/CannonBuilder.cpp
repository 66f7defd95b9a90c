#include "content/CannonBuilder.h"

#include <string>

#include "content/CapsuleBuilder.h"
#include "content/GameLayers.h"
#include "content/SceneParts.h"
#include "content/ScreenLayout.h"
#include "content/ShapePart.h"
#include "core/GameData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/Ball.h"
#include "modes/Cannon.h"
#include "modes/CannonBallCountUI.h"
#include "modes/Crosshair.h"
#include "modes/TrajectoryDisplay.h"
#include "modes/TrajectoryPrediction.h"
#include "modes/VelocityCalculator.h"
#include "ui/LevelsProgressBar.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

const glm::vec4 kIron{0.22f, 0.23f, 0.27f, 1.f};
const glm::vec4 kWood{0.55f, 0.36f, 0.2f, 1.f};
const glm::vec4 kSpot{0.95f, 0.55f, 0.2f, 1.f};
const glm::vec4 kMarker{0.98f, 0.22f, 0.18f, 1.f};
const glm::vec4 kShotMarker{1.f, 0.85f, 0.3f, 0.8f};
const glm::vec4 kArc{1.f, 0.96f, 0.85f, 0.95f};

// The barrel's pivot above the place, its length and its rest elevation (degrees up).
constexpr glm::vec3 kPivot{0.f, 1.f, 0.2f};
constexpr float kBarrelLength = 1.6f;
constexpr float kBarrelRaise = 40.f;
// Where the hero stands at the cannon, and where the rig parks to watch the battlefield with
// the cannon at the foot of the picture (both from the place): behind the cannon and towards
// the middle, so the whole enemy side lies between the barrel and the top of the screen.
constexpr glm::vec3 kStand{0.f, 0.f, -1.6f};
constexpr glm::vec3 kCameraPoint{-3.f, 11.f, -7.5f};
// The marker's place before the first turn, on the battlefield.
constexpr glm::vec3 kMarkerStart{0.f, 0.03f, 8.f};

engine::SceneObject& Child3D(engine::World& world, const char* name, engine::SceneObject& parent,
                             glm::vec3 at) {
  engine::SceneObject& o = world.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  return o;
}

// A flat ring on the floor: the target marker and the marker of the last shot.
engine::SceneObject& Ring(engine::World& world, const char* name, glm::vec4 color, float size) {
  engine::SceneObject& o = world.CreateObject(name);
  Part(world, o, "Outer", Mesh::Cylinder, {0.f, 0.f, 0.f}, {size, 0.03f, size}, color);
  Part(world, o, "Inner", Mesh::Cylinder, {0.f, 0.01f, 0.f}, {size * 0.62f, 0.03f, size * 0.62f},
       {0.95f, 0.95f, 0.92f, 0.85f});
  Part(world, o, "Dot", Mesh::Cylinder, {0.f, 0.02f, 0.f}, {size * 0.2f, 0.03f, size * 0.2f},
       color);
  // Two bars across make it read as cross hairs while it spins.
  Part(world, o, "BarX", Mesh::Box, {0.f, 0.025f, 0.f}, {size * 1.2f, 0.02f, 0.08f}, color);
  Part(world, o, "BarZ", Mesh::Box, {0.f, 0.025f, 0.f}, {0.08f, 0.02f, size * 1.2f}, color);
  return o;
}

engine::Template BallTemplate() {
  return engine::Template("CannonBall", [](engine::World& world) -> engine::SceneObject& {
    engine::SceneObject& o = world.CreateObject("CannonBall");
    auto& sphere = o.AddComponent<engine::SphereCollider>();
    sphere.radius = 0.25f;
    auto& body = o.AddComponent<engine::RigidBody>();
    body.SetMass(4.f);
    body.SetBounciness(0.f);
    auto& mesh = o.AddComponent<engine::MeshRenderer>();
    mesh.mesh = Mesh::Sphere;
    mesh.scale = glm::vec3(0.5f);
    mesh.materials = {engine::Material{"CannonBall", {0.12f, 0.12f, 0.14f, 1.f}}};
    mesh.castShadow = true;
    auto& trail = o.AddComponent<engine::TrailRenderer>(32);
    trail.time = 0.35f;
    trail.width = 0.3f;
    trail.color = {1.f, 0.8f, 0.45f, 0.8f};
    auto& ball = o.AddComponent<Ball>();
    ball._rigidbody = &body;
    ball._trail = &trail;
    ball._enemyLayer = engine::Layers::Bit(GameLayers::Enemy);
    return o;
  });
}

// The dashed arc and the machinery that computes it, at the muzzle.
void BuildAiming(engine::World& world, Cannon& cannon, engine::SceneObject& muzzle,
                 engine::SceneObject& marker) {
  engine::SceneObject& logic = Child3D(world, "CannonLogic", muzzle, {0.f, 0.f, 0.f});
  auto& calculator = logic.AddComponent<VelocityCalculator>();
  engine::SceneObject& spawn = Child3D(world, "SpawnDirection", logic, {0.f, 0.f, 0.f});
  calculator.SpawnTransform = &spawn;
  calculator.TargetTransform = &marker;
  auto& prediction = logic.AddComponent<TrajectoryPrediction>();
  prediction._velocityCalculator = &calculator;
  prediction.resolution = 40;
  prediction.linecastResolution = 12;
  prediction.yLimit = 0.f;
  prediction.canHit = engine::Layers::Bit(GameLayers::Ground);
  engine::SceneObject& arc = Child3D(world, "TrajectoryLine", logic, {0.f, 0.f, 0.f});
  auto& line = arc.AddComponent<engine::LineRenderer>();
  line.width = 0.14f;
  line.dashLength = 0.7f;
  line.material = engine::Material{"TrajectoryLine", kArc, {0.f, 0.f}};
  prediction.line = &line;
  arc.AddComponent<TrajectoryDisplay>()._lineMaterial = &line;
  cannon._logicContainer = &logic;
  cannon._velocityCalculator = &calculator;
  logic.SetActive(false);
}

// The reload countdown beside the cannon, turned to the camera.
void BuildCountdown(engine::World& world, Cannon& cannon, engine::SceneObject& root) {
  engine::SceneObject& timer = Child3D(world, "CannonTimer", root, {-1.5f, 1.3f, 0.2f});
  timer.GetTransform().SetLocalEulerAngles({kMainCameraPitch, 0.f, 0.f});
  Part(world, timer, "TimerBack", Mesh::Box, {0.f, 0.f, 0.02f}, {1.5f, 0.55f, 0.02f},
       {0.08f, 0.08f, 0.1f, 0.7f});
  engine::SceneObject& textObject = Child3D(world, "TimerText", timer, {0.f, 0.f, 0.f});
  auto& text = textObject.AddComponent<engine::Text>();
  text.text = "05:00";
  text.fontSize = 44.f;
  text.bold = true;
  text.color = {1.f, 0.95f, 0.85f, 1.f};
  cannon._timerContainer = &timer;
  cannon._timeDisplay = &text;
  timer.SetActive(false);
}

// The shots counter stands in the top row, between the money counter and the settings gear
// (16 px margins, the gear 72 px wide): clear of the stage display and the kill counter below
// that row, which fade out as a turn begins, and of the wave's bar under them, which stays.
constexpr float kTopRowMargin = 16.f;
constexpr float kGearWidth = 72.f;
constexpr glm::vec2 kBallCounterSize{200.f, 56.f};

CannonBallCountUI& BuildBallCounter(engine::World& world, const ScreenParts& screen) {
  engine::SceneObject& safeArea = screen.safeArea->Object();
  engine::SceneObject& panel = Child(world, "CannonBallCount", safeArea);
  Pin(panel, {1.f, 1.f}, kBallCounterSize,
      {-(kTopRowMargin + kGearWidth + kTopRowMargin / 2.f), -kTopRowMargin});
  panel.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.4f};
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  auto& counter = panel.AddComponent<CannonBallCountUI>();
  counter._canvasGroup = &group;
  engine::SceneObject& icon = Child(world, "CannonBallIcon", panel);
  Pin(icon, {0.5f, 0.5f}, {40.f, 40.f}, {-58.f, 0.f});
  auto& image = icon.AddComponent<engine::Image>();
  image.color = {0.12f, 0.12f, 0.14f, 1.f};
  image.sprite = "Circle";
  engine::SceneObject& label = Child(world, "CannonBallCountText", panel);
  Pin(label, {0.5f, 0.5f}, {130.f, 56.f}, {24.f, 0.f});
  auto& text = label.AddComponent<engine::Text>();
  text.text = "3/3";
  text.fontSize = 36.f;
  text.bold = true;
  counter._shotsCount = &text;
  panel.SetActive(false);
  return counter;
}

}  // namespace

Cannon& BuildCannon(engine::World& world, GameData& hub, engine::ObjectRef place,
                    const ScreenParts& screen, const GameContentData& data) {
  engine::SceneObject* root = place.Get();
  if (!root) root = &world.CreateObject("CannonPlace");

  // The spot: a patch behind the cannon with the trigger that the hero steps into.
  engine::SceneObject& spot = Child3D(world, "Cannon", *root, kStand);
  spot.SetLayer(GameLayers::Zone);
  auto& trigger = spot.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {1.6f, 1.f, 1.4f};
  trigger.center = {0.f, 0.5f, 0.f};
  auto& cannon = spot.AddComponent<Cannon>();
  engine::SceneObject& spotDisplay = Child3D(world, "CannonSpotDisplay", spot, {0.f, 0.f, 0.f});
  Part(world, spotDisplay, "Patch", Mesh::Box, {0.f, 0.02f, 0.f}, {1.6f, 0.02f, 1.4f}, kSpot);
  cannon._spotDisplay = &spotDisplay;
  // The window is 540 pixels wide, half a phone's pixels: twice the default sensitivity lets
  // one drag across the screen sweep the marker over the whole battlefield.
  cannon._inputSensitivity = 1.f;
  cannon._interactionPlayerPoint = &Child3D(world, "CannonStand", *root, kStand);
  cannon._cameraPoint = &Child3D(world, "CannonCameraPoint", *root, kCameraPoint);

  // The stand and the barrel, which turns about its pivot to face the marker.
  Part(world, *root, "CannonBase", Mesh::Box, {0.f, 0.3f, 0.2f}, {1.1f, 0.6f, 1.2f}, kWood);
  Part(world, *root, "WheelLeft", Mesh::Cylinder, {-0.62f, 0.4f, 0.2f}, {0.8f, 0.12f, 0.8f}, kWood)
      .GetTransform()
      .SetLocalEulerAngles({0.f, 0.f, 90.f});
  Part(world, *root, "WheelRight", Mesh::Cylinder, {0.62f, 0.4f, 0.2f}, {0.8f, 0.12f, 0.8f}, kWood)
      .GetTransform()
      .SetLocalEulerAngles({0.f, 0.f, 90.f});
  engine::SceneObject& model = Child3D(world, "CannonModel", *root, kPivot);
  engine::SceneObject& tilt = Child3D(world, "CannonTilt", model, {0.f, 0.f, 0.f});
  tilt.GetTransform().SetLocalEulerAngles({90.f - kBarrelRaise, 0.f, 0.f});
  Part(world, tilt, "Barrel", Mesh::Cylinder, {0.f, kBarrelLength * 0.5f, 0.f},
       {0.45f, kBarrelLength, 0.45f}, kIron)
      .castShadow = true;
  Part(world, tilt, "Muzzle", Mesh::Cylinder, {0.f, kBarrelLength, 0.f}, {0.56f, 0.16f, 0.56f},
       kIron);
  Part(world, tilt, "Breech", Mesh::Sphere, {0.f, 0.f, 0.f}, {0.55f, 0.55f, 0.55f}, kIron);
  engine::SceneObject& muzzle =
      Child3D(world, "ShootingPoint", tilt, {0.f, kBarrelLength + 0.2f, 0.f});
  cannon._cannonModel = &model;
  cannon._shootingPoint = &muzzle;

  // The markers lie on the battlefield, apart from the cannon.
  engine::SceneObject& marker = Ring(world, "CannonTarget", kMarker, 1.8f);
  marker.GetTransform().SetPosition(kMarkerStart);
  marker.AddComponent<Crosshair>();
  marker.SetActive(false);
  cannon._targetPoint = &marker;
  engine::SceneObject& shotMarker = Ring(world, "CannonShotTarget", kShotMarker, 1.4f);
  shotMarker.SetActive(false);
  cannon._targetShotDisplay = &shotMarker;

  BuildAiming(world, cannon, muzzle, marker);
  BuildCountdown(world, cannon, *root);
  cannon._ballPrefab = BallTemplate();
  cannon._ballCountUI = &BuildBallCounter(world, screen);
  hub.Cannon = &cannon;

  // No progress display shows over the cannon's view.
  LevelsProgressBar::CannonInUse = [] {
    const ::Cannon* c = GameData::Instance ? GameData::Instance->Cannon.Get() : nullptr;
    return c && c->IsActivated;
  };

  // The place shows from its base level on; the cannon starts when it first shows.
  root->SetActive(false);
  BuildLockSpot(world, "CannonLock", root->GetTransform().Position(), root,
                data.balance.cannonBaseLevel);
  return cannon;
}

}  // namespace content
