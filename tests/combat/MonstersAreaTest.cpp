/*
 * Checks how the monsters' area opens its points, promises them to productions, keeps its list of
 * living monsters and reports changes through events. A case calls BuildFight to make the area and
 * its capacity upgrade, drives it with purchases, new monsters or raised deaths, and then compares
 * the area's counters and a snapshot of the scene with expected values. The events belong to the
 * class and not to one area, so the fixture subscribes under its own address before the area is
 * built and unsubscribes after the case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/combat/FightFixture.h"

using namespace combat_test;

namespace {

class MonstersAreaTest : public FightFixture {
 protected:
  // Counts of the events since SetUp. The cases build the fight after the subscriptions are in
  // place, so an event raised while the area starts would be counted too.
  int unlocked = 0;
  int allKilled = 0;
  int added = 0;

  void SetUp() override {
    MonstersArea::PointUnlocked.Subscribe(this, [this] { ++unlocked; });
    MonstersArea::AllMonstersKilled.Subscribe(this, [this] { ++allKilled; });
    MonstersArea::MonsterAdded.Subscribe(this, [this] { ++added; });
  }
  // The handlers capture this fixture, and the events outlive it, so leaving one subscribed would
  // let a later case call into a destroyed object.
  void TearDown() override {
    MonstersArea::PointUnlocked.UnsubscribeAll(this);
    MonstersArea::AllMonstersKilled.UnsubscribeAll(this);
    MonstersArea::MonsterAdded.UnsubscribeAll(this);
  }

  /// Open points, lock markers shown, and the open list as point indices.
  struct Shown {
    std::vector<bool> open, locked;
    std::vector<int> unlockedOrder;
  };
  // Reads the scene's state afresh, so a case has to call it again after each change. The same
  // index in open and locked stands for a point and its own lock marker.
  Shown Look() const {
    Shown s;
    for (size_t i = 0; i < points.size(); ++i) {
      s.open.push_back(points[i]->ActiveSelf());
      s.locked.push_back(locks[i]->ActiveSelf());
    }
    // Turns the area's references into indices by comparing addresses. The order of the area's
    // list is kept; a reference that matches no point is dropped, which then shows as a list that
    // is too short.
    for (const engine::ObjectRef& p : area->_pointsUnlocked) {
      for (size_t i = 0; i < points.size(); ++i)
        if (p.Get() == points[i]) s.unlockedOrder.push_back(static_cast<int>(i));
    }
    return s;
  }
};

struct OpenCase {
  int savedLevel;  // 0: nothing saved, the spot starts at level 1
  int pointCount;
  // Expected number of open points: level plus one, capped by pointCount. Level 3 with 5 points
  // opens 4, level 9 with 5 points stops at 5, and a single point is open from level 1.
  int open;
};

class MonstersAreaOpenTest : public MonstersAreaTest,
                             public ::testing::WithParamInterface<OpenCase> {};

TEST_P(MonstersAreaOpenTest, TheCapacityLevelOpensOnePointMoreThanItsLevelAndLocksTheRest) {
  const OpenCase c = GetParam();
  BuildFight(1, c.pointCount, c.savedLevel);
  const Shown s = Look();
  for (int i = 0; i < c.pointCount; ++i) {
    EXPECT_EQ(s.open[i], i < c.open) << "point " << i;
    EXPECT_EQ(s.locked[i], i >= c.open) << "lock " << i;
  }
  // Stops the case on a wrong size, since the loop below indexes up to c.open.
  ASSERT_EQ(static_cast<int>(s.unlockedOrder.size()), c.open);
  for (int i = 0; i < c.open; ++i) EXPECT_EQ(s.unlockedOrder[i], i);
  EXPECT_EQ(area->AllPointsUnlocked(), c.open == c.pointCount);
  EXPECT_EQ(unlocked, 0);  // opening at start is not news
}

INSTANTIATE_TEST_SUITE_P(Levels, MonstersAreaOpenTest,
                         ::testing::Values(OpenCase{0, 5, 2}, OpenCase{1, 5, 2}, OpenCase{3, 5, 4},
                                           OpenCase{4, 5, 5}, OpenCase{9, 5, 5},
                                           OpenCase{1, 1, 1}));

TEST_F(MonstersAreaTest, BuyingACapacityLevelOpensTheNextPointAndHidesItsLock) {
  BuildFight(1, 5);
  // Level 1 has two open points, so level 2 opens the third, at index 2, and raises the event
  // once.
  capacity->Buy(true);
  Shown s = Look();
  EXPECT_EQ(capacity->UpgradeLevel(), 2);
  EXPECT_EQ(s.open, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(s.locked, (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(s.unlockedOrder, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(unlocked, 1);

  // Levels 3 and 4 open the last two points, which brings the event count from 1 to 3.
  capacity->Buy(true);
  capacity->Buy(true);
  EXPECT_TRUE(area->AllPointsUnlocked());
  EXPECT_EQ(unlocked, 3);
  // Every point is open: a further level changes nothing and says nothing.
  capacity->Buy(true);
  s = Look();
  EXPECT_EQ(s.unlockedOrder, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(s.locked, (std::vector<bool>(5, false)));
  EXPECT_EQ(unlocked, 3);
}

TEST_F(MonstersAreaTest, ProductionsCountAgainstTheOpenPointsAndHandThemOutInOrder) {
  BuildFight(1, 5);  // two open points
  EXPECT_TRUE(area->HasEmptyPoint());
  // Announcing a production raises the number of expected monsters without handing out a point.
  // Two of them fill the two open points, so HasEmptyPoint turns false before GetEmptyPoint has
  // been called at all.
  area->NewMonsterProducing();
  area->NewMonsterProducing();
  EXPECT_FALSE(area->HasEmptyPoint());  // both points are promised
  EXPECT_EQ(area->GetEmptyPoint(true), points[0]);
  EXPECT_EQ(area->GetEmptyPoint(false), points[1]);  // the argument does not matter
  EXPECT_EQ(area->OccupiedPoints, 2);

  // A production that did not deliver gives back its monster and its point.
  area->RemoveExpectedMonster();
  EXPECT_EQ(area->MonstersCount, 1);
  EXPECT_EQ(area->OccupiedPoints, 1);
  EXPECT_TRUE(area->HasEmptyPoint());
  // The first of these two calls brings both counters from 1 to 0, and the second has to leave
  // them there.
  area->RemoveExpectedMonster();
  area->RemoveExpectedMonster();  // never below zero
  EXPECT_EQ(area->MonstersCount, 0);
  EXPECT_EQ(area->OccupiedPoints, 0);
  EXPECT_EQ(area->GetEmptyPoint(true), points[0]);
}

TEST_F(MonstersAreaTest, AskingPastTheOpenPointsGivesTheLastOneWithoutCountingIt) {
  BuildFight(1, 5);
  area->GetEmptyPoint(true);
  area->GetEmptyPoint(true);
  // The capture starts after the two regular requests, so the warning looked for below belongs to
  // the third one.
  engine::LogCapture log;
  EXPECT_EQ(area->GetEmptyPoint(false), points[1]);
  EXPECT_EQ(area->OccupiedPoints, 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[MonstersArea]: no free point left"));
}

TEST_F(MonstersAreaTest, AFightStartHandsThePointsOutAgainFromTheFirst) {
  BuildFight(1, 5);
  MakeMonster();
  MakeMonster();
  EXPECT_EQ(area->OccupiedPoints, 2);
  // The start of a fight resets the occupied points from 2 to 0, and the next request begins again
  // at index 0.
  FightHandler::FightStarted.Raise();
  EXPECT_EQ(area->OccupiedPoints, 0);
  EXPECT_EQ(area->GetEmptyPoint(false), points[0]);
}

TEST_F(MonstersAreaTest, AddedMonstersJoinTheListAndAreAnnounced) {
  BuildFight(1, 5);
  ::Monster& a = MakeMonster();
  ::Monster& b = MakeMonster();
  ASSERT_EQ(area->Monsters.size(), 2u);
  EXPECT_EQ(area->Monsters[0].Get(), &a);
  EXPECT_EQ(area->Monsters[1].Get(), &b);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(area->MonstersCount, 2);
}

TEST_F(MonstersAreaTest, OnlyMonsterDeathsTouchTheListAndTheLastOneAnnouncesTheEnd) {
  BuildFight(1, 5);
  ::Monster& a = MakeMonster();
  ::Monster& b = MakeMonster();
  // Neither an enemy's death nor a raised death of the player's type may shorten the list or lower
  // MonstersCount.
  Enemy& enemy = MakeEnemy({5.f, 0.f, 10.f});
  Kill(enemy);
  Unit::Died.Raise(::UnitType::Player);
  EXPECT_EQ(area->Monsters.size(), 2u);
  a.Fighting = b.Fighting = true;  // monsters die only in a fight
  EXPECT_EQ(area->MonstersCount, 2);

  Kill(a);
  ASSERT_EQ(area->Monsters.size(), 1u);
  EXPECT_EQ(area->Monsters[0].Get(), &b);
  EXPECT_EQ(area->MonstersCount, 1);
  // One monster is still alive, so the end must not be announced yet.
  EXPECT_EQ(allKilled, 0);

  Kill(b);
  EXPECT_TRUE(area->Monsters.empty());
  EXPECT_EQ(area->MonstersCount, 0);
  EXPECT_EQ(allKilled, 1);
  // Every later monster death with the list empty says it again.
  Unit::Died.Raise(::UnitType::Monster);
  EXPECT_EQ(allKilled, 2);
}

TEST_F(MonstersAreaTest, AnAreaThatNeverHadMonstersAnnouncesNothingForOtherDeaths) {
  BuildFight(1, 5);
  Enemy& enemy = MakeEnemy({5.f, 0.f, 10.f});
  Kill(enemy);
  Unit::Died.Raise(::UnitType::Player);
  // Runs some frames so that an announcement made late, and not directly on the death, would be
  // caught as well.
  Frames(5);
  EXPECT_EQ(allKilled, 0);
}

TEST_F(MonstersAreaTest, UnitsHealNearTheAreaWhileItExists) {
  BuildFight(1, 5);
  EXPECT_EQ(Unit::MonstersAreaObject.Get(), &area->Object());
  // A second area gives way to the first.
  engine::SceneObject* second = nullptr;
  {
    engine::CreationBatch batch(W());
    second = &W().CreateObject("SecondArea");
    second->AddComponent<MonstersArea>();
  }
  Frames(1);
  EXPECT_EQ(MonstersArea::Instance, area);
  EXPECT_EQ(Unit::MonstersAreaObject.Get(), &area->Object());
  // Destroying the area has to clear both the instance and the reference that units use; the frame
  // lets the destruction take effect before they are read.
  W().Destroy(area->Object());
  Frames(1);
  EXPECT_EQ(MonstersArea::Instance, nullptr);
  EXPECT_FALSE(Unit::MonstersAreaObject);
}

}  // namespace
