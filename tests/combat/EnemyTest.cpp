/*
 * Checks a single enemy from Init to the removal of its body: scaled health and damage, the state
 * machine with its patrol, chase, attack, return and death states, and the loot, money and
 * suitcase a hit or death brings. Enemies come from MakeEnemy, which runs Init and, unless told
 * otherwise, a first frame that starts the patrol. Behaviour tests then advance time with
 * TickUntil and compare Current with the states held by the enemy's StateHandler, while loot tests
 * count pickups before and after TakeDamage without running a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "tests/combat/EnemyFixture.h"

using namespace combat_test;

namespace {

class EnemyTest : public EnemyFixture {
 protected:
  std::vector<::UnitType> deaths;
  void SetUp() override {
    Unit::Died.Subscribe(this, [this](::UnitType t) { deaths.push_back(t); });
  }
  // Unit::Died is static, so a callback left behind would push into a fixture that no longer
  // exists.
  void TearDown() override { Unit::Died.UnsubscribeAll(this); }

  static float Distance(const engine::Component& a, const engine::Component& b) {
    return glm::distance(a.GetTransform().Position(), b.GetTransform().Position());
  }
};

// A state that writes what the machine asked of it.
class RecordingState : public StateMachine::State {
 public:
  RecordingState(std::string name, std::vector<std::string>& log,
                 StateMachine::StateHandler& handler, StateMachine::StateMachine& machine)
      : State(handler, machine), _name(std::move(name)), _log(log) {}
  void Enter() override { _log.push_back("enter " + _name); }
  void LogicUpdate() override { _log.push_back("update " + _name); }
  void Exit() override { _log.push_back("exit " + _name); }

 private:
  std::string _name;
  // A reference, so that several states write into one log and the order between them can be
  // checked.
  std::vector<std::string>& _log;
};

}  // namespace

TEST_F(EnemyTest, InitScalesHealthAndDamageWithTheLevelUpToFifteen) {
  BuildCombat();
  struct Case {
    int level;
    bool boss;
    int hp, damage;  // template values
    int health, maxHealth, hit;
  };
  // Damage is the template value times (1 + level / 2), cut to a whole number: 5 at level 3 is
  // 12.5, so 12. Ordinary health uses the same factor from level 2 to 5, such as 20 * 3.5 = 70 at
  // level 5, but level 1 keeps the template's 20 and level 6 jumps to 168. Health need not rise
  // with the level: a boss has 350 at level 1 and 200 at level 2. Rows past 15 repeat its values.
  const Case cases[] = {
      {1, true, 20, 10, 350, 350, 15},    {2, true, 20, 10, 200, 200, 20},
      {3, true, 20, 10, 875, 875, 25},    {5, true, 20, 10, 1225, 1225, 35},
      {6, true, 20, 10, 2808, 2808, 40},  {10, true, 20, 10, 4260, 4260, 60},
      {15, true, 20, 10, 6120, 6120, 85}, {16, true, 20, 10, 6120, 6120, 85},
      {40, true, 20, 10, 6120, 6120, 85}, {1, false, 20, 5, 20, 20, 7},
      {2, false, 20, 5, 40, 40, 10},      {3, false, 20, 5, 50, 50, 12},
      {5, false, 20, 5, 70, 70, 17},      {6, false, 20, 5, 168, 168, 20},
      {10, false, 20, 5, 300, 300, 30},   {15, false, 20, 5, 510, 510, 42},
      {99, false, 20, 5, 510, 510, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.boss ? " boss" : ""));
    engine::CreationBatch batch(W());
    engine::SceneObject& o = W().CreateObject("Enemy");
    o.GetTransform().SetPosition({1.f, 0.f, 30.f});
    Enemy& e = AddEnemyParts(W(), o, c.boss, c.hp, c.damage);
    // No frame runs in this loop, so everything checked below must already be set when Init
    // returns.
    e.Init(c.level);
    EXPECT_EQ(e.CurrentHP, c.health);
    EXPECT_EQ(e.MaxHP(), c.maxHealth);
    EXPECT_EQ(e.Damage, c.hit);
    EXPECT_TRUE(e.IsAlive());
    EXPECT_EQ(e.StartPos, glm::vec3(1.f, 0.f, 30.f));
    EXPECT_NE(e.HealthBarUI(), nullptr);
    EXPECT_FALSE(e._navMeshAgent->updateRotation);
  }
}

TEST_F(EnemyTest, MachineRunsExitThenEnterAndReentersTheCurrentState) {
  BuildCombat();
  Enemy& e = MakeEnemy({0, 0, 30});
  // The enemy only supplies the handler that the State constructor asks for; the machine under
  // test is a separate one, so the enemy's own states stay out of the log.
  StateMachine::StateHandler& handler = *e.StateHandler;
  std::vector<std::string> log;
  RecordingState a("a", log, handler, handler.StateMachine);
  RecordingState b("b", log, handler, handler.StateMachine);
  StateMachine::StateMachine machine;
  // Initialize enters the first state without any exit before it. The second change to b must not
  // be skipped as a change to the same state: it logs exit b and enter b again.
  machine.Initialize(a);
  machine.ChangeState(b);
  machine.ChangeState(b);
  machine.CurrentState->LogicUpdate();
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "enter b",
                                           "update b"}));
}

TEST_F(EnemyTest, PeriodicChecksRunEverySkipPlusOneUpdatesFirstOnSkipPlusTwo) {
  BuildCombat();
  std::set<int> drawn;
  for (int skip = 2; skip <= 4; ++skip) {
    StateMachine::FrameCounter counter;
    for (int i = 0; i < 30; ++i) {
      counter.Restart();
      drawn.insert(counter._frameSkip);
    }
    // Set after the last Restart, which would otherwise draw a new value. Due keeps the skip it is
    // given, so the whole run has one fixed rhythm.
    counter._frameSkip = skip;
    std::vector<int> due;
    for (int update = 1; update <= 3 * (skip + 1) + 1; ++update) {
      if (counter.Due()) due.push_back(update);
    }
    // With a skip of 2 the due updates are 4, 7 and 10: the first comes one update late, then
    // every third. The loop ends exactly on the third due update.
    EXPECT_EQ(due, (std::vector<int>{skip + 2, 2 * skip + 3, 3 * skip + 4})) << "skip " << skip;
  }
  // Ninety restarts make it practically certain that each of the three values is drawn, and
  // nothing outside 2 to 4 may appear.
  EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));
}

TEST_F(EnemyTest, PatrolWalksSlowlyBetweenTwoPointsAndWaitsAtEach) {
  BuildCombat();
  Enemy& e = MakeEnemy({3, 0, 10});
  StateMachine::PatrolState& patrol = e.StateHandler->PatrolState;
  ASSERT_EQ(Current(e), &patrol);
  EXPECT_GE(e._navMeshAgent->speed, 1.2f);
  EXPECT_LE(e._navMeshAgent->speed, 1.35f);
  // The two points lie 2 to either side of the start on x; which one comes first is left open.
  EXPECT_EQ(patrol._leftPos, glm::vec3(1, 0, 10));
  EXPECT_EQ(patrol._rightPos, glm::vec3(5, 0, 10));
  EXPECT_TRUE(patrol._currentTarget == patrol._leftPos ||
              patrol._currentTarget == patrol._rightPos);
  const auto& fired = e._animator->TriggersFired();
  EXPECT_NE(std::find(fired.begin(), fired.end(), "Walk"), fired.end());

  const glm::vec3 first = patrol._currentTarget;
  // TickUntil gives back the time it took, so a result under the 5 second limit, checked below,
  // means the enemy arrived and the wait did not just run out.
  const double arrive = TickUntil([&] { return e.ReachedTarget(); }, 5.0);
  EXPECT_LT(glm::distance(e.GetTransform().Position(), first), 0.15f);
  const double turn = TickUntil([&] { return patrol._currentTarget != first; }, 5.0);
  // The enemy rests half a second at the point before it turns; the 0.02 allows for the size of a
  // time step.
  EXPECT_GE(turn, 0.5 - 0.02);
  EXPECT_LT(turn, 0.6);
  EXPECT_LT(arrive, 5.0);
  TickUntil([&] { return e.ReachedTarget(); }, 5.0);
  // Measured against the new target, so a ReachedTarget still true from the first point would fail
  // here.
  EXPECT_LT(glm::distance(e.GetTransform().Position(), patrol._currentTarget), 0.15f);
  EXPECT_EQ(Current(e), &patrol);
}

TEST_F(EnemyTest, SightStartsAChaseAtRunningSpeedThatEndsInHits) {
  BuildCombat();
  Enemy& e = MakeEnemy({0, 0, 10});
  // At 1.8 the monster is inside the normal sight of 2.2 but out of hitting reach, so the enemy
  // has to chase first.
  units_test::TestFighter& monster = Monster({0, 0, 11.8f});
  TickUntil([&] { return Current(e) != &e.StateHandler->PatrolState; }, 1.0);
  ASSERT_EQ(Current(e), &e.StateHandler->ChasingState);
  EXPECT_EQ(e.TargetUnit.Get(), &monster);
  EXPECT_FLOAT_EQ(e._navMeshAgent->speed, Enemy::kRunSpeed);

  TickUntil([&] { return Current(e) == &e.StateHandler->AttackState; }, 3.0);
  ASSERT_EQ(Current(e), &e.StateHandler->AttackState);
  // Within reach of the monster's body (a ball of 0.3).
  EXPECT_LT(Distance(e, monster), e._radius + 0.31f);
  TickUntil([&] { return monster.CurrentHP < 1000; }, 3.0);
  // Exactly one hit has landed. The bounds after two more seconds demand at least one further hit
  // and allow two, so they catch both an enemy that stops striking and one that ignores its
  // recharge.
  EXPECT_EQ(monster.CurrentHP, 1000 - e.Damage);
  // One hit per recharge: two more seconds bring two more hits at most.
  TickUntil([] { return false; }, 2.0);
  EXPECT_GE(monster.CurrentHP, 1000 - 3 * e.Damage);
  EXPECT_LT(monster.CurrentHP, 1000 - e.Damage);
}

TEST_F(EnemyTest, AChaseTooFarFromHomeTurnsBackAndIgnoresAttackersUntilHome) {
  BuildCombat();
  Enemy& e = MakeEnemy({0, 0, 10});
  units_test::TestFighter& monster = Monster({0, 0, 11.8f});
  TickUntil([&] { return Current(e) == &e.StateHandler->ChasingState; }, 1.0);
  ASSERT_EQ(Current(e), &e.StateHandler->ChasingState);
  // The target runs off: the enemy follows it beyond the square root of 8 and turns home.
  monster.GetTransform().SetPosition({0, 0, 16});
  TickUntil([&] { return Current(e) == &e.StateHandler->ReturnToStartPointState; }, 4.0);
  ASSERT_EQ(Current(e), &e.StateHandler->ReturnToStartPointState);
  // The chase began at home, z 10, so the enemy turns round near z 12.83, well short of the
  // monster at 16. The 0.01 leaves room for rounding.
  EXPECT_GT(glm::distance(e.GetTransform().Position(), e.StartPos), std::sqrt(8.f) - 0.01f);

  // Home again, it patrols; the monster it left was never reached.
  TickUntil([&] { return Current(e) != &e.StateHandler->ReturnToStartPointState; }, 6.0,
            1.0 / 60.0);
  EXPECT_EQ(monster.CurrentHP, 1000);
  EXPECT_EQ(Current(e), &e.StateHandler->PatrolState);
  EXPECT_LT(glm::distance(e.GetTransform().Position(), e.StartPos), 0.15f);
}

TEST_F(EnemyTest, AWalkHomeIgnoresAMonsterAlongside) {
  BuildCombat();
  Enemy& e = MakeEnemy({0, 0, 10});
  units_test::TestFighter& monster = Monster({0, 0, 11.8f});
  TickUntil([&] { return Current(e) == &e.StateHandler->ChasingState; }, 1.0);
  monster.GetTransform().SetPosition({0, 0, 16});
  TickUntil([&] { return Current(e) == &e.StateHandler->ReturnToStartPointState; }, 4.0);
  ASSERT_EQ(Current(e), &e.StateHandler->ReturnToStartPointState);
  int attacked = 0;
  // Ten seconds at most, so an enemy that never gets home ends in a failed check and not an
  // endless loop.
  for (int i = 0; i < 600 && Current(e) == &e.StateHandler->ReturnToStartPointState; ++i) {
    // The monster keeps right beside the enemy all the way.
    monster.GetTransform().SetPosition(e.GetTransform().Position() + glm::vec3(0.4f, 0, 0));
    rt.Tick(1.0 / 60.0);
    attacked += e.Attacked() ? 1 : 0;
  }
  EXPECT_EQ(attacked, 0);
  EXPECT_EQ(Current(e), &e.StateHandler->PatrolState);
}

TEST_F(EnemyTest, KilledWhilePatrollingGoesToDeathWithoutChasingAndDiesOnce) {
  BuildCombat();
  Enemy& e = MakeEnemy({0, 0, 10});
  Monster({0, 0, 11.f});
  // Both hits land before the next frame, while the machine is still in patrol and a monster
  // stands 1 away. The next update has to choose death over the chase.
  e.TakeDamage(1000);
  e.TakeDamage(1000);  // a late second hit on the body
  // Counted after both hits; the later comparison shows that entering and staying in the death
  // state throws no further money.
  const int money = Thrown(ItemType::Money);
  Frames(1);
  EXPECT_EQ(Current(e), &e.StateHandler->DeathState);
  Frames(10);
  EXPECT_EQ(Current(e), &e.StateHandler->DeathState);
  EXPECT_EQ(deaths, (std::vector<::UnitType>{::UnitType::Enemy}));
  EXPECT_EQ(Thrown(ItemType::Money), money);
  const engine::ObjectRef body = &e.Object();
  // The body must outlast these 2.6 seconds and be gone 0.4 later. The ObjectRef turns false once
  // the object is destroyed, so it can be tested where a plain pointer would dangle.
  TickUntil([] { return false; }, 2.6);
  EXPECT_TRUE(body);
  TickUntil([] { return false; }, 0.4);
  EXPECT_FALSE(body);
}

TEST_F(EnemyTest, AHitWidensTheSightForFourSecondsAndASecondHitRestartsThem) {
  BuildCombat();
  Enemy& e = MakeEnemy({0, 0, 10}, false, 500);
  EXPECT_FLOAT_EQ(e.VisibilityRadius(), 2.2f);
  e.TakeDamage(1);
  EXPECT_FLOAT_EQ(e.VisibilityRadius(), Enemy::kAlertedVisibilityRadius);
  // The second hit comes at 3.0 and is checked at 6.5, when the first four seconds would have run
  // out at 4.0. The sight is normal again by 7.1, just after 3.0 + 4.0.
  TickUntil([] { return false; }, 3.0);
  e.TakeDamage(1);
  TickUntil([] { return false; }, 3.5);
  EXPECT_FLOAT_EQ(e.VisibilityRadius(), Enemy::kAlertedVisibilityRadius);
  TickUntil([] { return false; }, 0.6);
  EXPECT_FLOAT_EQ(e.VisibilityRadius(), 2.2f);

  // An attacker 3 away is noticed only while the sight is widened.
  Enemy& other = MakeEnemy({0, 0, 20}, false, 500);
  units_test::TestFighter& monster = Monster({0, 0, 23.f});
  // Half a second next to an unseen monster proves the patrol goes on; without it, the later chase
  // could not be put down to the hit.
  TickUntil([] { return false; }, 0.5);
  EXPECT_EQ(Current(other), &other.StateHandler->PatrolState);
  other.TakeDamage(1);
  TickUntil([&] { return Current(other) == &other.StateHandler->ChasingState; }, 0.5);
  EXPECT_EQ(other.TargetUnit.Get(), &monster);
}

TEST_F(EnemyTest, TheHeroLosesAShareOfItsHealthWhateverTheEnemyDamage) {
  BuildCombat();
  units_test::TestFighter& victim =
      Fighter("hero", ::UnitType::Player, {20, 0, 0}, kPlayerLayer, 0, 200);
  struct Case {
    bool boss;
    int low, high;
  };
  // Bounds for a victim with 200 health: 5 to 10 percent from an ordinary enemy, 10 to 20 from a
  // boss.
  for (const Case& c : {Case{false, 10, 20}, Case{true, 20, 40}}) {
    Enemy& e = MakeEnemy({c.boss ? -20.f : -10.f, 0, 30}, c.boss);
    std::set<int> losses;
    for (int i = 0; i < 12; ++i) {
      // Refilled for each round, so every loss is measured from the same 200 and the victim never
      // dies. The 999 passed to Attack must have no influence on it.
      victim.CurrentHP = 200;
      e.Attack(victim, 999);
      // Attack only starts the strike; the health is read once Attacked turns false, after the hit
      // has landed.
      TickUntil([&] { return !e.Attacked(); }, 2.0);
      losses.insert(200 - victim.CurrentHP);
    }
    EXPECT_GE(*losses.begin(), c.low) << (c.boss ? "boss" : "enemy");
    EXPECT_LE(*losses.rbegin(), c.high) << (c.boss ? "boss" : "enemy");
    // More than two different losses in twelve hits show that the share is drawn anew and is not a
    // constant.
    EXPECT_GT(losses.size(), 2u);
  }
}

TEST_F(EnemyTest, DeathThrowsMoneyByLevelAndBadgesThreeTimesInFiveBossesOneMore) {
  BuildCombat(1);
  // A killing blow on a boss also takes away many steps of health, which would otherwise pay money
  // on top of the counted loot.
  wave->MoneyDropCountForBossHP = 0;  // only the death's own loot
  struct Case {
    int level;
    bool boss;
    int maxMoney;
  };
  // Ascending levels: the scene's level only goes up.
  for (const Case& c :
       {Case{1, true, 4}, Case{1, false, 4}, Case{2, false, 5}, Case{7, false, 6}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.boss ? " boss" : ""));
    while (levels->CurrentLevelNumber() < c.level) levels->AddLevelNumber();
    std::set<int> money;
    std::set<int> badges;
    int withBadge = 0;
    constexpr int kKills = 40;
    for (int i = 0; i < kKills; ++i) {
      // Rows of ten, 3 apart: i / 10 is a whole-number division, so i = 25 stands at x 15, z 36.
      // The enemy is not started, since a kill needs no frame.
      Enemy& e = MakeEnemy({static_cast<float>(i % 10) * 3.f, 0, 30.f + i / 10 * 3.f}, c.boss, 20,
                           5, false);
      // Loot from earlier kills still lies under the pools, so only the difference belongs to this
      // death.
      const int m0 = Thrown(ItemType::Money), b0 = Thrown(ItemType::BadgeDNA);
      e.TakeDamage(100000);
      money.insert(Thrown(ItemType::Money) - m0);
      const int b = Thrown(ItemType::BadgeDNA) - b0;
      badges.insert(b);
      withBadge += b == (c.boss ? 2 : 1) ? 1 : 0;
    }
    // Both ends of the range must actually turn up in the forty kills, so a drop that never
    // reached its maximum would fail too.
    EXPECT_EQ(*money.begin(), 2);
    EXPECT_EQ(*money.rbegin(), c.maxMoney);
    EXPECT_EQ(badges, c.boss ? (std::set<int>{1, 2}) : (std::set<int>{0, 1}));
    // Three in five of 40 is 24; 15 to 33 is accepted, wide enough for chance. For a boss the
    // lucky case is two badges, since it always leaves one.
    EXPECT_GT(withBadge, kKills * 3 / 5 - 10);
    EXPECT_LT(withBadge, kKills * 3 / 5 + 10);
  }
}

TEST_F(EnemyTest, ThrownLootFliesOutFromAroundTheBody) {
  BuildCombat();
  Enemy& e = MakeEnemy({4, 0, 30});
  e.TakeDamage(100000);
  scratch.clear();
  pools->Object().GetComponentsInChildren<Collectable>(scratch);
  int thrown = 0;
  for (Collectable* c : scratch) {
    // The pools also hold idle pickups that were never thrown; those say nothing about this death.
    if (!c->Inited()) continue;
    ++thrown;
    const glm::vec3 offset = c->GetTransform().Position() - glm::vec3(4, 0, 30);
    EXPECT_LE(std::abs(offset.x), 0.4f);
    EXPECT_LE(std::abs(offset.z), 0.4f);
    EXPECT_FLOAT_EQ(offset.y, 0.4f);
    EXPECT_TRUE(c->Object().ActiveSelf());
    // Loot cannot be picked up at the moment it is thrown; no frame has run since the kill.
    EXPECT_FALSE(c->CanCollect());
  }
  EXPECT_GE(thrown, 2);
}

TEST_F(EnemyTest, ABossPaysMoneyForEachWholeStepOfLostHealth) {
  BuildCombat();
  wave->MoneyDropHPPercent = 10;
  wave->MoneyDropCountForBossHP = 2;
  struct Case {
    const char* name;
    std::vector<int> hits;  // on a 350 health boss
    std::vector<int> paid;  // money thrown after each hit
  };
  // Ten percent of 350 is 35, paid with 2 money. Losing exactly 35 pays nothing, but a total of 70
  // reached after a paid step does pay the second. In the third row 18 + 105 = 123 lost is 35.1
  // percent, three whole steps, so 6 at once. In the last row the totals 45 and 50 stay inside the
  // second step and 70 completes it.
  const Case cases[] = {
      {"exactly one step lost pays nothing", {35}, {0}},
      {"past one step, then exactly two", {36, 34}, {2, 2}},
      {"from 5 to 35 percent at once", {18, 105}, {0, 6}},
      {"small hits inside a step", {40, 5, 5, 20}, {2, 0, 0, 2}},
  };
  float x = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy& boss = MakeEnemy({x, 0, 30}, true);
    x += 4.f;
    ASSERT_EQ(boss.CurrentHP, 350);
    for (size_t i = 0; i < c.hits.size(); ++i) {
      const int before = Thrown(ItemType::Money);
      boss.TakeDamage(c.hits[i]);
      EXPECT_EQ(Thrown(ItemType::Money) - before, c.paid[i]) << "hit " << i;
    }
  }
  // An ordinary enemy pays nothing until it dies.
  Enemy& e = MakeEnemy({x, 0, 30}, false, 100);
  const int before = Thrown(ItemType::Money);
  e.TakeDamage(90);
  EXPECT_EQ(Thrown(ItemType::Money), before);
}

TEST_F(EnemyTest, ASuitcaseComesOnlyWhileNoneIsOutAndOthersOfTheWaveLive) {
  struct Case {
    const char* name;
    int level;
    bool boss, offerShown, othersAlive;
    int expected;
  };
  const Case cases[] = {
      {"level 1", 1, false, false, true, 0},
      {"level 2 with the wave alive", 2, false, false, true, 1},
      {"a boss", 2, true, false, true, 0},
      {"the offer on screen", 2, false, true, true, 0},
      {"the last of the wave", 2, false, false, false, 0},
  };
  BuildCombat(1);
  int spawned = 0;
  // Returning true reports the suitcase as placed. The callbacks are static and refer to locals of
  // this test; the fixture resets them when it is destroyed.
  Enemy::SpawnSuitcase = [&] {
    ++spawned;
    return true;
  };
  bool offer = false;
  Enemy::SuitcaseOfferShown = [&] { return offer; };
  Enemy& survivor = MakeEnemy({-30, 0, -30});
  float x = -30.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spawned = 0;
    journal.design.clear();
    // The flag stays set once a suitcase is out, so without this reset the second row would block
    // every later one.
    data->SuitcaseSpawned = false;
    offer = c.offerShown;
    while (levels->CurrentLevelNumber() < c.level) levels->AddLevelNumber();
    // A suitcase is a matter of luck, so 25 kills give it ample chances; the flag then has to hold
    // the count at 1.
    for (int i = 0; i < 25; ++i) {
      Enemy& e = MakeEnemy({x, 0, 35}, c.boss, 20, 5, false);
      x += 1.5f;
      // Rebuilds the wave by hand: either the survivor remains after this death, or the enemy is
      // the last one and its death ends the wave.
      wave->Enemies.clear();
      if (c.othersAlive) wave->Enemies.emplace_back(&survivor);
      wave->Enemies.emplace_back(&e);
      e.TakeDamage(100000);
    }
    EXPECT_EQ(spawned, c.expected);
    EXPECT_EQ(data->SuitcaseSpawned, c.expected == 1);
    EXPECT_EQ(Sent("Suitcase Spawned"), c.expected);
  }
}

TEST_F(EnemyTest, ASuitcaseThatCouldNotBePlacedDoesNotCountAsOut) {
  BuildCombat(2);
  int asked = 0;
  // Refuses every request, which must leave the flag and the report untouched, so that the next
  // lucky kill may try again.
  Enemy::SpawnSuitcase = [&] {
    ++asked;
    return false;
  };
  Enemy& survivor = MakeEnemy({-30, 0, -30});
  float x = -30.f;
  for (int i = 0; i < 25; ++i) {
    Enemy& e = MakeEnemy({x, 0, 35}, false, 20, 5, false);
    x += 1.5f;
    wave->Enemies = {&survivor, &e};
    e.TakeDamage(100000);
  }
  EXPECT_GT(asked, 1) << "every lucky kill asks again, since none came out";
  EXPECT_FALSE(data->SuitcaseSpawned);
  EXPECT_EQ(Sent("Suitcase Spawned"), 0);
}

TEST_F(EnemyTest, ATargetThatJustLeftReachIsStillHitOnceThenChasedOrLeft) {
  BuildCombat();
  struct Case {
    const char* name;
    float away;  // where the target steps to, from the enemy
    bool chased;
  };
  float z = 0.f;
  // Both distances are out of hitting reach, but 1.6 lies within the normal sight of 2.2 and 6
  // does not.
  for (const Case& c : {Case{"still in sight", 1.6f, true}, Case{"out of sight", 6.f, false}}) {
    SCOPED_TRACE(c.name);
    Enemy& e = MakeEnemy({0, 0, z});
    units_test::TestFighter& monster = Monster({0, 0, z + 1.8f});
    e._attacksDelay = 0.5f;  // recharged before the hit is over
    z += 20.f;
    TickUntil([&] { return Current(e) == &e.StateHandler->AttackState; }, 3.0, 1.0 / 60.0);
    ASSERT_EQ(Current(e), &e.StateHandler->AttackState);
    // Wait out the first hit, so the next check may strike again.
    TickUntil([&] { return monster.CurrentHP < 1000 && !e.Attacked(); }, 4.0, 1.0 / 60.0);
    ASSERT_FALSE(e.Recharging());
    ASSERT_EQ(Current(e), &e.StateHandler->AttackState);
    const int hp = monster.CurrentHP;
    monster.GetTransform().SetPosition(e.GetTransform().Position() + glm::vec3(0.f, 0.f, c.away));
    P().SyncTransforms();  // the queries see the step at once
    TickUntil([&] { return Current(e) != &e.StateHandler->AttackState; }, 1.0, 1.0 / 60.0);
    // The state is left while the new strike is still under way, so the hit has to finish outside
    // the attack state.
    EXPECT_TRUE(e.Attacked());
    EXPECT_EQ(Current(e), c.chased
                              ? static_cast<StateMachine::State*>(&e.StateHandler->ChasingState)
                              : &e.StateHandler->ReturnToStartPointState);
    TickUntil([&] { return !e.Attacked(); }, 2.0, 1.0 / 60.0);
    // Exactly one more hit, even on the target 6 away: a strike once begun is not called off by
    // distance.
    EXPECT_EQ(monster.CurrentHP, hp - e.Damage);
  }
}
