/*
 * Drives a monster-producing capsule through simulated frames and checks when it delivers, what
 * stops it, how its level is kept and which model it shows. A test seeds the saved settings, lays
 * out the scene with `BuildCapsules`, adds a capsule with `MakeCapsule`, then steps the clock
 * until a state is reached and compares times or counts. The capsule reads its saved level and the
 * base level lists while it starts, so these have to be in place before `MakeCapsule`. Deliveries
 * are seen through `deliveredAt`, which gains one real time per `MonsterAdded` and is never
 * cleared, so waits compare its size with a running total.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/combat/CapsuleFixture.h"

using namespace combat_test;

namespace {

class CapsuleTest : public CapsuleFixture {};

// Both gaps are measured in real time at double speed: 5 game seconds take 2.5 real ones and the
// pause stays 0.4, giving 2.9. Production on real time would give 5.4, a pause on game time 2.7,
// both far outside the tolerance of three frames.
TEST_F(CapsuleTest, DeliversAMonsterEveryFiveGameSecondsAndFourTenthsOfARealSecond) {
  BuildCapsules(5, 4);  // five open points
  // Twice as fast: a production that wrongly counted real time, or a pause that wrongly
  // counted game time, would both show in the gaps.
  rt.GetClock().SetTimeScale(2.f);
  CapsuleParts p = MakeCapsule();
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 3; }, 20.0));
  EXPECT_NEAR(deliveredAt[1] - deliveredAt[0], 2.5 + 0.4, 0.03);
  EXPECT_NEAR(deliveredAt[2] - deliveredAt[1], 2.5 + 0.4, 0.03);

  // The next one shows in the capsule 0.6 game seconds (0.3 real) before it walks out, while
  // the glass goes down over it.
  std::optional<double> shownAt;
  ::Monster* shown = nullptr;
  ASSERT_TRUE(RunUntil([&] { return p.capsule->HeldMonster() != nullptr; }, 5.0));
  shownAt = Now();
  shown = p.capsule->HeldMonster();
  EXPECT_TRUE(p.capsule->MonsterCreated());
  const glm::vec3 made = shown->GetTransform().Position();
  EXPECT_NEAR(made.x, kCapsuleAt.x, 1e-4f);
  EXPECT_NEAR(made.z, kCapsuleAt.z, 1e-4f);
  // Stops at 0.26 s, just short of the 0.3 s after which the monster leaves, so the glass is
  // checked fully down while the monster is still inside.
  Run(0.26);
  EXPECT_NEAR(p.glass->GetTransform().LocalPosition().y, p.capsule->_yGlassDownPos, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 4; }, 5.0));
  EXPECT_NEAR(deliveredAt[3] - *shownAt, 0.3, 0.03);
  ASSERT_EQ(area->Monsters.size(), 4u);
  EXPECT_EQ(area->Monsters[3].Get(), shown);
  EXPECT_EQ(shown->TargetPoint(), points[3]) << "each monster takes the next point";
  EXPECT_EQ(p.capsule->HeldMonster(), nullptr);
  EXPECT_EQ(area->MonstersCount, 4);
  // Out of the capsule, the glass rises again and the smoke is gone.
  Run(0.25);
  EXPECT_NEAR(p.glass->GetTransform().LocalPosition().y, p.capsule->_yGlassUpPos, 1e-4f);
  EXPECT_FALSE(p.smoke->Object().ActiveSelf());
}

// A production takes its place in `MonstersCount` when it starts, not when it delivers, so a
// capsule that finds no free point must leave the count alone. A count above 2 here would mean a
// place held for a monster that never comes.
TEST_F(CapsuleTest, WithEveryPointTakenTheCapsuleWaitsUntilAPointOpens) {
  BuildCapsules(5);  // capacity level 1: two open points
  CapsuleParts p = MakeCapsule();
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 2; }, 20.0));
  // Fifteen seconds would fit two more full cycles of 5.4 s, so an unchanged delivery count shows
  // real waiting and not a slow production. `templatesMade` also rules out a monster made but
  // never delivered.
  Run(15.0);
  EXPECT_EQ(deliveredAt.size(), 2u);
  EXPECT_EQ(templatesMade, 2);
  EXPECT_FALSE(p.capsule->CreatingMonster());
  EXPECT_EQ(area->MonstersCount, 2) << "a production that did not start counts nothing";

  capacity->Buy(true);  // the third point opens
  const double opened = Now();
  ASSERT_TRUE(RunUntil([&] { return p.capsule->CreatingMonster(); }, 1.0));
  // An opened point restarts the capsule after its own `_delay`, 0.5 s here, and not after the 0.4
  // s pause that follows a delivery.
  EXPECT_NEAR(Now() - opened, p.capsule->_delay, 0.03);
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 3; }, 6.0));
  EXPECT_EQ(area->Monsters[2]->TargetPoint(), points[2]);
}

TEST_F(CapsuleTest, AFightCancelsTheProductionAndGivesItsPlaceBackUntilTheFightEnds) {
  BuildCapsules(5, 4);
  CapsuleParts p = MakeCapsule();
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 1; }, 10.0));
  ASSERT_TRUE(RunUntil([&] { return p.capsule->CreatingMonster(); }, 2.0));
  // Two of the five seconds pass, so the fight hits a production that is well under way but has no
  // monster yet. The count of 2 below is one delivered monster plus the place held for this one.
  Run(2.0);
  EXPECT_TRUE(p.smoke->Object().ActiveSelf());
  EXPECT_TRUE(p.smoke->IsPlaying());
  EXPECT_EQ(area->MonstersCount, 2);

  StartFight();
  EXPECT_FALSE(p.capsule->CreatingMonster());
  EXPECT_EQ(area->MonstersCount, 1) << "the place of the cancelled monster is given back";
  EXPECT_FALSE(p.smoke->Object().ActiveSelf());
  Run(0.55);
  EXPECT_NEAR(p.glass->GetTransform().LocalPosition().y, p.capsule->_yGlassDownPos, 1e-4f);
  Run(10.0);
  EXPECT_EQ(deliveredAt.size(), 1u) << "paused for the fight";
  EXPECT_EQ(templatesMade, 1);

  // The fight is won and the next level starts: the glass rises after two seconds and the
  // capsule produces again after its delay.
  fight->FinishFight();
  LevelsHandler::StartedNewLevel.Raise();
  const double ended = Now();
  Run(1.9);
  EXPECT_FALSE(p.capsule->CreatingMonster());
  EXPECT_NEAR(p.glass->GetTransform().LocalPosition().y, p.capsule->_yGlassDownPos, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return p.capsule->CreatingMonster(); }, 2.0));
  // The wait adds up in sequence: 2.0 s before the glass moves, 0.4 s for it to rise, then the
  // delay of 0.5 s, 2.9 s in all. The tolerance is wider than elsewhere because several steps each
  // end on a frame boundary.
  EXPECT_NEAR(Now() - ended, 2.0 + 0.4 + p.capsule->_delay, 0.05);
  EXPECT_NEAR(p.glass->GetTransform().LocalPosition().y, p.capsule->_yGlassUpPos, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 2; }, 6.0));
}

// Differs from the test above in that no production is running when the fight starts, so there is
// nothing to cancel and no place to give back; only the pending try must be held. Eight seconds
// cover that try and a whole production after it.
TEST_F(CapsuleTest, ATryAlreadyDueWhenAFightStartsWaitsForTheFightsEnd) {
  BuildCapsules(5, 4);
  CapsuleParts p = MakeCapsule();
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 1; }, 10.0));
  StartFight();  // the next try, 0.4 s after the delivery, is already on its way
  Run(8.0);
  EXPECT_FALSE(p.capsule->CreatingMonster());
  EXPECT_EQ(deliveredAt.size(), 1u) << "nothing is produced during the fight";
  fight->FinishFight();
  MonstersArea::AllMonstersKilled.Raise();
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 2; }, 9.0));
}

TEST_F(CapsuleTest, AFightInTheLastMomentsTakesAwayTheMonsterAlreadyMade) {
  BuildCapsules(5, 4);
  CapsuleParts p = MakeCapsule();
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 1; }, 10.0));
  ASSERT_TRUE(RunUntil([&] { return p.capsule->HeldMonster() != nullptr; }, 10.0));
  // The weak reference turns false once the object is destroyed, which a raw pointer could not
  // tell. It has to be taken before the fight, while the capsule still holds the monster.
  const engine::ObjectRef made(&p.capsule->HeldMonster()->Object());

  StartFight();
  Frames(1, kDt);
  EXPECT_FALSE(made) << "it lost its place in the area; it does not stay in the capsule";
  EXPECT_EQ(p.capsule->HeldMonster(), nullptr);
  EXPECT_EQ(area->MonstersCount, 1);
  EXPECT_EQ(area->Monsters.size(), 1u);
  Run(3.0);
  EXPECT_EQ(deliveredAt.size(), 1u);
}

TEST_F(CapsuleTest, AllMonstersKilledEndsThePauseAndTheCapsuleFillsTheFreedPoints) {
  BuildCapsules(5);  // two open points
  CapsuleParts p = MakeCapsule();
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 2; }, 20.0));
  Run(1.0);  // the try that followed the last delivery found no point
  StartFight();
  // Loops over a copy because each kill takes the monster out of `area->Monsters`, which would
  // invalidate the iteration. The last kill ends the fight by itself, without `FinishFight`.
  for (const auto& m : std::vector<engine::Ref<::Monster>>(area->Monsters)) Kill(*m.Get());
  ASSERT_TRUE(area->Monsters.empty());
  EXPECT_FALSE(fight->Fighting());
  const double ended = Now();
  ASSERT_TRUE(RunUntil([&] { return p.capsule->CreatingMonster(); }, 5.0));
  EXPECT_NEAR(Now() - ended, 2.0 + 0.4 + p.capsule->_delay, 0.05);
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 4; }, 15.0));
  EXPECT_EQ(area->Monsters.size(), 2u);
}

TEST_F(CapsuleTest, TheLevelComesFromItsKeyAndSetsTheColourAndTheMonsters) {
  struct Case {
    std::optional<int> stored;
    int level;
  };
  // Stored levels are held to the range 1 to 6: a missing key, 0 and -4 all give 1, and 9 gives 6.
  // The colour index is the level minus one.
  const Case cases[] = {{std::nullopt, 1}, {3, 3}, {6, 6}, {0, 1}, {-4, 1}, {9, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    ASSERT_TRUE(HasFatalFailure() == false);
    rt.Prefs().DeleteAll();
    if (c.stored) rt.Prefs().SetInt("Capsule1 Poppy", *c.stored);
    // The scene is built in the first round only and shared by the rest, so monsters of earlier
    // rounds keep their points. Capacity level 7 opens eight points, enough for the six cases.
    if (!area) BuildCapsules(8, 7);  // a point for each case's monster
    CapsuleParts p = MakeCapsule();
    EXPECT_EQ(p.capsule->LevelKey(), "Capsule1 Poppy");
    EXPECT_EQ(p.capsule->Level(), c.level);
    EXPECT_EQ(p.color->materials[0], CapsuleColor(c.level - 1));
    const size_t before = deliveredAt.size();
    ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() > before; }, 10.0));
    EXPECT_EQ(area->Monsters.back()->CurrentLevel(), c.level);
    // The old capsule must go before the next round: it would go on producing, and its delivery
    // could be taken for that of the new capsule, which has the same name and key.
    W().Destroy(*p.root);
    Frames(1, kDt);
  }
}

TEST_F(CapsuleTest, ALevelStepIsSavedAtOnceAndLevelSixHidesTheSpotAndTheLockForGood) {
  rt.Prefs().SetInt("Capsule1 Poppy", 4);
  BuildCapsules(5, 4);
  CapsuleParts p = MakeCapsule();
  EXPECT_TRUE(p.upgrade->Object().ActiveSelf()) << "the default lists need base level 1";
  EXPECT_FALSE(p.lock->Object().ActiveSelf());

  p.upgrade->Buy(true);
  EXPECT_EQ(p.capsule->Level(), 5);
  EXPECT_EQ(rt.Prefs().GetInt("Capsule1 Poppy"), 5);
  EXPECT_FALSE(rt.Prefs().HasUnsavedChanges()) << "the store is saved with the step";
  EXPECT_EQ(p.color->materials[0], CapsuleColor(4));
  EXPECT_TRUE(p.upgrade->Object().ActiveSelf());

  p.upgrade->Buy(true);
  EXPECT_EQ(p.capsule->Level(), 6);
  EXPECT_EQ(p.color->materials[0], CapsuleColor(5));
  EXPECT_FALSE(p.upgrade->Object().ActiveSelf());
  EXPECT_FALSE(p.lock->Object().ActiveSelf());

  // Raises the event directly, past the spot that is already hidden, to show that the capsule
  // itself stops at level 6 and does not save a 7.
  p.upgrade->Upgraded.Raise(true);  // one more step reaches it anyway
  EXPECT_EQ(p.capsule->Level(), 6);
  EXPECT_EQ(rt.Prefs().GetInt("Capsule1 Poppy"), 6);
  base->Buy(true);  // a base level step shows the lock again for the current level: none
  EXPECT_FALSE(p.upgrade->Object().ActiveSelf());
  EXPECT_FALSE(p.lock->Object().ActiveSelf());
}

TEST_F(CapsuleTest, TheUpgradeSpotWaitsBehindItsLockForTheBaseLevelTheNextLevelNeeds) {
  BuildCapsules(5, 4);
  // The entry at the current level minus one is the base level needed for the next step. Level 1
  // reads 1 and is open, level 2 reads 2 and is locked until the base is bought up, level 3 reads
  // 2 and stays open, level 4 reads 4 and locks again. Level 6 has no next step, hence five
  // entries.
  handler->Capsule1UpgradeBaseLevel = {1, 2, 2, 4, 4};
  CapsuleParts p = MakeCapsule();
  EXPECT_TRUE(p.upgrade->Object().ActiveSelf());
  p.upgrade->Buy(true);  // level 2 needs base level 2
  EXPECT_FALSE(p.upgrade->Object().ActiveSelf());
  EXPECT_TRUE(p.lock->Object().ActiveSelf());
  EXPECT_EQ(p.lock->_hintDisplay->text, "Base level 2");

  base->Buy(true);
  EXPECT_TRUE(p.upgrade->Object().ActiveSelf());
  EXPECT_FALSE(p.lock->Object().ActiveSelf());
  p.upgrade->Buy(true);  // level 3 needs 2 as well
  EXPECT_TRUE(p.upgrade->Object().ActiveSelf());
  p.upgrade->Buy(true);  // level 4 needs 4
  EXPECT_TRUE(p.lock->Object().ActiveSelf());
  EXPECT_EQ(p.lock->_hintDisplay->text, "Base level 4");
}

// The switch comes one second into a production, so a restart would deliver about six seconds
// after `started` instead of five. The second portal material carries the colour of the capsule's
// level, index 1 for the saved level 2.
TEST_F(CapsuleTest, ARemoteSwitchSwapsTheModelAndColourAtOnceAndTheProductionGoesOn) {
  BuildCapsules(5, 4);
  rt.Prefs().SetInt("Capsule1 Poppy", 2);
  CapsuleParts p = MakeCapsule();
  EXPECT_TRUE(p.capsuleModel->ActiveSelf());
  EXPECT_FALSE(p.portalModel->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 1; }, 10.0));
  ASSERT_TRUE(RunUntil([&] { return p.capsule->CreatingMonster(); }, 2.0));
  const double started = Now();
  Run(1.0);

  RemoteSays("Portal");
  EXPECT_FALSE(remote->UseCapsule());
  EXPECT_FALSE(p.capsule->IsCapsuleModel());
  EXPECT_FALSE(p.capsuleModel->ActiveSelf());
  EXPECT_TRUE(p.portalModel->ActiveSelf());
  ASSERT_EQ(p.portal->materials.size(), 2u);
  EXPECT_EQ(p.portal->materials[0].name, "PortalRim");
  EXPECT_EQ(p.portal->materials[1], CapsuleColor(1));
  EXPECT_TRUE(p.capsule->CreatingMonster());
  ASSERT_TRUE(RunUntil([&] { return deliveredAt.size() >= 2; }, 6.0));
  EXPECT_NEAR(Now() - started, 5.0, 0.03) << "the running production kept its time";

  // The portal's own production plays its effect, which stops emitting as the monster shows.
  ASSERT_TRUE(RunUntil([&] { return p.capsule->CreatingMonster(); }, 2.0));
  EXPECT_TRUE(p.portalFx->Object().ActiveSelf());
  EXPECT_TRUE(p.portalFx->IsPlaying());
  EXPECT_TRUE(p.portalSparks->IsPlaying());
  ASSERT_TRUE(RunUntil([&] { return p.capsule->HeldMonster() != nullptr; }, 6.0));
  EXPECT_FALSE(p.portalFx->IsPlaying());
  // The sparks are a looping effect of their own below `portalFx`, so this shows that stopping the
  // parent reaches its children too.
  EXPECT_FALSE(p.portalSparks->IsPlaying());

  // A capsule bought after the news reads the choice itself.
  CapsuleParts later = MakeCapsule("Capsule2");
  EXPECT_FALSE(later.capsuleModel->ActiveSelf());
  EXPECT_TRUE(later.portalModel->ActiveSelf());
  EXPECT_EQ(later.portal->materials[1], CapsuleColor(0));
}

}  // namespace
