/*
 * Assembles a scene's managers in code and returns the hub, the GameData component, filled from
 * the content data. Physics layer rules are set first; then each manager gets its own object, and
 * its fields are written once AddComponent has returned. The setup flags decide which optional
 * managers exist at all.
 */
#include "content/SceneManagers.h"

#include "combat/FightHandler.h"
#include "combat/GlobalSettings.h"
#include "combat/LevelsHandler.h"
#include "content/CapsuleBuilder.h"
#include "content/GameContentData.h"
#include "content/GameLayers.h"
#include "content/PoolTemplates.h"
#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/RemoteConfigManager.h"
#include "services/SoundHandler.h"
#include "services/VibrationHandler.h"
#include "units/LostLoot.h"

namespace content {
namespace {

// A flat red ring where the hero dropped its load.
engine::Template LostLootTemplate() {
  return engine::Template("LostLoot", [](engine::World& w) -> engine::SceneObject& {
    engine::SceneObject& o = w.CreateObject("LostLoot");
    o.AddComponent<LostLoot>();
    auto& ring = o.AddComponent<engine::MeshRenderer>();
    ring.mesh = engine::MeshRenderer::Mesh::Cylinder;
    ring.scale = {1.6f, 0.02f, 1.6f};
    // Half the 0.02 thickness, so the disc rests on the object's own height instead of sinking
    // halfway below it.
    ring.offset = {0.f, 0.01f, 0.f};
    ring.materials = {engine::Material{"LostLoot", {0.95f, 0.25f, 0.2f, 0.45f}}};
    return o;
  });
}

}  // namespace

GameData& BuildManagers(engine::World& world, const GameContentData& data,
                        const ManagerSetup& setup) {
  GameLayers::SeparateZones(engine::Runtime::Current().GetPhysics());
  GameLayers::LetFightersPassPickups(engine::Runtime::Current().GetPhysics());
  engine::SceneObject& managers = world.CreateObject("Managers");
  engine::Transform* parent = &managers.GetTransform();

  // With levels off neither handler exists, so the scene has to start its own waves, as
  // PlaygroundWave does.
  if (setup.levels) {
    world.CreateObject("LevelsHandler", parent).AddComponent<LevelsHandler>();
    world.CreateObject("FightHandler", parent).AddComponent<FightHandler>();
  }
  // Present in every scene; the setup only decides the flag.
  world.CreateObject("GlobalSettings", parent).AddComponent<GlobalSettings>().ShowLoseScreen =
      setup.showLoseScreen;
  if (setup.services) world.CreateObject("Analytics", parent).AddComponent<Analytics>();

  auto& hub = world.CreateObject("GameData", parent).AddComponent<GameData>();
  hub.MonsterDatas = data.monsters;
  hub.MonstersScale = data.balance.monstersScale;
  hub.PlayerScale = data.balance.playerScale;
  hub.WeaponsLevelUnlock = data.balance.weaponsLevelUnlock;
  // A bit mask, not the plain layer number that SetLayer takes.
  hub.CollectableLayer = engine::Layers::Bit(GameLayers::Collectable);
  hub.LostLootPrefab = LostLootTemplate();
  hub.PortalMaterials = PortalMaterials();
  // The runtime is looked up at each call, so the function captures nothing and reads the input
  // current at that moment.
  hub.DeleteStoreKeyPressed = [] {
    return engine::Runtime::Current().GetInput().GetKeyDown(engine::Key::D);
  };

  auto& pools = world.CreateObject("ObjectPools", parent).AddComponent<ObjectPoolsHandler>();
  AssignPoolTemplates(pools);
  // The remote settings choose how the capsules look in every scene that has them.
  world.CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
  world.CreateObject("VibrationHandler").AddComponent<VibrationHandler>();
  world.CreateObject("SoundHandler").AddComponent<SoundHandler>();
  if (setup.services) {
    // A root object, as it is kept across scene loads; the deployment's advert settings stand
    // where a scene editor's values would.
    world.CreateObject("AdManager")
        .AddComponent<AdManager>()
        .UseDeploymentSettings(engine::Runtime::Current().GetServices().adSettings);
  }
  // The hub is not complete yet: the scene builder still adds the zones and base upgrade, and
  // WireHub the camera, joystick and player.
  return hub;
}

}  // namespace content
