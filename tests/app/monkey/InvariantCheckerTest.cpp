/*
 * Runs a small hero scene frame by frame, breaks one rule of the game at a time and expects
 * monkey::InvariantChecker to return a Finding that names it. The fixture builds the hero, starts
 * the scene and only then creates the checker; AfterFrame steps one frame and asks for the
 * verdict. Tests that need other bounds, or a checker that has reported nothing yet, call emplace
 * again, which destroys the old checker before it builds the new one.
 */
#include "app/monkey/InvariantChecker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Consumable.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "tests/units/PlayerFixture.h"
#include "units/UnitInventory.h"

namespace monkey_test {

// A listener that subscribes when enabled and forgets to unsubscribe: the lapsed-listener bug.
class ForgetfulListener : public engine::Component {
 public:
  // Static, so it outlasts each listener; the subscription left in it after a listener's
  // destruction is what the checker has to notice.
  static engine::Event<> Ping;
  void OnEnabled() override { Ping.Subscribe<&ForgetfulListener::OnPing>(this); }
  void OnPing() {}
};
engine::Event<> ForgetfulListener::Ping;

// Does nothing; owns routines started for it from outside.
class Idle : public engine::Component {};

// Suspends once a frame and never returns, so a routine made from it ends only when something
// stops it.
engine::Routine WaitForever() {
  for (;;) co_await engine::NextFrame{};
}

// The hero carrying 3 money and 2 badges, rebuilt from the counters, and a checker watching.
class InvariantCheckerTest : public units_test::PlayerFixture {
 protected:
  void SetUp() override {
    BuildHero(3, 2);
    Start();
    checker.emplace(rt);
  }

  // The checker's verdict after one more frame.
  std::optional<monkey::Finding> AfterFrame() {
    Frames(1);
    return checker->Check();
  }

  // Optional, so that a test can replace the checker or, with reset, run without one.
  std::optional<monkey::InvariantChecker> checker;
};

TEST_F(InvariantCheckerTest, AGameThatKeepsItsInvariantsHasNoFinding) {
  ASSERT_EQ(player->UnitInventory()->Count(), 5);
  for (int i = 0; i < 30; ++i) ASSERT_FALSE(AfterFrame()) << AfterFrame()->Message();
  // Items added and paid out the way the game does keep counters and stack together.
  player->UnitInventory()->Add(ItemType::Money, 2);
  EXPECT_FALSE(AfterFrame());
  // Past the 400 a stack shows of a kind, the counter keeps the rest.
  player->UnitInventory()->Add(ItemType::Money, 500);
  EXPECT_FALSE(AfterFrame());
}

TEST_F(InvariantCheckerTest, ACounterBeyondTheCapFallingBelowWhatTheStackShowsIsFound) {
  player->UnitInventory()->Add(ItemType::Money, 500);
  ASSERT_FALSE(AfterFrame());
  // The counter stands at 3 + 500 = 503 while the stack shows 400. Spending 200 on the counter
  // alone leaves 303, which is below 400, so the cap no longer explains the difference.
  data->Money()->Spend(200);
  const std::optional<monkey::Finding> f = AfterFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->invariant, "counters mirror the stack");
  EXPECT_NE(f->detail.find("Money counter 303 but the stack holds 400"), std::string::npos)
      << f->detail;
}

TEST_F(InvariantCheckerTest, ACounterOutOfStepWithTheStackIsFound) {
  struct Case {
    const char* what;
    void (*breakIt)(GameData&);
    void (*mend)(GameData&);
    const char* named;
  };
  // Each case changes a counter directly, past the UnitInventory, so the stack stays at 3 money
  // and 2 badges while the counter moves to 3 + 1 = 4 or 2 - 1 = 1.
  const Case cases[] = {
      {"money counted without an item", [](GameData& d) { d.Money()->Add(1); },
       [](GameData& d) { d.Money()->Spend(1); }, "Money counter 4"},
      {"a badge spent without its item", [](GameData& d) { d.BadgeDNA()->Spend(1); },
       [](GameData& d) { d.BadgeDNA()->Add(1); }, "BadgeDNA counter 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    checker.emplace(rt);
    ASSERT_FALSE(AfterFrame());
    c.breakIt(*data);
    const std::optional<monkey::Finding> f = AfterFrame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->invariant, "counters mirror the stack");
    EXPECT_NE(f->detail.find(c.named), std::string::npos) << f->detail;
    // Puts the counter back in step with the stack; without it the next case would fail its check
    // for a clean first frame.
    c.mend(*data);
  }
}

TEST_F(InvariantCheckerTest, HealthOutsideZeroAndTheMaximumIsFound) {
  // One step past either end of the allowed range.
  for (int hp : {kHeroHP + 1, -1}) {
    SCOPED_TRACE(hp);
    checker.emplace(rt);
    player->CurrentHP = hp;
    // Check is called directly, with no frame in between in which the game could act on the odd
    // health.
    const std::optional<monkey::Finding> f = checker->Check();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->invariant, "health within 0 and the maximum");
    EXPECT_NE(f->detail.find(std::to_string(hp) + " of " + std::to_string(kHeroHP)),
              std::string::npos)
        << f->detail;
  }
  player->CurrentHP = kHeroHP;
  // The checker that has just reported -1 must fall silent once the health is back in range.
  EXPECT_FALSE(checker->Check());
}

