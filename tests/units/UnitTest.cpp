/*
 * Each test places fighters in a freshly built scene, advances a simulated clock and then compares
 * health, bars, triggers, sounds and haptics with the expected values. Control runs from the
 * fixture's scene through the helpers, which create and place fighters, to Frames and TickUntil,
 * which tick the runtime so that the units act by themselves. Frames ticks 1/60 s and TickUntil
 * 0.01 s by default, and the time tolerances below are sized to those steps. Death events come
 * through a static event shared by all units, so the listener is added after the build and removed
 * again at teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"
#include "tests/units/UnitsFixture.h"

using namespace units_test;
using engine::Layers;

namespace {

class UnitTest : public UnitsFixture {
 protected:
  // Types of the units that died, in the order of the events. A test with several cases clears it
  // between them.
  std::vector<::UnitType> deaths;
  void SetUp() override {
    Build();
    // The event is static and the lambda holds this test object, so TearDown has to unsubscribe
    // with the same key. Otherwise a death in a later test would call into a destroyed object.
    Unit::Died.Subscribe(this, [this](::UnitType t) { deaths.push_back(t); });
  }
  void TearDown() override { Unit::Died.UnsubscribeAll(this); }

  TestFighter& Monster(glm::vec3 at = {0, 0, 0},
                       engine::LayerMask enemies = Layers::Bit(kEnemyLayer)) {
    // Health and damage stay at the fixture's defaults of 20 and 5, which is why targets in later
    // tests drop from 100 to 95 to 90. Passing 0 as the mask gives a monster that finds nobody to
    // attack.
    return Fighter("monster", ::UnitType::Monster, at, kMonsterLayer, enemies);
  }
  // An enemy that does not fight back unless told whom to look for.
  TestFighter& Enemy(glm::vec3 at = {0.5f, 0, 0}, int hp = 20, engine::LayerMask enemies = 0) {
    return Fighter("enemy", ::UnitType::Enemy, at, kEnemyLayer, enemies, hp);
  }
  static float Alpha(HealthBarUI& bar) { return bar._canvasGroup->alpha; }
};

// Searches the animator's record of triggers, so it is true for a trigger set at any time since
// the record was last cleared, not just in the latest frame.
bool Fired(const Unit& unit, std::string_view trigger) {
  const auto& fired = unit._animator->TriggersFired();
  return std::find(fired.begin(), fired.end(), trigger) != fired.end();
}

}  // namespace

TEST_F(UnitTest, FrameSkipIsDrawnFromTwoToFourAndTheCheckSkipsThatManyFrames) {
  // Comparing the whole set catches both a value outside 2 to 4 and one that is never drawn; 24
  // units give each value many chances to appear.
  std::set<int> drawn;
  for (int i = 0; i < 24; ++i) {
    TestFighter& u = Fighter("u", ::UnitType::Monster, {50.f + i * 3.f, 0, 0}, kMonsterLayer, 0);
    Frames(1);
    drawn.insert(u.FrameSkip());
  }
  EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));

  TestFighter& unit = Monster();
  Frames(1);  // its start frame, which counts as the first
  // Serves as the origin of the count: f - first + 1 gives the start frame the number 1. With a
  // skip of 2, the nine further frames are 2 to 10 and the checks fall on 4, 7 and 10, each after
  // two skipped frames.
  const int64_t first = rt.GetClock().FrameCount();
  unit.SetFrameSkip(2);
  Frames(9);
  std::vector<int64_t> relative;
  for (int64_t f : unit.checkFrames) relative.push_back(f - first + 1);
  EXPECT_EQ(relative, (std::vector<int64_t>{4, 7, 10}));

  // Neither a recharging unit nor one whose hit is on its way looks around.
  unit.checkFrames.clear();
  // A long delay, so that the recharge does not run out during the 12 frames (0.2 s), in which a
  // skip of 2 would otherwise allow four checks.
  unit._attacksDelay = 100.f;
  unit.SetRecharging(true);
  Frames(12);
  EXPECT_TRUE(unit.checkFrames.empty());
}

TEST_F(UnitTest, DamageKillsAtZeroHealthAndOnlyTheHeroKeepsItsBar) {
  struct Case {
    const char* name;
    ::UnitType type;
    int hp, damage;
    bool alive;
    int left;
  };
  const Case cases[] = {
      {"enemy hit to exactly 0", ::UnitType::Enemy, 10, 10, false, 0},
      {"monster overkilled", ::UnitType::Monster, 10, 25, false, 0},
      {"hero hit to exactly 0", ::UnitType::Player, 10, 10, false, 0},
      {"monster hurt", ::UnitType::Monster, 10, 9, true, 1},
      {"enemy hit for nothing", ::UnitType::Enemy, 10, 0, true, 10},
  };
  float x = 0.f;
  for (const Case& c : cases) {
    deaths.clear();
    // Each case stands 5 units further along x, at 5, 10, 15 and so on, clear of what earlier
    // cases left behind.
    TestFighter& unit = Fighter(c.name, c.type, {x += 5.f, 0, 0}, kMonsterLayer, 0, c.hp);
    HealthBarUI* bar = unit.HealthBarUI();
    ASSERT_NE(bar, nullptr) << c.name;
    // Taken before the blow, because the plain pointer must not be used once the bar is destroyed,
    // while this reference then tests false.
    const engine::ObjectRef barObject = &bar->Object();
    // Hidden first, so that a visible bar afterwards proves the hit showed it. This includes the
    // hit for 0 damage.
    bar->Hide();
    unit.TakeDamage(c.damage);
    EXPECT_EQ(unit.CurrentHP, c.left) << c.name;
    EXPECT_EQ(unit.IsAlive(), c.alive) << c.name;
    if (c.alive) {
      EXPECT_TRUE(deaths.empty()) << c.name;
      EXPECT_TRUE(bar->Visible()) << c.name << ": a hit shows the bar";
      // The fill is scaled by the share of health left: 1 of 10 gives 0.1, and an unhurt 10 of 10
      // gives 1.
      EXPECT_NEAR(bar->_bar->GetTransform().LocalScale().x, float(c.left) / float(c.hp), 1e-6f);
      continue;
    }
    // Compares the whole list, so a second event for the same death would fail too.
    EXPECT_EQ(deaths, std::vector<::UnitType>{c.type}) << c.name;
    if (c.type == ::UnitType::Player) {
      EXPECT_EQ(unit.HealthBarUI(), bar) << c.name;
      // Ten frames are about 0.167 s, enough for the fade to finish.
      Frames(10);
      ASSERT_TRUE(barObject) << c.name << ": the hero's bar stays";
      EXPECT_FALSE(bar->Visible()) << c.name << ": and fades out";
    } else {
      EXPECT_EQ(unit.HealthBarUI(), nullptr) << c.name;
      Frames(1);
      EXPECT_FALSE(barObject) << c.name << ": a dead fighter's bar goes";
    }
  }
}

// Every blow that hurts is heard, a killing blow as a death instead; blows in the same moment
// (a fight's many fighters) are heard once.
TEST_F(UnitTest, BlowsAndDeathsAreHeard) {
  // Three blows of 5 leave 15 of the 30 health, so only the blow of 100 kills.
  TestFighter& unit = Enemy({5.f, 0, 0}, 30);
  unit.TakeDamage(0);
  EXPECT_EQ(Heard(GameSound::Hit), 0) << "a blow for nothing";
  unit.TakeDamage(5);
  unit.TakeDamage(5);
  EXPECT_EQ(Heard(GameSound::Hit), 1) << "two blows at once sound as one";
  // Moves the clock on, so that the next blow no longer counts as the same moment and gets its own
  // sound.
  Frames(10);
  unit.TakeDamage(5);
  EXPECT_EQ(Heard(GameSound::Hit), 2);
  Frames(10);
  unit.TakeDamage(100);
  EXPECT_EQ(Heard(GameSound::Hit), 2) << "the killing blow is the death's sound";
  EXPECT_EQ(Heard(GameSound::Death), 1);
  unit.TakeDamage(5);  // hits still arriving at the fallen
  EXPECT_EQ(Heard(GameSound::Death), 1);
}

TEST_F(UnitTest, DeathSetsOnlyTheDieTriggerTurnsTheColliderOffAndRemovesTheUnitInRealTime) {
  TestFighter& enemy = Enemy({3, 0, 0});
  const engine::ObjectRef object = &enemy.Object();
  rt.GetClock().SetTimeScale(0.f);  // a paused game still clears its dead
  enemy.TakeDamage(100);
  EXPECT_TRUE(Fired(enemy, "Die"));
  EXPECT_FALSE(enemy.GetComponent<engine::Collider>()->Enabled());
  // Drops the recorded Die trigger, so that the check below sees only what was set after death.
  enemy._animator->ClearTriggersFired();
  enemy.MoveTo({5, 0, 5});
  enemy.SetAnimatorTrigger(enemy.idle);
  EXPECT_TRUE(enemy._animator->TriggersFired().empty()) << "the dead ignore all but Die";

  // A condition that is never true turns TickUntil into a plain wait. The object must still exist
  // after 2.9 s and be gone by 3.2 s, which brackets a removal after about 3 s.
  TickUntil([] { return false; }, 2.9);
  EXPECT_TRUE(object);
  TickUntil([&] { return !object; }, 0.3);
  EXPECT_FALSE(object);
}

TEST_F(UnitTest, HealingNeedsTheMonsterAreaNearbyAndNeverReachesEnemies) {
  engine::SceneObject& area = W().CreateObject("MonstersArea");
  area.GetTransform().SetPosition({100.f, 0.f, 0.f});
  struct Case {
    const char* name;
    ::UnitType type;
    // The offsets 3.8 and 3.9 lie just on either side of the healing range.
    glm::vec3 offset;  // from the area
    int hp;            // of a maximum of 20
    bool areaSet;
    int expected;
  };
  const Case cases[] = {
      {"monster hurt inside", ::UnitType::Monster, {3.8f, 0, 0}, 10, true, 15},
      {"hero three short inside", ::UnitType::Player, {0, 0, -2}, 17, true, 20},
      {"monster at full health", ::UnitType::Monster, {1, 0, 0}, 20, true, 20},
      {"enemy inside", ::UnitType::Enemy, {1, 0, 1}, 10, true, 10},
      {"monster just outside", ::UnitType::Monster, {0, 0, 3.9f}, 10, true, 10},
      {"no monster area", ::UnitType::Monster, {1, 0, 0}, 10, false, 10},
  };
  for (const Case& c : cases) {
    // An empty reference stands for a level without the area. The hook is static, and the fixture
    // resets it around each test.
    Unit::MonstersAreaObject = c.areaSet ? engine::ObjectRef(&area) : engine::ObjectRef();
    TestFighter& unit =
        Fighter(c.name, c.type, area.GetTransform().Position() + c.offset, kMonsterLayer, 0, 20);
    // Set directly instead of through TakeDamage, so no hit is involved. One step then takes 10 to
    // 15, while 17 stops at the maximum of 20.
    unit.CurrentHP = c.hp;
    // One heal step is due every 0.3 s; 0.35 s holds exactly one.
    TickUntil([] { return false; }, 0.35);
    EXPECT_EQ(unit.CurrentHP, c.expected) << c.name;
    W().Destroy(unit.Object());
  }
}

TEST_F(UnitTest, HealedToFullTheBarFadesOutOneSecondLater) {
  engine::SceneObject& area = W().CreateObject("MonstersArea");
  Unit::MonstersAreaObject = &area;
  TestFighter& unit = Monster({1, 0, 0}, 0);
  // Leaves 17 of 20, which a single heal step fills up.
  unit.TakeDamage(3);
  HealthBarUI& bar = *unit.HealthBarUI();
  TickUntil([&] { return unit.CurrentHP == unit.MaxHP(); }, 1.0);
  ASSERT_EQ(unit.CurrentHP, 20);
  EXPECT_FLOAT_EQ(bar._bar->GetTransform().LocalScale().x, 1.f);
  // Counted from the tick in which health became full, so 0.95 s is still inside the one-second
  // wait and the bar must be fully opaque.
  TickUntil([] { return false; }, 0.95);
  EXPECT_TRUE(bar.Visible());
  EXPECT_GT(Alpha(bar), 0.99f);
  TickUntil([] { return false; }, 0.3);  // 1 s wait, then 0.15 s of fading
  EXPECT_FALSE(bar.Visible());
  EXPECT_FLOAT_EQ(Alpha(bar), 0.f);
}

TEST_F(UnitTest, HitsLandAfterRealTimeWaitsAndFreeTheAttackerHalfASecondLater) {
  struct Case {
    const char* name;
    ::UnitType attacker;
    double hitAfter;
  };
  const Case cases[] = {{"allied monster", ::UnitType::Monster, 0.4},
                        {"hero", ::UnitType::Player, 0.7}};
  for (const Case& c : cases) {
    // At half speed, a wait counted in game time would take 0.8 s instead of 0.4 s, far outside
    // the 0.03 s tolerance.
    rt.GetClock().SetTimeScale(0.5f);  // the waits count real time
    TestFighter& a =
        Fighter("attacker", c.attacker, {0, 0, 0}, kMonsterLayer, Layers::Bit(kEnemyLayer), 20, 3);
    // Without a delay between attacks, only the wait for the hit and the pause after it are left
    // to time.
    a._attacksDelay = 0.f;
    TestFighter& target = Enemy({0.5f, 0, 0.f}, 100);
    haptics.clear();
    const double attackAt = rt.GetClock().RealTime() + TickUntil([&] { return a.Attacked(); }, 1.0);
    ASSERT_TRUE(a.Attacked()) << c.name;
    TickUntil([&] { return target.CurrentHP < 100; }, 2.0);
    EXPECT_EQ(target.CurrentHP, 97) << c.name;
    const double hitAt = rt.GetClock().RealTime();
    EXPECT_GE(hitAt - attackAt, c.hitAfter - 1e-6) << c.name;
    EXPECT_LE(hitAt - attackAt, c.hitAfter + 0.03) << c.name;
    // Counted right after the first hit, with the record cleared at the start of the case, so the
    // hero's count is exactly 1.
    EXPECT_EQ(std::count(haptics.begin(), haptics.end(), "MediumImpact"),
              c.attacker == ::UnitType::Player ? 1 : 0)
        << c.name << ": only the hero's hits are felt";
    // The next hit cannot come before the attacker is free again, 0.5 s after this one.
    TickUntil([&] { return !a.Attacked(); }, 1.0);
    EXPECT_NEAR(rt.GetClock().RealTime() - hitAt, 0.5, 0.03) << c.name;
    TickUntil([&] { return target.CurrentHP < 97; }, 2.0);
    EXPECT_EQ(target.CurrentHP, 94) << c.name;
    // The second hit needs the pause and a whole new wait: at least 0.9 s after the first for the
    // monster and 1.2 s for the hero.
    EXPECT_GE(rt.GetClock().RealTime() - hitAt, 0.5 + c.hitAfter - 1e-6) << c.name;
    // Both fighters go before the next case, which places its own at the same positions.
    W().Destroy(a.Object());
    W().Destroy(target.Object());
    Frames(1);
  }
}

TEST_F(UnitTest, AnAttackFacesTheTargetStopsTheAgentAndANewDestinationResumesIt) {
  rt.GetNavigation().AddWalkableRect({-20, 0, -20}, {20, 0, 20});
  TestFighter& m = Monster({0, 0, 0});
  auto& agent = m.Object().AddComponent<engine::NavAgent>();
  // The agent is added after the fighter was started and placed, so it is connected by hand, and a
  // frame runs before its settings are checked.
  m._navMeshAgent = &agent;
  Frames(1);
  EXPECT_FALSE(agent.updateRotation) << "units turn themselves";
  m.MoveTo({0, 0, 10});
  EXPECT_TRUE(Fired(m, "Run"));
  EXPECT_TRUE(agent.HasPath());

  TestFighter& target = Enemy({0.f, 0.f, 0.5f}, 100);
  // Puts the target straight to the side of wherever the monster stands now. Facing it means +x,
  // which cannot be confused with the +z direction of the run.
  target.GetTransform().SetPosition(
      {m.GetTransform().Position().x + 0.5f, 0.f, m.GetTransform().Position().z});
  TickUntil([&] { return m.Attacked(); }, 1.0);
  ASSERT_TRUE(m.Attacked());
  EXPECT_TRUE(m.EnemyDetectedToAttack);
  EXPECT_TRUE(agent.IsStopped());
  EXPECT_FALSE(agent.HasPath());
  // Twelve frames are 0.2 s, which covers the turn.
  Frames(12);  // the 0.15 s turn
  const glm::vec3 forward = m.GetTransform().Forward();
  EXPECT_NEAR(forward.x, 1.f, 1e-3f);

  m.MoveTo({-5, 0, -5});
  EXPECT_FALSE(agent.IsStopped());
  EXPECT_TRUE(agent.HasPath());
}

TEST_F(UnitTest, TheHitEffectComesFromItsPoolBesideTheTargetAndAnEmptyPoolIsNotGrown) {
  ObjectPool& fx = pools->FxHitPool();
  ASSERT_EQ(fx.AvailableCount(), 6);
  TestFighter& a = Monster({0, 0, 0});
  TestFighter& target = Enemy({0.5f, 0, 0}, 100);
  TickUntil([&] { return target.CurrentHP < 100; }, 2.0);
  ASSERT_EQ(target.CurrentHP, 95);
  EXPECT_EQ(fx.AvailableCount(), 5);
  engine::ParticleEffect* played = nullptr;
  std::vector<engine::ParticleEffect*> effects;
  W().FindObjectsOfType(effects);
  for (auto* e : effects) {
    // Effects waiting in the pool are of the same type, so the one in use is recognised by its
    // playing state.
    if (e->IsPlaying()) played = e;
  }
  ASSERT_NE(played, nullptr);
  const glm::vec3 p = played->GetTransform().Position();
  // The target stands at x 0.5 and the attacker at 0, so the effect appears 0.15 past the target,
  // on the side away from the attacker.
  EXPECT_NEAR(p.x, 0.5f + 0.15f, 1e-4f);
  EXPECT_NEAR(p.y, 0.6f, 1e-4f);
  EXPECT_NEAR(p.z, 0.f, 1e-4f);

  while (fx.HasAvailableObjects()) fx.GetObject({0, 0, 0}, glm::quat(1, 0, 0, 0));
  // Counted once the pool is drained, so an effect created for the next hit would show up as an
  // extra object.
  const int objects = W().ObjectCount();
  TickUntil([&] { return target.CurrentHP < 95; }, 3.0);
  EXPECT_EQ(target.CurrentHP, 90) << "the hit lands without an effect";
  EXPECT_EQ(fx.AvailableCount(), 0);
  EXPECT_EQ(W().ObjectCount(), objects);
  (void)a;
}

TEST_F(UnitTest, ATargetGoneBeforeTheHitEndsItSilentlyAndFreesTheAttacker) {
  TestFighter& a = Monster({0, 0, 0});
  TestFighter& target = Enemy({0.5f, 0, 0}, 100);
  TickUntil([&] { return a.Attacked(); }, 1.0);
  ASSERT_TRUE(a.Attacked());
  const double start = rt.GetClock().RealTime();
  // Half of the monster's 0.4 s wait, so the target disappears after the attack has begun and
  // before the hit lands.
  TickUntil([] { return false; }, 0.2);
  W().Destroy(target.Object());
  TickUntil([&] { return !a.Attacked(); }, 1.0);
  EXPECT_FALSE(a.Attacked());
  // The attacker is free when the 0.4 s wait ends; with the pause it would take 0.9 s.
  EXPECT_NEAR(rt.GetClock().RealTime() - start, 0.4, 0.03) << "free at once, no 0.5 s pause";
  EXPECT_EQ(pools->FxHitPool().AvailableCount(), 6);
}

TEST_F(UnitTest, OnlyLiveOpponentsOnTheEnemyLayersAreAttacked) {
  TestFighter& a = Monster({0, 0, 0});
  TestFighter& dead = Enemy({0.3f, 0, 0}, 10);
  dead.TakeDamage(10);
  Fighter("friend", ::UnitType::Monster, {-0.3f, 0, 0}, kMonsterLayer, 0);
  // Even with the largest skip of 4, a check every fifth tick, these 30 ticks hold about six
  // checks, so the unit has really looked around.
  TickUntil([] { return false; }, 0.3);
  EXPECT_FALSE(a.Attacked());
  EXPECT_FALSE(a.EnemyDetectedToAttack);

  TestFighter& alive = Enemy({0, 0, 0.4f}, 10);
  TickUntil([&] { return a.Attacked(); }, 0.3);
  EXPECT_TRUE(a.Attacked());
  EXPECT_TRUE(a.EnemyDetectedToAttack);
  TickUntil([&] { return alive.CurrentHP < 10; }, 1.0);
  EXPECT_EQ(alive.CurrentHP, 5);
}

TEST_F(UnitTest, BarsComeFromTheRightTemplateInTheContainerColouredByKindAndFollowTheUnit) {
  TestFighter& enemy = Enemy({1.f, 0.f, 10.f});
  TestFighter& monster = Monster({-1.f, 0.f, 10.f}, 0);
  EXPECT_EQ(healthBarsBuilt, 2);
  EXPECT_EQ(enemy.HealthBarUI()->_barImage->color, enemy.HealthBarUI()->_red);
  EXPECT_EQ(monster.HealthBarUI()->_barImage->color, monster.HealthBarUI()->_green);
  EXPECT_EQ(enemy.HealthBarUI()->GetTransform().Parent(), &container->GetTransform());
  // Placing the monster already made its bar, so this second call must leave the count alone.
  monster.CreateHealthBarUI();
  EXPECT_EQ(healthBarsBuilt, 2) << "one bar per unit";

  TestFighter* boss = nullptr;
  {
    engine::CreationBatch batch(W());
    boss = &W().CreateObject("boss").AddComponent<TestFighter>();
    // Has to be set before Place, which creates the bar and with it settles which template is
    // used.
    boss->IsBoss = true;
  }
  boss->Place(50, 1);
  EXPECT_EQ(bossBarsBuilt, 1);
  EXPECT_EQ(healthBarsBuilt, 2);

  HealthBarUI& bar = *enemy.HealthBarUI();
  // The template builds the view inactive, and it takes a frame of the bar before it is switched
  // on.
  EXPECT_FALSE(bar._uiView.Get()->ActiveSelf());
  Frames(1);
  EXPECT_TRUE(bar.ViewEnabled());
  EXPECT_TRUE(bar._uiView.Get()->ActiveSelf());
  // The enemy's position plus its UIPoint, which sits 1.5 above it.
  const glm::vec3 expected = engine::Camera::Main()->WorldToScreenPoint({1.f, 1.5f, 10.f});
  const glm::vec2 at = bar.GetComponent<engine::RectTransform>()->ScreenPosition();
  EXPECT_NEAR(at.x, expected.x, 1e-2f);
  EXPECT_NEAR(at.y, expected.y, 1e-2f);
  EXPECT_GT(at.x, 540.f) << "to the right of the screen centre";

  // Health is written directly and the bar redrawn by hand: 40 of 20 would give a scale of 2 and
  // -5 of 20 one of -0.25, but the fill is held between 0 and 1.
  enemy.CurrentHP = 40;  // beyond the maximum, then below nothing
  bar.UpdateHealthBar();
  EXPECT_FLOAT_EQ(bar._bar->GetTransform().LocalScale().x, 1.f);
  enemy.CurrentHP = -5;
  bar.UpdateHealthBar();
  EXPECT_FLOAT_EQ(bar._bar->GetTransform().LocalScale().x, 0.f);
}

TEST_F(UnitTest, FadingInIsIgnoredWhileShownAndFadingOutAlwaysStartsAgain) {
  TestFighter& unit = Monster({0, 0, 30}, 0);
  HealthBarUI& bar = *unit.HealthBarUI();
  bar.Show();
  // A marker value: a fade-in that did start would move the alpha away from 0.3 during the 30
  // frames.
  bar._canvasGroup->alpha = 0.3f;
  bar.Fade(true, 5.f);
  Frames(30);
  EXPECT_FLOAT_EQ(Alpha(bar), 0.3f) << "already shown: nothing happens";

  bar.Fade(false, 0.5f);
  TickUntil([] { return false; }, 0.4);
  EXPECT_TRUE(bar.Visible());
  // Had this call been ignored, the first fade would end at 0.5 s and the bar would be gone at the
  // 0.8 s check. Started again at 0.4 s, it ends at about 0.9 s, inside the last wait.
  bar.Fade(false, 0.5f);  // starts again from where the alpha is
  TickUntil([] { return false; }, 0.4);
  EXPECT_TRUE(bar.Visible());
  EXPECT_GT(Alpha(bar), 0.f);
  TickUntil([&] { return !bar.Visible(); }, 0.2);
  EXPECT_FALSE(bar.Visible());
  EXPECT_FALSE(bar.Object().ActiveSelf());

  bar.Fade(true, 99.f);  // fading in always takes 0.2 s
  EXPECT_TRUE(bar.Object().ActiveSelf());
  // Just over 0.2 s, so full alpha here shows that the 99 s passed in had no effect.
  TickUntil([] { return false; }, 0.21);
  EXPECT_FLOAT_EQ(Alpha(bar), 1.f);
}

TEST_F(UnitTest, OneScreenHandlerHidesAndShowsTheGameScreenElements) {
  engine::ObjectRef secondObject;
  {
    engine::CreationBatch batch(W());
    engine::SceneObject& o = W().CreateObject("UI2");
    o.AddComponent<UIHandler>();
    // Watches the second handler's object, which has to be gone after one frame while the first
    // handler stays the instance.
    secondObject = &o;
  }
  Frames(1);
  EXPECT_EQ(UIHandler::Instance, ui);
  EXPECT_FALSE(secondObject);
  ui->HideUI();
  EXPECT_FALSE(container->ActiveSelf());
  ui->ShowUI();
  EXPECT_TRUE(container->ActiveSelf());
}
