#include "content/GameScene.h"

#include "combat/MonstersArea.h"
#include "combat/PlaceStartFight.h"
#include "content/BaseBuilder.h"
#include "content/CannonBuilder.h"
#include "content/CapsulePlayerBuilder.h"
#include "content/EnemyBuilder.h"
#include "content/GameContentData.h"
#include "content/GameScreens.h"
#include "content/HeroBuilder.h"
#include "content/OfferButtonsBuilder.h"
#include "content/SceneManagers.h"
#include "content/SceneParts.h"
#include "content/ShopBuilder.h"
#include "content/SuitcaseBuilder.h"
#include "content/TutorialBuilder.h"
#include "content/UnitsScreen.h"
#include "core/GameData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "units/Player.h"

namespace content {
namespace {

// The yard's component over the points, locks and capacity spot that the base laid out.
void WireMonsterArea(engine::World& world, const MonsterAreaParts& parts) {
  auto& area = world.CreateObject("MonstersArea").AddComponent<MonstersArea>();
  area._points = parts.points;
  area._pointsLock = parts.pointLocks;
  area._capacityUpgrade = parts.capacityUpgrade;
}

}  // namespace

void BuildGameScene(engine::World& world, const GameContentData& data) {
  GameData& hub = BuildManagers(world, data, ManagerSetup{});
  BuildWaveHandler(world, data);
  // Before the base: it reveals the area upgrade when the first capsule's spot, restoring itself
  // as bought at creation, raises its purchase.
  TutorialGameplay& tutorial = CreateTutorial(world);
  // The monster area's points and locks, the capsules with their spots and locks and the start
  // place are built as plain parts in `base`; their own components take them from there.
  BaseParts base = BuildBase(world, hub, data);

  WireMonsterArea(world, base.monsterArea);
  if (engine::SceneObject* place = base.startPlace.Get()) place->AddComponent<PlaceStartFight>();
  BuildCapsulePlayer(world, hub, data.base.giantCapsule, data.balance.giantCapsuleBaseLevel);

  ScreenParts screen = BuildScreen(world);
  if (screen.safeArea && screen.safeArea->Parent())
    BuildUnitsScreen(world, *screen.safeArea->Parent());
  BuildGameScreens(world, screen);
  if (screen.safeArea) BuildOfferButtons(world, hub, screen.safeArea->Object());
  // The popup lies over the other screens: it may still be open when the win screen comes.
  BuildSuitcaseReward(world, hub, screen, data.base.suitcaseSpawn);

  HeroSetup setup;
  setup.start = data.base.heroStart;
  setup.monsters = &data.monsters;
  setup.stats = data.balance.hero;
  BuildHeroWithCamera(world, hub, screen, setup);
  BuildCannon(world, hub, base.cannonPlace, screen, data);
  WireTutorial(world, tutorial, base, screen, data.base.heroStart);
  // The shop's preview stands in front of the hero's camera, so it comes after it.
  BuildShop(world, hub, screen, base.shopPlace, &data.monsters);
}

}  // namespace content
