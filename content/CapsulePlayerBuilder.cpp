#include "content/CapsulePlayerBuilder.h"

#include "base/LockSpot.h"
#include "content/CapsuleBuilder.h"
#include "content/GameLayers.h"
#include "content/ShapePart.h"
#include "core/GameData.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "modes/CapsulePlayer.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

const glm::vec4 kMetal{0.62f, 0.66f, 0.72f, 1.f};
const glm::vec4 kDarkMetal{0.28f, 0.26f, 0.36f, 1.f};
const glm::vec4 kViolet{0.62f, 0.3f, 0.92f, 1.f};
const glm::vec4 kGlass{0.75f, 0.9f, 1.f, 0.3f};
// The base hides the lowered glass: raised to its local height of -0.15 the tube spans the
// floor up to the cap; lowered to -2.05 its top sinks just under the base's rim.
constexpr float kBaseHeight = 0.6f;
constexpr float kGlassCentre = 1.4f;
constexpr float kGlassHeight = 2.4f;
// The smoke's pivot: its local height runs from -1.7 to 0.2, from the floor to the cap.
constexpr float kSmokePivotHeight = 1.8f;
// The rig's place for the giant's framing, from the capsule: higher and further back than the
// play framing, so that a hero three times as tall still fits.
constexpr glm::vec3 kCameraPoint{0.f, 13.f, -14.f};

}  // namespace

CapsulePlayerBuild BuildCapsulePlayer(engine::World& world, GameData& hub, glm::vec3 at,
                                      int requiredBaseLevel) {
  engine::SceneObject& root = world.CreateObject("GiantCapsule");
  root.GetTransform().SetPosition(at);
  root.SetLayer(GameLayers::Zone);
  auto& trigger = root.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {1.4f, 1.f, 1.4f};
  trigger.center = {0.f, 0.5f, 0.f};
  auto& capsule = root.AddComponent<CapsulePlayer>();

  Part(world, root, "GiantCapsuleBase", Mesh::Cylinder, {0.f, kBaseHeight / 2.f, 0.f},
       {2.1f, kBaseHeight, 2.1f}, kDarkMetal);
  Part(world, root, "GiantCapsuleRim", Mesh::Cylinder, {0.f, kBaseHeight, 0.f}, {1.8f, 0.05f, 1.8f},
       kViolet);
  // The pillar stands on the far side from the camera, so the hero stays in view inside.
  Part(world, root, "GiantCapsulePillar", Mesh::Box, {0.f, 1.5f, 1.05f}, {0.4f, 3.f, 0.25f},
       kDarkMetal);
  Part(world, root, "GiantCapsuleCap", Mesh::Cylinder, {0.f, 2.85f, 0.f}, {2.f, 0.35f, 2.f},
       kViolet);
  Part(world, root, "GiantCapsuleDome", Mesh::Sphere, {0.f, 3.05f, 0.f}, {1.3f, 0.45f, 1.3f},
       kMetal);
  Part(world, root, "GiantCapsuleLight", Mesh::Sphere, {0.f, 3.3f, 0.f}, glm::vec3(0.28f),
       {1.f, 0.6f, 1.f, 1.f});

  engine::SceneObject& glass = world.CreateObject("GiantCapsuleGlass", &root.GetTransform());
  glass.GetTransform().SetLocalPosition({0.f, capsule._yGlassDownPos, 0.f});
  auto& tube = glass.AddComponent<engine::MeshRenderer>();
  tube.mesh = Mesh::Cylinder;
  tube.scale = {1.7f, kGlassHeight, 1.7f};
  tube.offset = {0.f, kGlassCentre, 0.f};
  tube.materials = {engine::Material{"GiantCapsuleGlass", kGlass}};
  capsule._capsuleGlass = &glass;

  engine::SceneObject& pivot = world.CreateObject("GiantCapsuleSmokePivot", &root.GetTransform());
  pivot.GetTransform().SetLocalPosition({0.f, kSmokePivotHeight, 0.f});
  engine::SceneObject& smokeObject = world.CreateObject("GiantCapsuleSmoke", &pivot.GetTransform());
  smokeObject.GetTransform().SetLocalPosition({0.f, CapsulePlayer::kSmokeFromHeight, 0.f});
  auto& smoke = smokeObject.AddComponent<engine::ParticleEffect>();
  smoke.settings.looping = true;
  smoke.settings.emissionRate = 45.f;
  smoke.settings.lifetime = 1.2f;
  smoke.settings.startSpeed = 0.35f;
  smoke.settings.shape = engine::EmitShape::Dome;
  smoke.settings.startSize = 0.36f;
  smoke.settings.sizeJitter = 0.4f;
  smoke.settings.endSize = 1.7f;
  smoke.settings.gravity = -0.5f;  // it rises
  smoke.settings.color = {1.f, 0.97f, 1.f, 1.f};
  smoke.settings.endColor = {0.8f, 0.7f, 0.95f, 1.f};
  smoke.settings.maxParticles = 90;
  smokeObject.SetActive(false);
  capsule._smokeFX = &smoke;

  engine::SceneObject& timer = world.CreateObject("Countdown", &root.GetTransform());
  timer.GetTransform().SetLocalPosition({0.f, 4.f, 0.f});
  auto& time = timer.AddComponent<engine::Text>();
  time.text = "05:00";
  time.fontSize = 46.f;
  time.bold = true;
  time.color = {1.f, 0.95f, 0.6f, 1.f};
  timer.SetActive(false);
  capsule._timerContainer = &timer;
  capsule._timeDisplay = &time;

  engine::SceneObject& inside = world.CreateObject("GiantCapsuleInside", &root.GetTransform());
  capsule._interactionPlayerPoint = &inside;
  engine::SceneObject& cameraPoint =
      world.CreateObject("GiantCapsuleCameraPoint", &root.GetTransform());
  cameraPoint.GetTransform().SetLocalPosition(kCameraPoint);
  capsule._cameraPoint = &cameraPoint;

  hub.CapsulePlayer = &capsule;
  root.SetActive(false);
  CapsulePlayerBuild build;
  build.capsule = &capsule;
  build.lock = &BuildLockSpot(world, "GiantCapsuleLock", at, &root, requiredBaseLevel);
  return build;
}

}  // namespace content
