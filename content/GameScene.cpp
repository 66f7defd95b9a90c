#include "content/GameScene.h"

#include "combat/GlobalSettings.h"
#include "combat/LevelsHandler.h"
#include "content/CapsuleBuilder.h"
#include "content/GameContentData.h"
#include "content/PoolTemplates.h"
#include "content/SceneParts.h"
#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/RemoteConfigManager.h"
#include "services/VibrationHandler.h"

namespace content {
namespace {

GameData& BuildManagers(engine::World& world, const GameContentData& data) {
  engine::SceneObject& managers = world.CreateObject("Managers");
  engine::Transform* parent = &managers.GetTransform();

  world.CreateObject("LevelsHandler", parent).AddComponent<LevelsHandler>();
  world.CreateObject("GlobalSettings", parent).AddComponent<GlobalSettings>().ShowLoseScreen = true;
  world.CreateObject("Analytics", parent).AddComponent<Analytics>();

  auto& gameData = world.CreateObject("GameData", parent).AddComponent<GameData>();
  gameData.MonsterDatas = data.monsters;
  gameData.PortalMaterials = PortalMaterials();
  // Allied monsters grow with their level; the hero with the base level.
  gameData.MonstersScale = {1.0f, 1.08f, 1.16f, 1.24f, 1.32f, 1.4f};
  gameData.PlayerScale = {1.0f, 1.05f, 1.1f, 1.15f, 1.2f, 1.25f, 1.3f};
  gameData.WeaponsLevelUnlock = {2, 4};
  gameData.DeleteStoreKeyPressed = [] {
    return engine::Runtime::Current().GetInput().GetKeyDown(engine::Key::D);
  };

  auto& pools = world.CreateObject("ObjectPools", parent).AddComponent<ObjectPoolsHandler>();
  AssignPoolTemplates(pools);

  world.CreateObject("VibrationHandler").AddComponent<VibrationHandler>();
  // A root object, as it is kept across scene loads; the deployment's advert settings stand
  // where a scene editor's values would.
  world.CreateObject("AdManager")
      .AddComponent<AdManager>()
      .UseDeploymentSettings(engine::Runtime::Current().GetServices().adSettings);
  world.CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
  return gameData;
}

}  // namespace

void BuildGameScene(engine::World& world, const GameContentData& data) {
  // The hero arrives with the units; until then the rig stays at its framing.
  const engine::ObjectRef player;
  CameraRigParts rig = BuildCameraRig(world, player);
  ScreenParts screen = BuildScreen(world);
  WireHub(BuildManagers(world, data), rig, screen, player);
}

}  // namespace content
