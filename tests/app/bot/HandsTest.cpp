/*
 * Checks the two parts the bot acts through: Hands, which turns an Action into stick and pointer
 * input, and Walker, which turns positions and a time into a stick direction. Hands.Apply is
 * called before a frame begins, since Input reports the press, move or release in the frame that
 * follows. The Walker tests keep the clock themselves and pass it to Toward, so waits and retries
 * are reached by adding seconds. A Walker remembers its tries between calls, so the order of calls
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "app/bot/Hands.h"
#include "app/bot/Walker.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

// A request longer than 1 is scaled back to length 1 with its direction kept: (3, 4) has length 5
// and becomes (0.6, 0.8). A zero, infinite or NaN request leaves no override at all.
TEST(BotHands, TheStickNeverGoesPastFullDeflectionAndLetsGoAtZero) {
  const struct {
    glm::vec2 asked;
    std::optional<glm::vec2> given;
  } cases[] = {
      {{0.6f, 0.f}, glm::vec2(0.6f, 0.f)},
      {{3.f, 4.f}, glm::vec2(0.6f, 0.8f)},
      {{0.f, 0.f}, std::nullopt},
      {{std::numeric_limits<float>::quiet_NaN(), 1.f}, std::nullopt},
      {{std::numeric_limits<float>::infinity(), 0.f}, std::nullopt},
  };
  for (const auto& c : cases) {
    Input input;
    // The override set beforehand shows that letting go clears it; without it, a request that was
    // merely ignored would pass as well.
    input.SetStickOverride(glm::vec2(0.3f, 0.3f));
    bot::Hands hands;
    bot::Action a;
    a.stick = c.asked;
    hands.Apply(a, input);
    ASSERT_EQ(input.StickOverride().has_value(), c.given.has_value()) << c.asked.x;
    if (c.given) {
      EXPECT_NEAR(input.StickOverride()->x, c.given->x, 1e-6f);
      EXPECT_NEAR(input.StickOverride()->y, c.given->y, 1e-6f);
    }
  }
}

TEST(BotHands, ATapIsAPressOnOneFrameAndItsReleaseOnTheNext) {
  Input input;
  bot::Hands hands;
  bot::Action tap;
  tap.tap = glm::vec2(100.f, 200.f);
  hands.Apply(tap, input);
  input.BeginFrame(1);
  EXPECT_TRUE(input.PointerDown());
  EXPECT_FALSE(input.PointerUp());
  EXPECT_EQ(input.PointerPressPosition(), glm::vec2(100.f, 200.f));
  EXPECT_TRUE(hands.Tapping());

  bot::Action other;
  other.tap = glm::vec2(500.f, 500.f);  // asked while the finger is still down: dropped
  // This call lifts the finger, and the new tap neither moves it nor waits its turn: the release
  // comes at (100, 200), where the press was.
  hands.Apply(other, input);
  input.BeginFrame(2);
  EXPECT_FALSE(input.PointerDown());
  EXPECT_TRUE(input.PointerUp());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(100.f, 200.f));
  EXPECT_FALSE(hands.Tapping());

  // A third frame shows that the release is reported once and that the dropped tap does not turn
  // up late.
  hands.Apply({}, input);
  input.BeginFrame(3);
  EXPECT_FALSE(input.PointerDown());
  EXPECT_FALSE(input.PointerUp());
}

TEST(BotHands, ATapOnAButtonClicksItOnce) {
  Runtime rt;
  rt.GetScreen().SetSize(1080, 1920);
  World& world = rt.GetWorld();
  world.CreateObject("EventSystem").AddComponent<EventSystem>();
  SceneObject& o = world.CreateObject("ClaimButton");
  o.AddComponent<RectTransform>().sizeDelta = {200.f, 100.f};
  auto& button = o.AddComponent<Button>();
  int clicks = 0;
  button.Clicked.Subscribe(&o, [&clicks] { ++clicks; });

  bot::Hands hands;
  bot::Action tap;
  // The button sits at the middle of the 1080x1920 screen, so (540, 960) is its centre.
  tap.tap = glm::vec2(540.f, 960.f);
  for (int frame = 0; frame < 4; ++frame) {
    // The tap is asked for on frame 0 only and the empty action of frame 1 releases it; the two
    // frames after that would show up a second click.
    hands.Apply(frame == 0 ? tap : bot::Action{}, rt.GetInput());
    rt.Tick(1.0 / 60.0);
  }
  EXPECT_EQ(clicks, 1);
}

TEST(BotWalker, WalksStraightAtFullDeflectionAndStopsThere) {
  bot::Walker walker;
  // 3 along x and 4 along z make a distance of 5, so the direction is (3/5, 4/5).
  const glm::vec2 s = walker.Toward({0.f, 0.f, 0.f}, {3.f, 0.f, 4.f}, 0.0);
  EXPECT_NEAR(s.x, 0.6f, 1e-6f);
  EXPECT_NEAR(s.y, 0.8f, 1e-6f) << "the stick's y is the world's z";
  EXPECT_FALSE(walker.Arrived());
  // Only 0.1 is left along x and along z, about 0.14 in all, which counts as there although the
  // heights differ by 5.
  EXPECT_EQ(walker.Toward({2.9f, 5.f, 3.9f}, {3.f, 0.f, 4.f}, 0.1), glm::vec2(0.f))
      << "height does not count";
  EXPECT_TRUE(walker.Arrived());
}

TEST(BotWalker, StepsAsideWhenBlockedAndGivesUpAfterAFewTries) {
  bot::Walker walker;
  const glm::vec3 hero{0.f, 0.f, 0.f}, target{0.f, 0.f, 5.f};
  double t = 0.0;
  EXPECT_EQ(walker.Toward(hero, target, t), glm::vec2(0.f, 1.f));
  // The hero does not move: after the wait it steps left, then (after another wait) right.
  t += bot::Walker::kNoHeadwaySeconds + 0.01;
  EXPECT_EQ(walker.Toward(hero, target, t), glm::vec2(-1.f, 0.f));
  // The step aside has to run out before the next wait for headway can, so the second try takes
  // both times; the extra 0.02 puts the clock past them.
  t += bot::Walker::kAsideSeconds + bot::Walker::kNoHeadwaySeconds + 0.02;
  EXPECT_EQ(walker.Toward(hero, target, t), glm::vec2(1.f, 0.f));
  EXPECT_FALSE(walker.GaveUp());
  // Two tries are used up by now, hence the start at 2; the loop makes the rest, up to kTries.
  for (int i = 2; i < bot::Walker::kTries; ++i) {
    t += bot::Walker::kAsideSeconds + bot::Walker::kNoHeadwaySeconds + 0.02;
    walker.Toward(hero, target, t);
  }
  EXPECT_TRUE(walker.GaveUp());
  // A new place starts afresh.
  walker.Toward(hero, {5.f, 0.f, 0.f}, t);
  EXPECT_FALSE(walker.GaveUp());
}

TEST(BotWalker, HeadwayKeepsItOnTheLine) {
  bot::Walker walker;
  const glm::vec3 target{0.f, 0.f, 10.f};
  for (int i = 0; i < 200; ++i) {
    // 0.04 a call at 60 calls a second is 2.4 units a second. The last position is z = 7.96, short
    // of the target at 10, so the stick has no reason to let go.
    const glm::vec3 hero{0.f, 0.f, 0.04f * static_cast<float>(i)};
    EXPECT_EQ(walker.Toward(hero, target, i / 60.0), glm::vec2(0.f, 1.f)) << i;
  }
}

// A hero walked by the stick at its speed from `from` to `to`: the closest it came to `place`,
// and whether it got there.
struct Walk {
  float closest = 1e9f;
  bool arrived = false;
};

Walk WalkPast(bot::Walker& walker, glm::vec3 from, glm::vec3 to, glm::vec3 place) {
  Walk w;
  glm::vec3 hero = from;
  // The cap ends a walk that never arrives: 2000 steps of 0.07 allow 140 units of path, far more
  // than the 6 or so between the ends used here.
  for (int i = 0; i < 2000 && !w.arrived; ++i) {
    const glm::vec2 s = walker.Toward(hero, to, i / 60.0);
    hero += glm::vec3(s.x, 0.f, s.y) * 0.07f;
    w.closest = std::min(w.closest, glm::length(glm::vec2(hero.x - place.x, hero.z - place.z)));
    w.arrived = walker.Arrived();
  }
  return w;
}

TEST(BotWalker, WalksRoundAPlaceToKeepOffUnlessTheTargetLiesOnIt) {
  const glm::vec3 place{0.2f, 0.f, 3.f};
  bot::Walker walker;
  walker.Avoid(place, 1.3f);
  // The straight line along x = 0 passes 0.2 from the place, well inside the 1.3 to keep off, so
  // only a detour can keep the closest approach above 1.2.
  Walk w = WalkPast(walker, {0.f, 0.f, 0.f}, {0.f, 0.f, 6.f}, place);
  EXPECT_TRUE(w.arrived);
  EXPECT_GT(w.closest, 1.2f) << "round the place";

  walker.Reset();
  // This target is about 0.36 from the place, inside the radius, so keeping off would mean never
  // arriving.
  w = WalkPast(walker, {0.f, 0.f, 0.f}, {0.5f, 0.f, 3.2f}, place);
  EXPECT_TRUE(w.arrived) << "a target on the place is walked to all the same";

  bot::Walker straight;
  straight.Avoid(place, 1.3f);
  // An empty place takes back the one set just before, and the walk then passes about 0.2 from it.
  straight.Avoid(std::nullopt, 1.3f);
  w = WalkPast(straight, {0.f, 0.f, 0.f}, {0.f, 0.f, 6.f}, place);
  EXPECT_LT(w.closest, 0.3f) << "nothing to keep off: straight across";
}

TEST(BotHands, AHeldFingerPressesMovesAndLiftsWhereItLastWas) {
  Input input;
  bot::Hands hands;
  bot::Action hold;
  hold.hold = glm::vec2(100.f, 200.f);
  hands.Apply(hold, input);
  input.BeginFrame(1);
  EXPECT_TRUE(input.PointerDown());
  hold.hold = glm::vec2(130.f, 260.f);
  hold.tap = glm::vec2(5.f, 5.f);  // no tap while the finger is held
  hands.Apply(hold, input);
  input.BeginFrame(2);
  EXPECT_FALSE(input.PointerDown());
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(130.f, 260.f));
  // An action without a hold lifts the finger. It brings no position of its own, so the release is
  // reported at the last held one, (130, 260).
  hands.Apply(bot::Action{}, input);
  input.BeginFrame(3);
  EXPECT_TRUE(input.PointerUp());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(130.f, 260.f));
  EXPECT_FALSE(hands.Tapping());
}
