/*
 * These tests follow an allied monster from its creation through walking to its yard point,
 * fighting and returning, and check its two hit effects. `MakeMonster` creates it as a capsule
 * would, with `Init` applying level, skin and scale. Fights are started through the handler where
 * movement matters; elsewhere `Fighting` is set or `Attack` is called directly to isolate one
 * rule. The tornado effects share one counter in the hub's data, so they limit each other across
 * monsters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "tests/combat/FightFixture.h"

using namespace combat_test;

namespace {

class MonsterTest : public FightFixture {};

// What a monster of `level` must show after `Init`. `baseDamage` is the template's damage after
// scaling, and `damage` is what the monster deals.
struct LevelCase {
  int level;
  int currentHP;
  int maxHP;
  int baseDamage;
  int damage;
};

class MonsterLevelTest : public FightFixture, public ::testing::WithParamInterface<LevelCase> {};

// Template health 20 and damage 5, as the balance sheet works it out.
TEST_P(MonsterLevelTest, InitScalesHealthAndDamageByTheLevel) {
  const LevelCase c = GetParam();
  BuildFight(1, 5, 9);
  ::Monster& m = MakeMonster({c.level, 20, 5});
  EXPECT_EQ(m.CurrentHP, c.currentHP);
  EXPECT_EQ(m.MaxHP(), c.maxHP);
  EXPECT_EQ(m._baseDamage, c.baseDamage);
  EXPECT_EQ(m.Damage, c.damage);
  EXPECT_EQ(m.CurrentLevel(), c.level);
  EXPECT_TRUE(m.IsAlive());
  EXPECT_FALSE(m.Fighting);
}

// In each row the damage is the scaled base damage times the level, such as 10 * 3 = 30 at level
// 3. From level 2 on the monster starts below its maximum health, with 33 of 39 there.
INSTANTIATE_TEST_SUITE_P(WorkedExample, MonsterLevelTest,
                         ::testing::Values(LevelCase{1, 20, 20, 6, 6}, LevelCase{2, 33, 39, 8, 16},
                                           LevelCase{3, 40, 72, 10, 30},
                                           LevelCase{4, 46, 110, 11, 44},
                                           LevelCase{5, 53, 159, 13, 65}));

TEST_F(MonsterTest, InitDressesTheLevelSkinShowsTheModelAndWalksToItsPoint) {
  BuildFight(1, 5, 3);
  ::Monster& first = MakeMonster({1});
  ::Monster& third = MakeMonster({3});
  // The skin index is the level minus one, so level 3 wears "Poppy 2".
  EXPECT_EQ(first._skinnedMeshRenderer->materials.at(0).name, "Poppy 0");
  EXPECT_EQ(third._skinnedMeshRenderer->materials.at(0).name, "Poppy 2");
  EXPECT_TRUE(third._monsterModel.Get()->ActiveSelf());
  EXPECT_NE(third.HealthBarUI(), nullptr);
  // Points are handed out in the order the monsters are made, whatever their level.
  EXPECT_EQ(first.TargetPoint(), points[0]);
  EXPECT_EQ(third.TargetPoint(), points[1]);
  TickUntil([&] { return StandsOn(first, *points[0]) && StandsOn(third, *points[1]); }, 5.0);
  EXPECT_TRUE(StandsOn(first, *points[0]));
  EXPECT_TRUE(StandsOn(third, *points[1]));
  // `StandsOn` is already true 0.3 units away, while the agent may still be moving. The facing is
  // only settled at rest, so wait for zero velocity and then one more frame.
  TickUntil([&] { return third._navMeshAgent->Velocity() == glm::vec3(0.f); }, 5.0);
  EXPECT_TRUE(StandsOn(third, *points[1]));
  Frames(1);
  // At rest on its point the monster faces the yard's way.
  const glm::quat r = third.GetTransform().Rotation();
  // The yard is not rotated, so the monster must have no rotation either. The absolute value is
  // needed because a quaternion and its negative describe the same rotation.
  EXPECT_NEAR(std::abs(r.w), 1.f, 1e-5f);
}

struct ScaleCase {
  ::MonsterType type;
  float tableValue;
  float expected;
};

class MonsterScaleTest : public FightFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(MonsterScaleTest, SmallKindsAreNeverScaledBelowTheirFloor) {
  const ScaleCase c = GetParam();
  BuildFight(1, 5);
  // Set after `BuildFight`, which writes its own table, and before `MakeMonster`, whose `Init`
  // reads it. With a single entry, level 1 takes exactly this value.
  data->MonstersScale = {c.tableValue};
  ::Monster& m = MakeMonster({1, 20, 5, c.type});
  EXPECT_FLOAT_EQ(m.GetTransform().LocalScale().x, c.expected);
  EXPECT_FLOAT_EQ(m.GetTransform().LocalScale().z, c.expected);
  EXPECT_FLOAT_EQ(::Monster::ScaleFor(c.type, c.tableValue), c.expected);
}

// The raise is not a plain minimum. An Alien at 0.8 goes up to 0.9, yet 0.81 stays 0.81; a Siren
// at 0.7 becomes 0.8, yet 0.75 is kept. Poppy stands for a kind without any raise.
INSTANTIATE_TEST_SUITE_P(Kinds, MonsterScaleTest,
                         ::testing::Values(ScaleCase{::MonsterType::Alien, 0.8f, 0.9f},
                                           ScaleCase{::MonsterType::Alien, 0.81f, 0.81f},
                                           ScaleCase{::MonsterType::Bat, 0.5f, 0.9f},
                                           ScaleCase{::MonsterType::Siren, 0.7f, 0.8f},
                                           ScaleCase{::MonsterType::Siren, 0.75f, 0.75f},
                                           ScaleCase{::MonsterType::Poppy, 0.5f, 0.5f}));

TEST_F(MonsterTest, ALevelPastTheScaleTableTakesItsLastEntry) {
  BuildFight(1, 5, 3);
  data->MonstersScale = {1.f, 1.1f, 1.2f};
  // Level 2 reads index 1 of the table. Level 7 would read index 6, past the three entries, and so
  // gets the last one.
  EXPECT_FLOAT_EQ(MakeMonster({2}).GetTransform().LocalScale().y, 1.1f);
  EXPECT_FLOAT_EQ(MakeMonster({7}).GetTransform().LocalScale().y, 1.2f);
}

TEST_F(MonsterTest, DamageCountsOnlyDuringAFight) {
  BuildFight(1, 5);
  ::Monster& m = MakeMonster({1, 20, 5});
  m.TakeDamage(15);
  m.TakeDamage(100);
  EXPECT_EQ(m.CurrentHP, 20);
  EXPECT_TRUE(m.IsAlive());
  // The flag is set by hand, so no wave or handler is needed. Only the hit after it counts: 20 -
  // 15 = 5.
  m.Fighting = true;
  m.TakeDamage(15);
  EXPECT_EQ(m.CurrentHP, 5);
}

TEST_F(MonsterTest, InAFightMonstersFollowTheFirstEnemyAndHitIt) {
  BuildFight(1, 5);
  ::Monster& m = MakeMonster({1, 20, 5});
  // Let the monster settle on its point first, so that any later approach comes from the fight and
  // not from its walk into the yard.
  TickUntil([&] { return StandsOn(m, *points[0]); }, 5.0);
  // With 500 health and no damage of its own, the enemy neither falls to the first hits nor hurts
  // the monster.
  Enemy& enemy = MakeEnemy({0.f, 0.f, 2.f}, false, 500, 0);
  wave->Enemies.emplace_back(&enemy);
  fight->StartFight();
  ASSERT_TRUE(m.Fighting);
  const float before = glm::distance(m.GetTransform().Position(), enemy.GetTransform().Position());
  Frames(30);
  EXPECT_LT(glm::distance(m.GetTransform().Position(), enemy.GetTransform().Position()), before);
  TickUntil([&] { return enemy.CurrentHP < 500; }, 10.0);
  EXPECT_LT(enemy.CurrentHP, 500);
  EXPECT_TRUE(m.Fighting);
}

TEST_F(MonsterTest, WhenTheLastEnemyDiesTheMonstersWalkBackToThePointsInOrder) {
  BuildFight(1, 5, 4);  // five open points
  std::vector<::Monster*> monsters;
  for (int i = 0; i < 3; ++i) monsters.push_back(&MakeMonster({1, 20, 5}));
  // The health is far more than the monsters can take away in the wait below, so the fight ends
  // only with the explicit kill.
  Enemy& enemy = MakeEnemy({1.5f, 0.f, 4.f}, false, 100000, 0);
  wave->Enemies.emplace_back(&enemy);
  fight->StartFight();
  TickUntil([&] { return enemy.CurrentHP < 100000; }, 15.0);
  ASSERT_LT(enemy.CurrentHP, 100000);  // the fight is on
  // Starting the fight has given up the points taken in the yard, so on return they are handed out
  // again from the first.
  EXPECT_EQ(area->OccupiedPoints, 0);  // nobody has come back yet

  // The wave is empty: each monster in turn takes the next point, from point 0 on.
  Kill(enemy);
  // The dead enemy leaves the wave at once, before any frame runs; the monsters react in the frame
  // after it.
  ASSERT_TRUE(wave->Enemies.empty());
  Frames(1);
  for (size_t i = 0; i < monsters.size(); ++i) {
    EXPECT_FALSE(monsters[i]->Fighting);
    EXPECT_EQ(monsters[i]->TargetPoint(), points[i]) << "monster " << i;
  }
  EXPECT_EQ(area->OccupiedPoints, 3);
  TickUntil(
      [&] {
        for (::Monster* m : monsters)
          if (!StandsOn(*m, *m->TargetPoint())) return false;
        return true;
      },
      15.0);
  for (::Monster* m : monsters) EXPECT_TRUE(StandsOn(*m, *m->TargetPoint()));
}

TEST_F(MonsterTest, TheBoltStrikesTheVictimAndGoesLessThanASecondAfterTheLastHit) {
  BuildFight(1, 5);
  ::Monster& m = MakeMonster({1, 20, 5, ::MonsterType::Alien, true, false});
  Enemy& first = MakeEnemy({2.f, 0.f, 2.f});
  // Placed well apart from the first victim, so the bolt's end has to move visibly when the target
  // changes.
  Enemy& second = MakeEnemy({-2.f, 0.f, 3.f});
  LightningEffect& bolt = *m._lightningEffect.Get();
  EXPECT_FALSE(bolt.Object().ActiveSelf());

  m.Attack(first, 0);
  EXPECT_TRUE(bolt.IsShown());
  EXPECT_EQ(bolt.Target(), &first);
  EXPECT_TRUE(bolt.Object().ActiveSelf());
  EXPECT_TRUE(bolt._lightningScript->Visible());
  EXPECT_TRUE(bolt._lightningFX->IsPlaying());
  // The end follows the victim (which patrols on, a step after the bolt each frame).
  Frames(20);
  // The bolt ends half a unit above the victim's position. The slack covers the step the victim
  // takes after the bolt was updated.
  EXPECT_NEAR(glm::distance(bolt._endPos.Get()->GetTransform().Position(),
                            first.GetTransform().Position() + glm::vec3(0.f, 0.5f, 0.f)),
              0.f, 0.1f);

  // A second hit 0.6 s later re-targets the bolt and restarts its 0.9 s.
  TickUntil([] { return false; }, 0.6);
  m.Attack(second, 0);
  EXPECT_EQ(bolt.Target(), &second);
  TickUntil([] { return false; }, 0.6);
  EXPECT_TRUE(bolt.IsShown());
  EXPECT_NEAR(glm::distance(bolt._endPos.Get()->GetTransform().Position(),
                            second.GetTransform().Position() + glm::vec3(0.f, 0.5f, 0.f)),
              0.f, 0.1f);
  // About 0.3 s of the 0.9 s are left here, so one second is ample for the bolt to go.
  TickUntil([&] { return !bolt.IsShown(); }, 1.0);
  EXPECT_FALSE(bolt.IsShown());
  EXPECT_EQ(bolt.Target(), nullptr);
  EXPECT_FALSE(bolt.Object().ActiveSelf());
  EXPECT_FALSE(bolt._lightningScript->Enabled());
}

TEST_F(MonsterTest, AtMostTwoTornadoesPlayAtOnceAndAHiddenOneFreesItsSlot) {
  BuildFight(1, 5, 4);
  std::vector<WavesEffect*> waves;
  for (int i = 0; i < 3; ++i)
    waves.push_back(MakeMonster({1, 20, 5, ::MonsterType::Bat, false, true})._wavesEffect.Get());
  Enemy& enemy = MakeEnemy({2.f, 0.f, 2.f});

  // The third call finds both slots taken. It still starts the waves, but leaves the counter and
  // its tornado object alone.
  for (WavesEffect* w : waves) w->Show(enemy);
  EXPECT_TRUE(waves[0]->PlaysTornado());
  EXPECT_TRUE(waves[1]->PlaysTornado());
  EXPECT_TRUE(waves[2]->IsShown());  // the third shows its waves without a tornado
  EXPECT_FALSE(waves[2]->PlaysTornado());
  EXPECT_FALSE(waves[2]->_targetFx.Get()->Object().ActiveSelf());
  EXPECT_EQ(data->WaveTornadoFXPlaying, 2);

  waves[0]->Hide();
  EXPECT_EQ(data->WaveTornadoFXPlaying, 1);
  // The freed slot can be taken again, even by the effect that gave it back.
  waves[0]->Show(enemy);
  EXPECT_TRUE(waves[0]->PlaysTornado());
  EXPECT_EQ(data->WaveTornadoFXPlaying, 2);

  // A monster destroyed mid-burst gives its slot back.
  W().Destroy(waves[1]->Object().GetTransform().Parent()->Object());
  Frames(1);
  EXPECT_EQ(data->WaveTornadoFXPlaying, 1);
}

TEST_F(MonsterTest, WavesRunTheirCourseFromTheFirstHitWhateverFollows) {
  BuildFight(1, 5);
  ::Monster& m = MakeMonster({1, 20, 5, ::MonsterType::Siren, false, true});
  Enemy& enemy = MakeEnemy({2.f, 0.f, 2.f});
  WavesEffect& waves = *m._wavesEffect.Get();
  m.Attack(enemy, 0);
  EXPECT_TRUE(waves.IsShown());
  Frames(20);
  // Unlike the bolt's end, the tornado stands at the enemy's own position, with no height added.
  EXPECT_NEAR(glm::distance(waves._targetFxTransform.Get()->GetTransform().Position(),
                            enemy.GetTransform().Position()),
              0.f, 0.1f);
  TickUntil([] { return false; }, 1.0);
  // About 1.3 s have passed since the hit. If this call restarted the burst, it would last at
  // least that long again and miss the 0.6 s limit below.
  waves.Show(enemy);  // does not prolong the burst
  const double took = TickUntil([&] { return !waves.IsShown(); }, 2.0);
  EXPECT_LT(took, 0.6);
  EXPECT_FALSE(waves.Object().ActiveSelf());
  EXPECT_EQ(data->WaveTornadoFXPlaying, 0);
  // A second release would bring the shared counter to -1 and later let a third tornado play.
  waves.Hide();  // hiding twice gives back nothing more
  EXPECT_EQ(data->WaveTornadoFXPlaying, 0);
}

}  // namespace
