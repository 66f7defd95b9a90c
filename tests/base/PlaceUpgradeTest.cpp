/*
 * Checks a spot that sells one level after another and stays in place, with a video lock on chosen
 * levels. Upgrade() builds the spot inside a run, S() reaches it, and the hero pays by standing on
 * it or a reward is granted to open a lock. After each level the hero has to step off and on
 * before the spot notices it again, so tests that go on paying repeat that sequence. Level,
 * partial payment and opened lock live in the store, which is why tests seed the store before a
 * run starts or restart the run to read them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "tests/base/SpotsFixture.h"

using namespace spots_test;

namespace {

constexpr glm::vec3 kSpotAt{3.f, 0.f, 0.f};

class PlaceUpgradeTest : public SpotsFixture {
 protected:
  SpotParts<PlaceUpgrade> parts;
  engine::Text* level = nullptr;
  engine::SceneObject* lockShown = nullptr;
  engine::SceneObject* priceShown = nullptr;
  // One entry for each Upgraded event, holding its argument. It is a member of the fixture and
  // outlives a run, so a test that loops over runs has to clear it.
  std::vector<bool> upgraded;

  /// An upgrade spot "Base" (scene object "BaseUpgrade") priced `costs`, with a level text,
  /// and a video lock on `lockLevels` when given.
  void Upgrade(std::vector<int> costs, std::vector<int> lockLevels = {}) {
    parts = Spot<PlaceUpgrade>("BaseUpgrade", kSpotAt, 0, [&](PlaceUpgrade& s) {
      // The keys for level and payment, such as "Base_lvl" and "SpentMoneySpotBase", come from
      // this name and not from the scene object's.
      s._name = "Base";
      s._upgradesCost = costs;
      s._nameDisplay = "LVL ";
      engine::World& world = rt->GetWorld();
      level = &world.CreateObject("Level", &s.GetTransform()).AddComponent<engine::Text>();
      s._levelDisplay = level;
      lockShown = &world.CreateObject("Lock", &s.GetTransform());
      priceShown = &world.CreateObject("PriceSpot", &s.GetTransform());
      s._lockRewardSpot = lockShown;
      s._priceSpot = priceShown;
      // Without lock levels the feature is off altogether; a test that needs a list with the lock
      // switched off sets this flag again after the call.
      s._useRewardLock = !lockLevels.empty();
      s._lockLevels = lockLevels;
      s._eventNameRV = "Upgrade";
      s.Upgraded.Subscribe(nullptr, [this](bool first) { upgraded.push_back(first); });
    });
  }
  PlaceUpgrade& S() { return *parts.spot; }

  /// Runs frames while the hero stands until the price changes; returns how many.
  int FramesUntilTake(int limit = 40) {
    const int before = S().Cost();
    const int level0 = S().UpgradeLevel();
    // The level is watched too, because a take that completes it also sets the next price, which
    // can equal the one before, as with a repeating price of 1.
    return FramesUntil([&] { return S().Cost() != before || S().UpgradeLevel() != level0; }, limit);
  }
  /// Stands on the spot until its level changes.
  void PayLevel() {
    const int level0 = S().UpgradeLevel();
    FramesUntil([&] { return S().UpgradeLevel() != level0; }, 200);
    // Exactly one level up, so a double step fails as well. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(S().UpgradeLevel(), level0 + 1);
  }
  int Count(const std::string& s) const {
    return static_cast<int>(std::count(Design().begin(), Design().end(), s));
  }
};

TEST_F(PlaceUpgradeTest, TheLevelStartsAtOneAndThePriceIsTheEntryOfTheLevelTheLastRepeating) {
  struct Case {
    int saved;  // "Base_lvl", 0 for none
    int level;
    int cost;
  };
  // The price is the entry whose index is the level: level 1 costs 10 and level 2 costs 20. Levels
  // 4 and 9 lie past the list and keep the last entry, 40, and the 99 at entry 0 must not show up
  // at all.
  for (const Case& c :
       {Case{0, 1, 10}, Case{2, 2, 20}, Case{3, 3, 40}, Case{4, 4, 40}, Case{9, 9, 40}}) {
    SCOPED_TRACE("saved level " + std::to_string(c.saved));
    if (c.saved) store.SetInt("Base_lvl", c.saved);
    StartRun(0, 0, [&] { Upgrade({99, 10, 20, 40}); });
    EXPECT_EQ(S().UpgradeLevel(), c.level);
    EXPECT_EQ(S().Cost(), c.cost);
    EXPECT_EQ(S().InitCost(), c.cost);
    EXPECT_EQ(S().CurrentUpgradeCost(), c.cost);
    EXPECT_EQ(level->text, "LVL " + std::to_string(c.level));
    EXPECT_EQ(parts.price->text, std::to_string(c.cost));
    EXPECT_FALSE(S().IsLockedReward());
    // The run ends before the store is cleared, because ending it saves once more.
    rt.reset();
    store.DeleteAll();
  }
}

TEST_F(PlaceUpgradeTest, ASavedLevelOutOfRangeFallsBackToLevelOneWithAWarningNamingTheKey) {
  // Just outside the range on both sides and at the ends of int. The 0 is really stored here,
  // unlike a missing key, which also means level 1 but is not the case tested.
  for (const int saved : {0, -3, INT_MIN, INT_MAX, PlaceUpgrade::kHighestLevel + 1}) {
    SCOPED_TRACE("saved level " + std::to_string(saved));
    store.SetInt("Base_lvl", saved);
    // Has to exist before the run, since the warning comes while the spot loads its level.
    engine::LogCapture log;
    StartRun(30, 0, [&] { Upgrade({99, 10, 20, 40}); });
    EXPECT_EQ(S().UpgradeLevel(), 1);
    EXPECT_EQ(level->text, "LVL 1");
    EXPECT_EQ(S().Cost(), 10) << "priced as level 1, not from entry 0";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "[PlaceUpgrade]: the saved level " + std::to_string(saved) +
                            " under \"Base_lvl\" is not between 1 and 1000000; level 1 is used"),
              1);
    // The next step goes on from level 1 and stores a level in range.
    WaitUnlock();
    StepOn(S());
    PayLevel();
    EXPECT_EQ(S().UpgradeLevel(), 2);
    EXPECT_EQ(store.GetInt("Base_lvl"), 2);
    // One step at the price of level 1: 30 - 10 = 20.
    EXPECT_EQ(Money(), 20);
    rt.reset();
    store.DeleteAll();
  }
}

TEST_F(PlaceUpgradeTest, AtTheHighestLevelTheSpotTakesNothing) {
  store.SetInt("Base_lvl", PlaceUpgrade::kHighestLevel);
  engine::LogCapture log;
  StartRun(30, 0, [&] { Upgrade({0, 5}); });
  EXPECT_EQ(S().UpgradeLevel(), PlaceUpgrade::kHighestLevel);
  EXPECT_FALSE(S().SellsLevel());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "highest level 1000000"));
  WaitUnlock();
  StepOn(S());
  // Far beyond the 14 frames a first take needs, so the untouched money shows that nothing is sold
  // and not that the hero left too early.
  Frames(40);
  EXPECT_EQ(S().UpgradeLevel(), PlaceUpgrade::kHighestLevel);
  EXPECT_EQ(Money(), 30);
  EXPECT_TRUE(upgraded.empty());
}

TEST_F(PlaceUpgradeTest, ALevelWithoutAPositivePriceIsNeverGivenAway) {
  struct Case {
    const char* name;
    std::vector<int> costs;
    int paidLevels;  // levels with a price before the unpriced one
    const char* error;
  };
  // Entry 1 prices the step to level 2 and entry 2 the step to level 3. The last entry repeats, so
  // a 0 or a negative number there would otherwise make each further level free.
  const Case cases[] = {
      {"an empty list",
       {},
       0,
       "[PlaceUpgrade]: Base: the step to level 2 has no positive price (0)"},
      {"level 2 at 0",
       {0, 0, 5},
       0,
       "[PlaceUpgrade]: Base: the step to level 2 has no positive price (0)"},
      {"level 3 at 0 after a paid step",
       {0, 5, 0},
       1,
       "[PlaceUpgrade]: Base: the step to level 3 has no positive price (0)"},
      {"a negative price last",
       {0, 5, -4},
       1,
       "[PlaceUpgrade]: Base: the step to level 3 has no positive price (-4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    // The vector still holds the events of the case before.
    upgraded.clear();
    StartRun(30, 0, [&] { Upgrade(c.costs); });
    WaitUnlock();
    StepOn(S());
    if (c.paidLevels) {
      PayLevel();
      // After a paid level the spot ignores a hero who stays on it. Without stepping off and on,
      // the frames below would pass without testing the unpriced level.
      StepOff();
      Frames(1);
      StepOn(S());
    }
    Frames(40);
    EXPECT_EQ(S().UpgradeLevel(), 1 + c.paidLevels);
    EXPECT_FALSE(S().SellsLevel());
    EXPECT_EQ(upgraded.size(), static_cast<size_t>(c.paidLevels));
    EXPECT_EQ(Money(), 30 - 5 * c.paidLevels) << "no item is taken for an unpriced level";
    EXPECT_EQ(
        Count("Base Purchased:UpgradeLevel " + std::to_string(2 + c.paidLevels) + ":Level 1:D D0"),
        0);
    int errors = 0;
    for (const auto& record : log.Records()) {
      // rfind from position 0 matches the start of the record only, so the message may go on after
      // the part given in the case.
      if (record.level == engine::LogLevel::Error && record.text.rfind(c.error, 0) == 0) ++errors;
    }
    EXPECT_EQ(errors, 1) << "logged once, not every frame";
    rt.reset();
    store.DeleteAll();
  }
}

TEST_F(PlaceUpgradeTest, PayingALevelRaisesItReportsItSavesItAndTheSpotStaysForTheNext) {
  StartRun(30, 0, [&] { Upgrade({0, 5, 8}); });
  WaitUnlock();
  StepOn(S());
  PayLevel();

  EXPECT_EQ(S().UpgradeLevel(), 2);
  // The step passes true to the listeners, both here and for the level after.
  EXPECT_EQ(upgraded, std::vector<bool>{true});
  EXPECT_EQ(Count("Base Purchased:UpgradeLevel 2:Level 1:D D0"), 1);
  EXPECT_EQ(Count("Base unlocked:Level 1:D D0"), 0);
  EXPECT_EQ(store.GetInt("Base_lvl"), 2);
  EXPECT_EQ(std::count(haptics.begin(), haptics.end(), "MediumImpact"), 1);
  EXPECT_EQ(Heard(GameSound::Upgrade), 1);
  EXPECT_EQ(Heard(GameSound::Purchase), 0) << "a level is an upgrade, not an unlock";
  EXPECT_GT(Heard(GameSound::Payment), 0);
  EXPECT_EQ(S().Cost(), 8);
  EXPECT_EQ(S().InitCost(), 8);
  EXPECT_EQ(parts.price->text, "8");
  EXPECT_EQ(level->text, "LVL 2");
  EXPECT_FALSE(S().Saled());
  EXPECT_TRUE(S().Object().ActiveSelf());
  EXPECT_FALSE(parts.sold->ActiveSelf());
  EXPECT_EQ(Money(), 25);

  // The hero still stands there but has to step off and on; then it pays without the wait.
  EXPECT_FALSE(S().PlayerDetected());
  // Longer than a full wait and a first take together, so only the missing step back onto the spot
  // can keep the price at 8.
  Frames(20);
  EXPECT_EQ(S().Cost(), 8);
  StepOff();
  Frames(1);
  StepOn(S());
  // A first visit takes 14 frames, so the six frames of waiting are what is skipped here.
  EXPECT_EQ(FramesUntilTake(), 8) << "detection and seven frames of counting";
  // Prices of 15 or less keep the current take size, which is still 1 from the level before.
  EXPECT_EQ(S().Cost(), 7);
  PayLevel();
  EXPECT_EQ(S().UpgradeLevel(), 3);
  EXPECT_EQ(S().Cost(), 8) << "the last price repeats";
  EXPECT_EQ(upgraded, (std::vector<bool>{true, true}));
  EXPECT_EQ(Count("Base Purchased:UpgradeLevel 3:Level 1:D D0"), 1);
  // Both levels are paid in full: 30 - 5 - 8 = 17.
  EXPECT_EQ(Money(), 17);

  rt->AppPause(true);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store.GetInt("SpentMoneySpotBase", -1), 0) << "a new level starts unpaid";
  EXPECT_FALSE(store.HasKey("OpenSpotBase"));
}

TEST_F(PlaceUpgradeTest, APartialPaymentTowardsALevelSurvivesARestart) {
  const auto build = [&] { Upgrade({0, 300, 500}); };
  StartRun(100, 0, build);
  WaitUnlock();
  StepOn(S());
  // Enough for both takes, in frames 14 and 21: 300 to 240, then the 40 items left instead of
  // another 60.
  Frames(40);
  ASSERT_EQ(S().Cost(), 200) << "a take of 60, and the 40 items left";
  Restart(build);
  EXPECT_EQ(S().UpgradeLevel(), 1);
  EXPECT_EQ(S().Cost(), 200);
  EXPECT_EQ(S().InitCost(), 300);
  EXPECT_EQ(parts.price->text, "200");
}

TEST_F(PlaceUpgradeTest, ALockedLevelAsksForAVideoOnceAStayAndOpensForGoodOnItsReward) {
  // At level 2 the next step leads to level 3, the one listed as locked.
  store.SetInt("Base_lvl", 2);
  const auto build = [&] { Upgrade({0, 5, 5, 5, 5}, {3}); };
  StartRun(30, 0, build);
  EXPECT_TRUE(S().IsLockedReward());
  EXPECT_EQ(S().CurrentLockIndex(), 0);
  EXPECT_TRUE(lockShown->ActiveSelf());
  EXPECT_FALSE(priceShown->ActiveSelf());

  journal.adReady = true;
  WaitUnlock();
  StepOn(S());
  // One frame for detection and six of waiting; the video is asked for in the eighth, after the
  // same wait as a payment.
  Frames(7);
  EXPECT_FALSE(S().RewardedAdActivated());
  Frames(1);
  EXPECT_TRUE(S().RewardedAdActivated());
  EXPECT_EQ(journal.adCalls, std::vector<std::string>{"ads.show 0123456789abcdef BaseUpgrade"});
  EXPECT_EQ(Count("RV Started UpgradeUnlock1:Level 1:D D0"), 1);
  // The video is closed without its reward: standing on asks for nothing more, and nothing
  // is paid.
  Frames(30);
  EXPECT_EQ(Count("RV Started UpgradeUnlock1:Level 1:D D0"), 1);
  EXPECT_EQ(journal.adCalls.size(), 1u);
  EXPECT_EQ(S().Cost(), 5);
  EXPECT_EQ(Money(), 30);
  // Stepping off and on asks again; with no video ready one is loaded and the spot waits.
  StepOff();
  Frames(1);
  EXPECT_FALSE(S().RewardedAdActivated());
  // adReady is not set again here: the video shown before has used up the one that was ready, so
  // the spot asks for loading instead.
  StepOn(S());
  Frames(8);
  EXPECT_EQ(Count("RV Started UpgradeUnlock1:Level 1:D D0"), 2);
  EXPECT_EQ(journal.adCalls.back(), "ads.load 0123456789abcdef");
  EXPECT_TRUE(S().IsLockedReward());

  // Once more with a video, which grants its reward: the level is stored as opened.
  StepOff();
  Frames(1);
  journal.adReady = true;
  StepOn(S());
  Frames(8);
  EXPECT_EQ(journal.adCalls.back(), "ads.show 0123456789abcdef BaseUpgrade");
  GrantReward("BaseUpgrade");
  EXPECT_EQ(Count("RV Completed UpgradeUnlock1:Level 1:D D0"), 1);
  // The level that was opened is stored, not its place in the lock list, and it is saved at once
  // so that a watched video is not lost when the game stops.
  EXPECT_EQ(store.GetInt("BaseUpgradeUnlocked"), 3);
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_FALSE(S().IsLockedReward());
  EXPECT_FALSE(S().RewardedAdActivated());
  EXPECT_FALSE(S().PlayerDetected());
  EXPECT_FALSE(lockShown->ActiveSelf());
  EXPECT_TRUE(priceShown->ActiveSelf());
  Frames(10);
  EXPECT_EQ(S().Cost(), 5) << "the hero counts as gone until it steps on again";

  // A restart before paying keeps it open.
  Restart(build);
  // The level is still 2 and unpaid; the stored 3 alone keeps the lock away.
  EXPECT_FALSE(S().IsLockedReward());
  EXPECT_TRUE(priceShown->ActiveSelf());
  EXPECT_FALSE(lockShown->ActiveSelf());
  WaitUnlock();
  StepOn(S());
  PayLevel();
  EXPECT_EQ(S().UpgradeLevel(), 3);
  EXPECT_EQ(Money(), 25);
}

TEST_F(PlaceUpgradeTest, TheLockFollowsTheLevelAndOnlyTheListedSteps) {
  struct Case {
    const char* name;
    int level;
    std::vector<int> locks;
    bool useLock;
    int opened;  // "BaseUpgradeUnlocked", 0 for none
    bool locked;
    int index;
    bool lockVisible;  // the lock and price objects are built visible and left so when unlisted
  };
  // The spot is locked when the level after the current one is listed and is higher than the level
  // stored as opened. At level 4 with {3, 5}, an opened 3 does not cover 5, so it stays locked at
  // index 1. At level 3 the next level, 4, is not listed, so no lock applies and both objects stay
  // as they were built.
  const Case cases[] = {
      {"the next level is listed", 2, {3}, true, 0, true, 0, true},
      {"the second entry", 4, {3, 5}, true, 0, true, 1, true},
      {"opened by an earlier video", 2, {3}, true, 3, false, 0, false},
      {"opened below the lock", 4, {3, 5}, true, 3, true, 1, true},
      {"the next level is not listed", 3, {3, 5}, true, 0, false, 0, true},
      {"locks switched off", 2, {3}, false, 0, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.SetInt("Base_lvl", c.level);
    // The key stays absent for 0, as for a player who has not opened a lock yet.
    if (c.opened) store.SetInt("BaseUpgradeUnlocked", c.opened);
    StartRun(0, 0, [&] {
      Upgrade({0, 5}, c.locks);
      // Upgrade() has just switched the lock on because of the list. Set within the build, this
      // takes effect before the spot starts.
      parts.spot->_useRewardLock = c.useLock;
    });
    EXPECT_EQ(S().IsLockedReward(), c.locked);
    EXPECT_EQ(S().CurrentLockIndex(), c.index);
    EXPECT_EQ(lockShown->ActiveSelf(), c.lockVisible);
    EXPECT_EQ(priceShown->ActiveSelf(), !c.locked);
    rt.reset();
    store.DeleteAll();
  }
}

TEST_F(PlaceUpgradeTest, AStepIntoALockedLevelLocksTheSpotAtOnce) {
  StartRun(30, 0, [&] { Upgrade({0, 3, 5}, {3}); });
  EXPECT_FALSE(S().IsLockedReward());
  WaitUnlock();
  StepOn(S());
  // The step to level 2 is free of the lock and costs 3; the step after it leads to the listed
  // level 3.
  PayLevel();
  EXPECT_TRUE(S().IsLockedReward());
  EXPECT_TRUE(lockShown->ActiveSelf());
  StepOff();
  Frames(1);
  StepOn(S());
  // Longer than the eight frames that a full wait and the request for a video take.
  Frames(12);
  EXPECT_EQ(S().Cost(), 5) << "a video is asked for instead of items";
  EXPECT_EQ(Count("RV Started UpgradeUnlock1:Level 1:D D0"), 1);
}

TEST_F(PlaceUpgradeTest, ADeactivatedSpotDoesNotNoticeTheHeroUntilActivated) {
  StartRun(30, 0, [&] { Upgrade({0, 5}); });
  // Called before the hero arrives, so the spot has not noticed anyone yet.
  S().Deactivate();
  WaitUnlock();
  StepOn(S());
  Frames(20);
  EXPECT_FALSE(S().PlayerDetected());
  EXPECT_EQ(S().Cost(), 5);
  S().Activate();
  // One frame is enough although the hero has been standing there all along. This differs from the
  // lock of a spot's first second, after which the hero has to step on again.
  Frames(1);
  EXPECT_TRUE(S().PlayerDetected());
}

}  // namespace
