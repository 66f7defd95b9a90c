#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/PulseReference.h"
#include "ui/UIScaler.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 32.0;  // exact in binary, so frame times add up exactly

struct UIScalerTest : testing::Test {
  Runtime rt;
  World& world = rt.GetWorld();

  // A screen element with a pulse, wired before its hooks; it starts at a stale scale of 3, as a
  // pooled or reused element may. With `separateTarget` the pulse drives a child element.
  UIScaler& Make(float delay, float scale, bool separateTarget = false) {
    CreationBatch batch(world);
    SceneObject& badge = world.CreateObject("badge");
    badge.AddComponent<RectTransform>();
    badge.GetTransform().SetLocalScale(glm::vec3(3.f));
    UIScaler& scaler = badge.AddComponent<UIScaler>();
    scaler._startDelay = delay;
    scaler._scale = scale;
    if (separateTarget) {
      SceneObject& icon = world.CreateObject("icon", &badge.GetTransform());
      icon.GetTransform().SetLocalScale(glm::vec3(3.f));
      scaler._targetUI = &icon.AddComponent<RectTransform>();
    }
    return scaler;
  }
  static Transform& Target(UIScaler& s) { return s._targetUI->GetTransform(); }
  static float Scale(UIScaler& s) { return Target(s).LocalScale().x; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  }
  // Ticks until the pulse is in a swell; false if none came.
  bool RunIntoSwell(UIScaler& s) {
    for (int i = 0; i < 200; ++i) {
      rt.Tick(kFrame);
      if (Scale(s) > 1.05f) return true;
    }
    return false;
  }
};

}  // namespace

TEST_F(UIScalerTest, PulsesOnItsEasedRealTimeTimelineAfterAGameTimeDelay) {
  const struct {
    const char* name;
    float delay, scale;
    bool separateTarget;
    double peak;
  } cases[] = {{"delayed", 0.5f, 1.15f, false, 1.15},
               {"zero scale is the default", 0.25f, 0.f, false, 1.15},
               {"no delay, own peak, child target", 0.f, 1.3f, true, 1.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt.GetClock().SetTimeScale(1.f);
    UIScaler& s = Make(c.delay, c.scale, c.separateTarget);
    EXPECT_EQ(Scale(s), 1.f);
    EXPECT_FLOAT_EQ(s._scale, static_cast<float>(c.peak));
    // Even a zero delay lasts until the next frame.
    const int delayFrames = std::max(1, static_cast<int>(c.delay / kFrame));
    for (int i = 1; i < delayFrames; ++i) {
      rt.Tick(kFrame);
      ASSERT_FALSE(s.PulseSequence().IsActive()) << "frame " << i;
    }
    rt.Tick(kFrame);
    ASSERT_TRUE(s.PulseSequence().IsActive());
    EXPECT_FLOAT_EQ(s.PulseSequence().Duration(), 2.25f);

    // The game pauses; the pulse goes on, loop after loop.
    rt.GetClock().SetTimeScale(0.f);
    for (int k = 1; k <= 160; ++k) {
      rt.Tick(kFrame);
      ASSERT_NEAR(Scale(s), test::PulseReference(k * kFrame, c.peak), 1e-4) << "at " << k * kFrame;
      ASSERT_EQ(Target(s).LocalScale().x, Target(s).LocalScale().y);
    }
    if (c.separateTarget) {
      EXPECT_EQ(s.GetTransform().LocalScale(), glm::vec3(3.f));
    }
    world.Destroy(s.Object());
  }
}

TEST_F(UIScalerTest, PausedGameHoldsTheStartDelay) {
  UIScaler& s = Make(0.5f, 1.15f);
  rt.GetClock().SetTimeScale(0.f);
  Frames(100);
  EXPECT_FALSE(s.PulseSequence().IsActive());
  rt.GetClock().SetTimeScale(1.f);
  Frames(15);
  EXPECT_FALSE(s.PulseSequence().IsActive());
  Frames(1);
  EXPECT_TRUE(s.PulseSequence().IsActive());
}

TEST_F(UIScalerTest, DisabledMidPulseKeepsItsScaleAndStartsOverWhenEnabledAgain) {
  const struct {
    const char* name;
    void (*set)(UIScaler&, bool);
  } ways[] = {{"object", [](UIScaler& s, bool on) { s.Object().SetActive(on); }},
              {"component", [](UIScaler& s, bool on) { s.SetEnabled(on); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    UIScaler& s = Make(0.25f, 1.15f);
    ASSERT_TRUE(RunIntoSwell(s));
    way.set(s, false);
    const float held = Scale(s);
    Frames(40);
    EXPECT_EQ(Scale(s), held);
    EXPECT_FALSE(s.PulseSequence().IsActive());

    way.set(s, true);
    EXPECT_EQ(Scale(s), 1.f);
    Frames(7);  // the 0.25 s delay again
    EXPECT_FALSE(s.PulseSequence().IsActive());
    Frames(1);
    EXPECT_TRUE(s.PulseSequence().IsActive());
    EXPECT_EQ(world.Routines().Count(), 0);  // one delay, run out, not one per enable
    world.Destroy(s.Object());
  }
}

TEST_F(UIScalerTest, StopKillsThePulseWhereItIsAndWithDisableForGood) {
  UIScaler& s = Make(0.f, 1.15f);
  ASSERT_TRUE(RunIntoSwell(s));
  s.Stop(false);
  const float held = Scale(s);
  Frames(40);
  EXPECT_EQ(Scale(s), held);
  s.Object().SetActive(false);
  s.Object().SetActive(true);
  EXPECT_TRUE(RunIntoSwell(s));  // still wanted: pulses again

  s.Stop(true);
  EXPECT_FALSE(s.PulsingEnabled());
  s.Object().SetActive(false);
  s.Object().SetActive(true);
  EXPECT_EQ(Scale(s), 1.f);
  Frames(200);
  EXPECT_FALSE(s.PulseSequence().IsActive());
  EXPECT_EQ(Scale(s), 1.f);

  // A stop during the start delay also keeps the first pulse from coming.
  UIScaler& waiting = Make(0.5f, 1.15f);
  Frames(4);
  waiting.Stop(false);
  Frames(100);
  EXPECT_FALSE(waiting.PulseSequence().IsActive());
  EXPECT_EQ(Scale(waiting), 1.f);
}

TEST_F(UIScalerTest, DisabledDuringTheDelayWaitsTheWholeDelayAgain) {
  for (const bool objectToo : {false, true}) {
    SCOPED_TRACE(objectToo ? "object" : "component");
    UIScaler& s = Make(0.5f, 1.15f);
    Frames(10);
    if (objectToo) {
      s.Object().SetActive(false);
      Frames(2);
      s.Object().SetActive(true);
    } else {
      s.SetEnabled(false);
      Frames(2);
      s.SetEnabled(true);
    }
    Frames(15);  // where the first delay would have ended, and beyond
    EXPECT_FALSE(s.PulseSequence().IsActive());
    Frames(1);
    EXPECT_TRUE(s.PulseSequence().IsActive());
    world.Destroy(s.Object());
  }
}
