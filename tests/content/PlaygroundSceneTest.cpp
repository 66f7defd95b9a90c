/*
 * Plays the playground scene through a real runtime, in simulated time at 60 ticks per second.
 * Each test makes its own PlaygroundRun, which fills the saved counters, registers the content and
 * loads the scene; the test then advances time, steers the hero and reads the results through
 * global instances such as the hub, the wave and the monsters' area. The checks cover the starting
 * setup, the resting loot, the camera, paying at the spots, a fight and a producing capsule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/PlacePurchase.h"
#include "base/PlaceUpgrade.h"
#include "combat/AreaCollider.h"
#include "combat/Capsule.h"
#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "combat/Monster.h"
#include "combat/MonstersArea.h"
#include "content/GameContent.h"
#include "content/PlaygroundScene.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/nav/NavAgent.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/CameraMover.h"
#include "units/Collectable.h"
#include "units/Item.h"
#include "units/Player.h"
#include "units/PlayerSkin.h"
#include "units/UIHandler.h"
#include "units/UnitInventory.h"

namespace {

struct PlaygroundRun {
  std::unique_ptr<engine::Runtime> runtime;

  /// Loads the playground; `money` and `badges` are the saved counters, which the hero carries.
  explicit PlaygroundRun(int money = 0, int badges = 0) {
    engine::RuntimeOptions options;
    options.prefs = std::make_unique<engine::MemoryPrefsStore>();
    // The counters have to be stored before the runtime is built, because the store is moved into
    // it and the scene reads them while loading.
    options.prefs->SetInt("Money", money);
    options.prefs->SetInt("BadgeDNA", badges);
    // A fixed seed makes random choices repeat from run to run.
    options.seed = 5;
    runtime = std::make_unique<engine::Runtime>(std::move(options));
    std::string error;
    EXPECT_TRUE(content::RegisterGameContent(*runtime, error)) << error;
    EXPECT_TRUE(runtime->GetWorld().LoadScene("playground"));
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest tick: 1.6 seconds give 96. Plain truncation could lose a
    // tick when the product falls just below a whole number.
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) runtime->Tick(1.0 / 60);
  }
  /// Steers the hero with the stick straight to `target` and lets go there; false when it did
  /// not get there within `seconds`.
  bool WalkTo(glm::vec3 target, double seconds) {
    const Player* hero = GameData::Instance->Player.Get();
    // The distance is tested before each tick, so a hero who arrives with the very last tick still
    // counts as late.
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      glm::vec3 d = target - hero->GetTransform().Position();
      // Only the ground distance matters; a height difference would otherwise keep the hero from
      // ever being close enough.
      d.y = 0.f;
      // Also protects the normalize below, which would divide by zero if the hero stood exactly on
      // the target.
      if (glm::length(d) < 0.1f) {
        runtime->GetInput().SetStickOverride(std::nullopt);
        return true;
      }
      d = glm::normalize(d);
      runtime->GetInput().SetStickOverride(glm::vec2(d.x, d.z));
      runtime->Tick(1.0 / 60);
    }
    // The stick is released after a timeout too, or the hero would keep walking during the rest of
    // the test.
    runtime->GetInput().SetStickOverride(std::nullopt);
    return false;
  }
  std::vector<Collectable*> LyingPickups() const {
    std::vector<Collectable*> all, lying;
    runtime->GetWorld().FindObjectsOfType(all);
    for (Collectable* c : all) {
      // Leaves out pickups that are already collected or not yet initialised. The pointers belong
      // to the world, so use them before the next tick.
      if (!c->IsCollected() && c->Inited()) lying.push_back(c);
    }
    return lying;
  }
};

}  // namespace

TEST(PlaygroundScene, TheHeroIsWiredToTheHubAndWearsTheDefaultModel) {
  PlaygroundRun run;
  run.Seconds(0.1);
  GameData* hub = GameData::Instance;
  ASSERT_NE(hub, nullptr);
  Player* hero = hub->Player.Get();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hub->PlayerObject.Get(), &hero->Object());
  EXPECT_NE(hub->BaseUpgrade.Get(), nullptr);
  // The hero starts on the base side, so of the two area colliders only the player's own is
  // active.
  EXPECT_TRUE(hub->PlayerAreaCollider->IsActivated);
  EXPECT_FALSE(hub->EnemyAreaCollider->IsActivated);
  EXPECT_NE(hub->CameraShaker.Get(), nullptr);
  EXPECT_NE(UIHandler::Instance, nullptr);
  ASSERT_NE(hero->CurrentPlayerSkin(), nullptr);
  EXPECT_EQ(hero->CurrentPlayerSkin()->MonsterType, MonsterType::Poppy);
  // An exact comparison after six ticks: without input the hero must not drift or sink from its
  // start.
  EXPECT_EQ(hero->GetTransform().Position(), content::PlaygroundScene::kHeroStart);
  // The body wears Poppy's first skin from the monster table.
  EXPECT_EQ(hero->SkinnedMeshRenderer()->materials,
            hub->MonsterSkinMaterial(MonsterType::Poppy, 0));
  EXPECT_NE(hero->HealthBarUI(), nullptr);
}

TEST(PlaygroundScene, ThePilesComeToRestOnTheFloorVisibleAndReadyToTake) {
  PlaygroundRun run;
  run.Seconds(1.6);
  const std::vector<Collectable*> pickups = run.LyingPickups();
  EXPECT_EQ(pickups.size(), 34u) << "five heaps: 8 + 6 + 8 + 6 + 6";
  std::vector<engine::Bounds> boxes;
  int money = 0;
  for (Collectable* c : pickups) {
    EXPECT_TRUE(c->FinishedTimer());
    EXPECT_LT(c->GetTransform().Position().z, 0.f) << "on the base side";
    const auto* look = c->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->IsDrawn());
    EXPECT_TRUE(look->castShadow);
    boxes.push_back(look->WorldBounds());
    money += c->Item()->Type() == ItemType::Money ? 1 : 0;
  }
  // Of the 34 pickups 22 are money, which leaves 12 of other types.
  EXPECT_EQ(money, 22);
  // Each one lies on the floor or on another one: none was frozen in the air.
  constexpr float kTouch = 0.02f;
  // A pickup is supported when its underside is near the floor or level with the top of a box it
  // overlaps in both x and z. With an underside at 0.31 and a top at 0.30 the gap of 0.01 is
  // within the 0.02 allowed. Boxes that only touch side by side do not count as overlapping.
  for (const engine::Bounds& b : boxes) {
    bool supported = b.min.y < kTouch;
    for (const engine::Bounds& under : boxes) {
      const bool overlaps = b.min.x < under.max.x && under.min.x < b.max.x &&
                            b.min.z < under.max.z && under.min.z < b.max.z;
      supported = supported || (overlaps && std::abs(b.min.y - under.max.y) < kTouch);
    }
    EXPECT_TRUE(supported) << "a pickup hangs at " << b.min.y;
  }
}

TEST(PlaygroundScene, TheCameraFollowsTheWalkingHero) {
  PlaygroundRun run;
  run.Seconds(0.1);
  Player* hero = GameData::Instance->Player.Get();
  CameraMover* mover = GameData::Instance->CameraMover.Get();
  ASSERT_NE(mover, nullptr);
  // The distance is taken once the scene has run a few ticks and compared again while the stick is
  // still held, so a camera that lags behind or catches up only after a stop would fail.
  const glm::vec3 offset = mover->GetTransform().Position() - hero->GetTransform().Position();
  run.runtime->GetInput().SetStickOverride(glm::vec2(1.f, 0.f));
  run.Seconds(1.0);
  EXPECT_NEAR(hero->GetTransform().Position().x, 2.4f, 0.05f);
  const glm::vec3 now = mover->GetTransform().Position() - hero->GetTransform().Position();
  EXPECT_NEAR(now.x, offset.x, 0.05f);
  EXPECT_NEAR(now.z, offset.z, 0.05f);
}

TEST(PlaygroundScene, WalkingOntoTheSpotsWithAStackPaysIntoThem) {
  // 14 money covers the base's first price of 10, and 10 badges cover the capsule's price of 8.
  PlaygroundRun run(14, 10);
  run.Seconds(0.1);
  GameData* hub = GameData::Instance;
  Player* hero = hub->Player.Get();
  PlaceUpgrade* base = hub->BaseUpgrade.Get();
  engine::SceneObject* capsuleSpot = run.runtime->GetWorld().FindObject("CapsuleSpot");
  ASSERT_NE(capsuleSpot, nullptr);
  auto* capsule = capsuleSpot->GetComponent<PlacePurchase>();
  ASSERT_NE(capsule, nullptr);
  engine::SceneObject* stand = capsule->_objectSaled.Get();
  ASSERT_NE(stand, nullptr);
  EXPECT_FALSE(stand->ActiveSelf());
  // Both lie on the floor, seen, with their prices written on them in the world.
  for (const PlacePurchase* spot : std::vector<const PlacePurchase*>{base, capsule}) {
    EXPECT_TRUE(spot->GetComponent<engine::MeshRenderer>()->IsDrawn());
    const engine::Text* price = spot->_costDisplay.Get();
    ASSERT_NE(price, nullptr);
    // A price without a RectTransform is placed by an ordinary transform in the world, not laid
    // out on a screen canvas.
    EXPECT_EQ(price->GetComponent<engine::RectTransform>(), nullptr);
    EXPECT_EQ(price->text, std::to_string(spot->Cost()));
  }
  EXPECT_EQ(base->_levelDisplay->text, "Base 1");
  EXPECT_EQ(base->Cost(), 10);
  EXPECT_EQ(capsule->Cost(), 8);
  // Taken before the first payment; after the upgrade there would be nothing smaller to compare
  // with.
  const float scaleBefore = hero->GetTransform().LocalScale().x;

  ASSERT_TRUE(run.WalkTo(content::PlaygroundScene::kBaseUpgradeAt, 6.0));
  // Payment goes on while the hero stands on the spot, so time has to pass after he arrives.
  run.Seconds(3.0);
  EXPECT_EQ(base->UpgradeLevel(), 2);
  EXPECT_EQ(base->Cost(), 20);
  EXPECT_EQ(base->_levelDisplay->text, "Base 2");
  EXPECT_GT(hero->GetTransform().LocalScale().x, scaleBefore) << "the hero grows with the base";
  // The amount is read and not assumed, because the hero may cross loot on his way. It must equal
  // the number of money items he carries; the null test in the predicate skips empty slots.
  const int money = hub->Money()->Count();
  EXPECT_EQ(money, static_cast<int>(std::count_if(
                       hero->UnitInventory()->Items().begin(), hero->UnitInventory()->Items().end(),
                       [](const auto& i) { return i && i->Type() == ItemType::Money; })));

  ASSERT_TRUE(run.WalkTo(content::PlaygroundScene::kCapsuleSpotAt, 8.0));
  run.Seconds(3.0);
  EXPECT_TRUE(capsule->Saled());
  // Once sold, the spot disappears and the stand it was selling appears in its place.
  EXPECT_FALSE(capsuleSpot->ActiveSelf());
  EXPECT_TRUE(stand->ActiveSelf());
  EXPECT_EQ(hub->Money()->Count(), money) << "the capsule takes badges only";
  // 10 badges less the price of 8 leave 2.
  EXPECT_EQ(hub->BadgeDNA()->Count(), 2);
  EXPECT_EQ(base->UpgradeLevel(), 2) << "walking off the base spot ended its payments";
}

TEST(PlaygroundScene, AnEnemyPatrolsTheEnemySideAndTheHeroCanBeatIt) {
  PlaygroundRun run;
  run.Seconds(0.5);
  EnemiesHandler* wave = EnemiesHandler::Instance;
  ASSERT_NE(wave, nullptr);
  ASSERT_EQ(wave->Enemies.size(), 1u);
  Enemy* enemy = wave->Enemies[0].Get();
  ASSERT_NE(enemy, nullptr);
  EXPECT_GT(enemy->GetTransform().Position().z, 0.f);
  ASSERT_NE(enemy->_skinnedMeshRenderer.Get(), nullptr);
  EXPECT_TRUE(enemy->_skinnedMeshRenderer->Object().ActiveInHierarchy());
  EXPECT_NE(enemy->HealthBarUI(), nullptr);

  // The hero steps up to it and the two fight until the enemy falls.
  Player* hero = GameData::Instance->Player.Get();
  // Held as a reference that can tell when its object is gone, since the raw enemy pointer must
  // not be used after the fight.
  const engine::ObjectRef first = &enemy->Object();
  int kills = 0;
  EnemiesHandler::AllEnemiesKilled.Subscribe(&kills, [&kills] { ++kills; });
  // At most 1800 ticks, which is 30 simulated seconds, so a fight that never ends fails the test
  // and does not hang it.
  for (int i = 0; i < 60 * 30 && kills == 0; ++i) {
    if (Enemy* e = wave->NextEnemy()) {
      // The hero is set down 0.8 in front of the enemy, on the side facing the base, in every
      // tick. The fight therefore does not depend on path finding or on where the patrol has gone.
      hero->_navMeshAgent->Warp(e->GetTransform().Position() + glm::vec3(0.f, 0.f, -0.8f));
    }
    run.runtime->Tick(1.0 / 60);
  }
  // The event is static and its handler captures a local variable, so it has to be removed before
  // the test returns. It stands ahead of the assertions below because a failing one leaves the
  // function at once.
  EnemiesHandler::AllEnemiesKilled.UnsubscribeAll(&kills);
  EXPECT_EQ(kills, 1);
  // Its loot lies on the enemy side, away from the heaps on the base side.
  int loot = 0;
  for (Collectable* c : run.LyingPickups()) loot += c->GetTransform().Position().z > 0.f ? 1 : 0;
  EXPECT_GE(loot, 2);
  // A fresh enemy takes its place a little later.
  run.Seconds(3.5);
  ASSERT_EQ(wave->Enemies.size(), 1u);
  // The enemy now in the list is a new object: the reference to the first one has become empty.
  EXPECT_FALSE(first);
  EXPECT_TRUE(wave->Enemies[0]->IsAlive());
}

TEST(PlaygroundScene, TheWorkingCapsuleFillsTheOpenPointsOfItsYardAndThenWaits) {
  PlaygroundRun run;
  run.Seconds(0.1);
  engine::SceneObject* root = run.runtime->GetWorld().FindObject("PlaygroundCapsule");
  ASSERT_NE(root, nullptr) << "bought from the start";
  Capsule* capsule = root->GetComponent<Capsule>();
  ASSERT_NE(capsule, nullptr);
  // The key joins the object's name and the monster kind with a space, so renaming the object in
  // the scene changes it.
  EXPECT_EQ(capsule->LevelKey(), "PlaygroundCapsule Alien");
  EXPECT_TRUE(capsule->IsCapsuleModel());
  MonstersArea* area = MonstersArea::Instance;
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->_pointsUnlocked.size(), 2u) << "base level 1 opens two points";
  // Long enough for both monsters to be made and to walk to their points.
  run.Seconds(14.0);
  ASSERT_EQ(area->Monsters.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const Monster* m = area->Monsters[i].Get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->MonsterType(), MonsterType::Alien);
    // Monsters take the points in unlocking order, so the list positions match one to one.
    EXPECT_EQ(m->TargetPoint(), area->_pointsUnlocked[i].Get());
    glm::vec3 d = m->GetTransform().Position() - m->TargetPoint()->GetTransform().Position();
    EXPECT_LT(std::hypot(d.x, d.z), 0.5f) << "monster " << i << " reached its point";
  }
  // More time passes with both points taken. The count must stay at two, and the capsule must not
  // be busy with a third monster that would have nowhere to stand.
  run.Seconds(8.0);
  EXPECT_EQ(area->Monsters.size(), 2u);
  EXPECT_FALSE(capsule->CreatingMonster());
}
