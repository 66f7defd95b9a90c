#include <gtest/gtest.h>

#include <vector>

#include "tests/units/UnitsFixture.h"

using namespace units_test;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A monster far from any enemy and from the base (so it neither fights nor heals), whose bar
// has a trail rectangle like the game's.
class HealthBarTrailTest : public UnitsFixture {
 protected:
  void SetUp() override { Build(); }
  TestFighter& Hurtable() {
    TestFighter& unit = Fighter("monster", ::UnitType::Monster, {40, 0, 40}, kMonsterLayer, 0);
    HealthBarUI& bar = *unit.HealthBarUI();
    engine::SceneObject& trail = W().CreateObject("Trail", &bar.GetTransform());
    bar._trail = &trail.AddComponent<engine::RectTransform>();
    return unit;
  }
  static float TrailScale(HealthBarUI& bar) { return bar._trail->GetTransform().LocalScale().x; }
  // Ticks until the trail has caught up with the fill, at most `seconds`, checking on the way
  // that it never falls below the fill and never grows. Returns the seconds it took.
  double CatchUp(HealthBarUI& bar, double seconds) {
    double t = 0.0;
    float last = bar.TrailRatio();
    for (; t < seconds && bar.TrailRatio() > bar.FillRatio(); t += kFrame) {
      Frames(1, kFrame);
      EXPECT_GE(bar.TrailRatio(), bar.FillRatio());
      EXPECT_LE(bar.TrailRatio(), last);
      last = bar.TrailRatio();
    }
    return t;
  }
};

}  // namespace

TEST_F(HealthBarTrailTest, TrailWaitsAtTheOldHealthThenCatchesUpWithTheFill) {
  TestFighter& unit = Hurtable();
  HealthBarUI& bar = *unit.HealthBarUI();
  Frames(1);
  ASSERT_EQ(bar.TrailRatio(), 1.f);

  unit.TakeDamage(10);  // of 20
  EXPECT_FLOAT_EQ(bar.FillRatio(), 0.5f);
  EXPECT_EQ(bar.TrailRatio(), 1.f) << "the lost half shows as the trail";
  Frames(6);  // a tenth of a second: still waiting
  EXPECT_EQ(bar.TrailRatio(), 1.f);
  EXPECT_EQ(TrailScale(bar), 1.f);

  const double took = CatchUp(bar, 3.0);
  EXPECT_LT(took, 3.0) << "the trail never caught up";
  EXPECT_FLOAT_EQ(bar.TrailRatio(), 0.5f);
  EXPECT_FLOAT_EQ(TrailScale(bar), 0.5f);
  Frames(30);
  EXPECT_FLOAT_EQ(bar.TrailRatio(), 0.5f) << "it stops on the fill";
}

TEST_F(HealthBarTrailTest, FurtherHitRestartsTheWaitAndRisingHealthMovesTheTrailAtOnce) {
  TestFighter& unit = Hurtable();
  HealthBarUI& bar = *unit.HealthBarUI();
  Frames(1);
  unit.TakeDamage(4);  // 0.8
  Frames(12);          // a fifth of a second: waiting still
  unit.TakeDamage(4);  // 0.6: the wait starts again
  Frames(12);
  EXPECT_EQ(bar.TrailRatio(), 1.f) << "a second hit within the wait holds the trail";
  CatchUp(bar, 3.0);
  EXPECT_FLOAT_EQ(bar.TrailRatio(), 0.6f);

  unit.CurrentHP = 18;  // healed
  unit.UpdateHPBar();
  EXPECT_FLOAT_EQ(bar.FillRatio(), 0.9f);
  EXPECT_FLOAT_EQ(bar.TrailRatio(), 0.9f) << "the trail shows damage, never a gain";
  EXPECT_FLOAT_EQ(TrailScale(bar), 0.9f);
}
