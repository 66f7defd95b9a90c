#include "content/GameScene.h"

#include "combat/GlobalSettings.h"
#include "combat/LevelsHandler.h"
#include "content/GameContentData.h"
#include "content/PoolTemplates.h"
#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "modes/CameraShaker.h"
#include "services/Analytics.h"
#include "services/VibrationHandler.h"

namespace content {
namespace {

void BuildManagers(engine::World& world, const GameContentData& data,
                   engine::Ref<engine::Camera> camera) {
  engine::SceneObject& managers = world.CreateObject("Managers");
  engine::Transform* parent = &managers.GetTransform();

  auto& levels = world.CreateObject("LevelsHandler", parent).AddComponent<LevelsHandler>();
  (void)levels;
  world.CreateObject("GlobalSettings", parent).AddComponent<GlobalSettings>().ShowLoseScreen = true;
  world.CreateObject("Analytics", parent).AddComponent<Analytics>();

  auto& gameData = world.CreateObject("GameData", parent).AddComponent<GameData>();
  gameData.MonsterDatas = data.monsters;
  // Allied monsters grow with their level; the hero with the base level.
  gameData.MonstersScale = {1.0f, 1.08f, 1.16f, 1.24f, 1.32f, 1.4f};
  gameData.PlayerScale = {1.0f, 1.05f, 1.1f, 1.15f, 1.2f, 1.25f, 1.3f};
  gameData.WeaponsLevelUnlock = {2, 4};
  gameData.RequestDepthTexture = [camera] {
    if (engine::Camera* cam = camera.Get()) cam->RequestDepthTexture();
  };
  gameData.DeleteStoreKeyPressed = [] {
    return engine::Runtime::Current().GetInput().GetKeyDown(engine::Key::D);
  };

  auto& pools = world.CreateObject("ObjectPools", parent).AddComponent<ObjectPoolsHandler>();
  AssignPoolTemplates(pools);

  world.CreateObject("VibrationHandler").AddComponent<VibrationHandler>();
}

engine::Ref<engine::Camera> BuildCameraRig(engine::World& world) {
  engine::SceneObject& rig = world.CreateObject("CameraRig");
  rig.GetTransform().SetPosition({0.f, 14.f, -9.f});
  engine::SceneObject& shaken = world.CreateObject("CameraShake", &rig.GetTransform());
  shaken.AddComponent<CameraShaker>();
  engine::SceneObject& camera = world.CreateObject("MainCamera", &shaken.GetTransform());
  camera.SetTag("MainCamera");
  camera.GetTransform().SetLocalEulerAngles({55.f, 0.f, 0.f});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.fieldOfView = 50.f;
  return engine::Ref<engine::Camera>(&lens);
}

// Fills the parent rectangle.
void Stretch(engine::RectTransform& rect) {
  rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rect.sizeDelta = {0.f, 0.f};
}

// The screen interface: one full-screen canvas holding the floating joystick; the input event
// system is tagged so that a second one, brought in by another scene, can be told apart.
void BuildScreen(engine::World& world) {
  engine::SceneObject& events = world.CreateObject("EventSystem");
  events.SetTag("EventSystem");
  events.AddComponent<engine::EventSystem>();

  engine::SceneObject& canvas = world.CreateObject("Canvas");
  Stretch(canvas.AddComponent<engine::RectTransform>());
  engine::SceneObject& stick = world.CreateObject("Joystick", &canvas.GetTransform());
  Stretch(stick.AddComponent<engine::RectTransform>());
  stick.AddComponent<engine::FloatingJoystick>();
}

}  // namespace

void BuildGameScene(engine::World& world, const GameContentData& data) {
  engine::Ref<engine::Camera> camera = BuildCameraRig(world);
  BuildManagers(world, data, camera);
  BuildScreen(world);
}

}  // namespace content
