/*
 * These tests drive the fight handler from the start call to a win or a loss, in the scene that
 * the fixture builds. The fixture makes the yard, the wave and the monsters; each test then calls
 * `StartFight` and kills one side. Results are read from the handler's flag, the `FightStarted`
 * event, the journal and two static callbacks that stand in for the screens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/combat/FightFixture.h"

using namespace combat_test;

namespace {

class FightHandlerTest : public FightFixture {
 protected:
  int winScreens = 0;
  std::vector<bool> buttonCalls;

  // Runs after the fixture's constructor has cleared the static callbacks, so these recorders stay
  // in place until its destructor clears them again.
  void SetUp() override {
    FightHandler::ShowWinScreen = [this] { ++winScreens; };
    FightHandler::StartButtonShown = [this](bool shown) { buttonCalls.push_back(shown); };
  }
  // The subscribed lambdas capture locals of the test body by reference, so they must not outlive
  // the test.
  void TearDown() override { FightHandler::FightStarted.UnsubscribeAll(this); }
};

TEST_F(FightHandlerTest, WithoutMonstersTheButtonStartsNothing) {
  BuildFight();
  int started = 0;
  FightHandler::FightStarted.Subscribe(this, [&] { ++started; });
  fight->StartFight();
  EXPECT_FALSE(fight->Fighting());
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(buttonCalls.empty());
  EXPECT_EQ(Sent("Fight started"), 0);
}

TEST_F(FightHandlerTest, WithoutALivingEnemyTheButtonStartsNothing) {
  BuildFight();
  ::Monster& m = MakeMonster();
  int started = 0;
  FightHandler::FightStarted.Subscribe(this, [&] { ++started; });
  fight->StartFight();  // the wave is empty, as after a win before the next level
  EXPECT_FALSE(fight->Fighting());
  EXPECT_FALSE(m.Fighting);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(Sent("Fight started"), 0);
  // The refused start must leave nothing behind: once an enemy exists, the same call goes through.
  WaveEnemy();
  fight->StartFight();
  EXPECT_TRUE(fight->Fighting());
  EXPECT_EQ(started, 1);
}

TEST_F(FightHandlerTest, StartingSendsEveryMonsterInBeforeTheFlagRises) {
  BuildFight(4, 5, 2);
  ::Monster& a = MakeMonster();
  ::Monster& b = MakeMonster();
  WaveEnemy();
  // The values are copied inside the callback, because the flag has already risen when
  // `StartFight` returns.
  struct Seen {
    bool flag, aFighting, bFighting;
  };
  std::vector<Seen> seen;
  FightHandler::FightStarted.Subscribe(this, [&] {
    seen.push_back({fight->Fighting(), a.Fighting, b.Fighting});
  });
  fight->StartFight();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].flag);  // listeners still see no fight
  EXPECT_TRUE(seen[0].aFighting);
  EXPECT_TRUE(seen[0].bFighting);
  EXPECT_TRUE(fight->Fighting());
  EXPECT_EQ(buttonCalls, std::vector<bool>{false});
  ASSERT_EQ(Sent("Fight started"), 1);
  EXPECT_NE(std::find(journal.design.begin(), journal.design.end(), "Fight started:Level 4:D D0"),
            journal.design.end());
}

class FightWinDelayTest : public FightHandlerTest, public ::testing::WithParamInterface<float> {};

TEST_P(FightWinDelayTest, TheWinScreenOpensOneAndAHalfRealSecondsAfterTheLastEnemy) {
  BuildFight();
  MakeMonster();
  Enemy& enemy = WaveEnemy();
  fight->StartFight();
  rt.GetClock().SetTimeScale(GetParam());
  Kill(enemy);
  EXPECT_FALSE(fight->Fighting());
  // At scale 0.25 a delay in game time would take 6 s, past the 4 s limit, and at 0 it would never
  // end. The tolerance is one 0.01 s step plus rounding.
  const double took = TickUntil([&] { return winScreens > 0; }, 4.0, 0.01);
  EXPECT_EQ(winScreens, 1);
  EXPECT_NEAR(took, 1.5, 0.011);
  TickUntil([] { return false; }, 2.0);
  EXPECT_EQ(winScreens, 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FightWinDelayTest, ::testing::Values(1.f, 0.25f, 0.f));

TEST_F(FightHandlerTest, AWinWithoutAWinScreenOnlyEndsTheFight) {
  BuildFight();
  FightHandler::ShowWinScreen = nullptr;
  MakeMonster();
  Enemy& enemy = WaveEnemy();
  fight->StartFight();
  Kill(enemy);
  // Waits past the 1.5 s delay, so that the point where the empty callback would be called is
  // reached.
  TickUntil([] { return false; }, 2.0);
  EXPECT_FALSE(fight->Fighting());
}

TEST_F(FightHandlerTest, LosingEveryMonsterEndsTheFightAndLeavesTheWave) {
  BuildFight();
  ::Monster& m = MakeMonster();
  WaveEnemy();
  fight->StartFight();
  Kill(m);
  EXPECT_FALSE(fight->Fighting());
  TickUntil([] { return false; }, 3.0);
  EXPECT_EQ(winScreens, 0);  // no win, and no lose screen either
  EXPECT_EQ(wave->Enemies.size(), 1u);
}

TEST_F(FightHandlerTest, ASecondHandlerGivesWayToTheFirst) {
  BuildFight();
  {
    engine::CreationBatch batch(W());
    W().CreateObject("SecondFight").AddComponent<FightHandler>();
  }
  Frames(1);
  EXPECT_EQ(FightHandler::Instance, fight);
  // The first handler's end must clear `Instance`, not hand it to the second one.
  W().Destroy(fight->Object());
  Frames(1);
  EXPECT_EQ(FightHandler::Instance, nullptr);
}

}  // namespace
