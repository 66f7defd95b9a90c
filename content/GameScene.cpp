#include "content/GameScene.h"

#include "content/BaseBuilder.h"
#include "content/EnemyBuilder.h"
#include "content/GameContentData.h"
#include "content/HeroBuilder.h"
#include "content/SceneManagers.h"
#include "content/SceneParts.h"
#include "content/UnitsScreen.h"
#include "core/GameData.h"
#include "engine/scene/World.h"
#include "units/Player.h"

namespace content {

void BuildGameScene(engine::World& world, const GameContentData& data) {
  GameData& hub = BuildManagers(world, data, ManagerSetup{});
  BuildWaveHandler(world, data);
  // The monster area's points and locks, the capsules with their spots and locks and the start
  // place are built as plain parts in `base`; their own components take them from there.
  BaseParts base = BuildBase(world, hub, data);

  ScreenParts screen = BuildScreen(world);
  if (screen.safeArea && screen.safeArea->Parent())
    BuildUnitsScreen(world, *screen.safeArea->Parent());

  HeroSetup setup;
  setup.start = data.base.heroStart;
  setup.monsters = &data.monsters;
  setup.joystick = screen.joystick;
  setup.stats = data.balance.hero;
  Player& hero = BuildHero(world, setup);
  hub.Player = &hero;

  const engine::ObjectRef heroObject(&hero.Object());
  CameraRigParts rig = BuildCameraRig(world, heroObject);
  WireHub(hub, rig, screen, heroObject);
}

}  // namespace content
