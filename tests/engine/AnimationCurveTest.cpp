#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, EmptyIsZeroAndOneKeyIsItsValueEverywhere) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(-3.f), 0.f);
  EXPECT_EQ(empty.Evaluate(0.5f), 0.f);
  AnimationCurve one{{2.f, 7.f, 5.f, 5.f}};
  for (float t : {-10.f, 2.f, 2.5f, 100.f}) EXPECT_EQ(one.Evaluate(t), 7.f) << t;
}

TEST(AnimationCurve, FactoriesAtKeysBetweenAndBeyondTheEnds) {
  struct Row {
    const char* name;
    AnimationCurve curve;
    float t;
    float want;
  };
  const Row rows[] = {
      {"linear start", AnimationCurve::Linear(1.f, 2.f, 3.f, 6.f), 1.f, 2.f},
      {"linear quarter", AnimationCurve::Linear(1.f, 2.f, 3.f, 6.f), 1.5f, 3.f},
      {"linear middle", AnimationCurve::Linear(1.f, 2.f, 3.f, 6.f), 2.f, 4.f},
      {"linear end", AnimationCurve::Linear(1.f, 2.f, 3.f, 6.f), 3.f, 6.f},
      {"linear before", AnimationCurve::Linear(1.f, 2.f, 3.f, 6.f), -5.f, 2.f},
      {"linear after", AnimationCurve::Linear(1.f, 2.f, 3.f, 6.f), 9.f, 6.f},
      // Zero tangents give the smooth step 3s^2 - 2s^3 between the values.
      {"ease quarter", AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f), 0.25f, 0.15625f},
      {"ease middle", AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f), 0.5f, 0.5f},
      {"ease scaled", AnimationCurve::EaseInOut(0.f, 10.f, 2.f, 20.f), 1.5f, 18.4375f},
      {"ease after", AnimationCurve::EaseInOut(0.f, 10.f, 2.f, 20.f), 3.f, 20.f},
      {"constant inside", AnimationCurve::Constant(0.f, 1.f, 0.3f), 0.7f, 0.3f},
      {"constant beyond", AnimationCurve::Constant(0.f, 1.f, 0.3f), 4.f, 0.3f},
  };
  for (const Row& r : rows) EXPECT_NEAR(r.curve.Evaluate(r.t), r.want, 1e-5f) << r.name;
}

TEST(AnimationCurve, TangentsShapeTheHermiteSegment) {
  // Leaving 0 with slope 2 and arriving flat at 0 two seconds later: a hump whose middle is
  // h10(0.5) x dt x 2 = 0.125 x 2 x 2 = 0.5.
  AnimationCurve hump{{0.f, 0.f, 0.f, 2.f}, {2.f, 0.f, 0.f, 0.f}};
  EXPECT_NEAR(hump.Evaluate(1.f), 0.5f, 1e-6f);
  EXPECT_GT(hump.Evaluate(0.5f), 0.f);
  EXPECT_EQ(hump.Evaluate(2.f), 0.f);
  // An overshooting curve keeps its overshoot: callers clamp if they need 0..1.
  AnimationCurve overshoot{{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, -4.f, 0.f}};  // arrives from above
  EXPECT_NEAR(overshoot.Evaluate(0.6f), 1.224f, 1e-5f);
}

TEST(AnimationCurve, AddKeyKeepsKeysSortedAndPicksTheRightSegment) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(2.f, 20.f), 0);
  EXPECT_EQ(c.AddKey(0.f, 0.f), 0);
  EXPECT_EQ(c.AddKey(1.f, 5.f), 1);
  EXPECT_EQ(c.AddKey({1.f, 10.f, 0.f, 0.f}), 1);  // same time: replaced
  ASSERT_EQ(c.KeyCount(), 3);
  EXPECT_EQ(c.Keys()[0].time, 0.f);
  EXPECT_EQ(c.Keys()[1].time, 1.f);
  EXPECT_EQ(c.Keys()[2].time, 2.f);
  EXPECT_EQ(c.Evaluate(1.f), 10.f);
  EXPECT_NEAR(c.Evaluate(0.5f), 5.f, 1e-5f);  // flat tangents: the middle is the average
  EXPECT_NEAR(c.Evaluate(1.5f), 15.f, 1e-5f);
  EXPECT_EQ(c.Evaluate(2.f), 20.f);

  AnimationCurve shuffled{{3.f, 3.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}, {2.f, 2.f, 0.f, 0.f}};
  EXPECT_EQ(shuffled.Keys().front().time, 1.f);
  EXPECT_EQ(shuffled.Evaluate(2.f), 2.f);
}