TEST_F(InvariantCheckerTest, GrowthPastTheBoundsIsFound) {
  monkey::Bounds bounds;
  // The bound equals the present count, so the scene passes as it stands and a single further
  // object exceeds it.
  bounds.sceneObjects = W().ObjectCount();
  checker.emplace(rt, bounds);
  ASSERT_FALSE(AfterFrame());
  W().CreateObject("OneTooMany");
  const std::optional<monkey::Finding> f = AfterFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->invariant, "object counts bounded");
  EXPECT_NE(f->detail.find("scene objects"), std::string::npos) << f->detail;

  // Resets the object bound to its default, so that the stack limit is the tight one: 5 items
  // carried against 4 allowed.
  bounds = {};
  bounds.stackItems = 4;
  checker.emplace(rt, bounds);
  const std::optional<monkey::Finding> stack = checker->Check();
  ASSERT_TRUE(stack);
  EXPECT_EQ(stack->invariant, "stack bounded");
}

TEST_F(InvariantCheckerTest, ASubscriptionOutlivingItsOwnerIsFound) {
  engine::SceneObject& o = W().CreateObject("Forgetful");
  o.AddComponent<ForgetfulListener>();
  // A clean frame with the object alive shows that the subscription itself is no finding; only
  // destroying the owner makes it one.
  ASSERT_FALSE(AfterFrame());
  W().Destroy(o);
  const std::optional<monkey::Finding> f = AfterFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->invariant, "no event subscription outlives its owner");
  EXPECT_NE(f->detail.find("Forgetful"), std::string::npos) << f->detail;
  // Reported once, not on every later frame.
  EXPECT_FALSE(AfterFrame());
}

TEST_F(InvariantCheckerTest, ARoutineRunningForAnInactiveObjectIsFound) {
  engine::SceneObject& o = W().CreateObject("Sleeper");
  Idle& idle = o.AddComponent<Idle>();
  ASSERT_FALSE(AfterFrame());
  // Has to come before the routine starts: deactivating an object stops the routines it already
  // has, and nothing would be left to find.
  o.SetActive(false);
  // Started past the component's own refusal, straight on the runner.
  W().Routines().Start(&idle, WaitForever());
  const std::optional<monkey::Finding> f = AfterFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->invariant, "no routine runs on a destroyed object");
  EXPECT_NE(f->detail.find("Sleeper, which is inactive"), std::string::npos) << f->detail;
}

TEST_F(InvariantCheckerTest, ARoutineStartedTheWayTheGameDoesIsNoFinding) {
  engine::SceneObject& o = W().CreateObject("Walker");
  Idle& idle = o.AddComponent<Idle>();
  idle.StartRoutine(WaitForever());
  EXPECT_FALSE(AfterFrame());
  o.SetActive(false);  // stops its routines
  EXPECT_FALSE(AfterFrame());
  o.SetActive(true);
  idle.StartRoutine(WaitForever());
  W().Destroy(o);  // so does destruction
  EXPECT_FALSE(AfterFrame());
}

TEST_F(InvariantCheckerTest, ATweenCompletingOnADestroyedObjectIsFound) {
  engine::SceneObject& o = W().CreateObject("Fader");
  // The tween captures both locals by reference, which holds because it completes within the frame
  // below, before they go out of scope.
  float value = 0.f;
  bool completed = false;
  // The setter's last step destroys the tween's own object; its completion then runs for an
  // object that is already destroyed.
  engine::TweenFloat(
      &o, [&] { return value; },
      [&](float v) {
        value = v;
        if (v >= 1.f) W().Destroy(o);
      },
      1.f, 0.f)
      .OnComplete([&] { completed = true; });
  // The target is 1 and the duration 0, so this one frame takes the tween through its last step
  // and its completion.
  const std::optional<monkey::Finding> f = AfterFrame();
  ASSERT_TRUE(completed);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->invariant, "no tween runs on a destroyed object");
}

TEST_F(InvariantCheckerTest, TheStepAuditIsOnlyOnWhileACheckerLives) {
  // With the checker gone, a tween that destroys its own object and then completes must leave the
  // step count at 0.
  checker.reset();
  engine::SceneObject& o = W().CreateObject("Fader");
  engine::TweenFloat(
      &o, [] { return 0.f; }, [&](float) { W().Destroy(o); }, 1.f, 0.f)
      .OnComplete([] {});
  Frames(1);
  EXPECT_EQ(rt.Tweens().StepsOnDestroyedObjects(), 0);
}

TEST_F(InvariantCheckerTest, AFindingNamesItsFrameInvariantAndState) {
  player->CurrentHP = -5;
  const std::optional<monkey::Finding> f = AfterFrame();
  ASSERT_TRUE(f);
  // No frame has run since the check, so the clock still shows the frame the finding was made in.
  EXPECT_EQ(f->frame, rt.GetClock().FrameCount());
  const std::string m = f->Message();
  EXPECT_NE(m.find("after frame " + std::to_string(f->frame)), std::string::npos) << m;
  EXPECT_NE(m.find("health within 0 and the maximum"), std::string::npos) << m;
  // Only the health was changed, so the counters and the stack are both reported with the
  // fixture's 3 and 2.
  EXPECT_NE(m.find("Money 3, BadgeDNA 2"), std::string::npos) << m;
  EXPECT_NE(m.find("stack 3 Money + 2 BadgeDNA"), std::string::npos) << m;
}

}  // namespace monkey_test
