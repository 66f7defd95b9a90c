#include <gtest/gtest.h>

#include "app/desktop/FrameTimer.h"

using app::FrameTimer;

namespace {

TEST(FrameTimer, FramesAreMeasuredCappedAndNeverNegative) {
  FrameTimer timer;
  timer.Reset(10.0);
  EXPECT_NEAR(timer.Lap(10.016), 0.016, 1e-9);
  EXPECT_DOUBLE_EQ(timer.Lap(12.0), FrameTimer::kLongestFrame);  // a stall counts as one long frame
  EXPECT_DOUBLE_EQ(timer.Lap(11.5), 0.0);                        // a clock stepping back
  EXPECT_NEAR(timer.Lap(11.52), 0.02, 1e-9);
  timer.Reset(100.0);  // after a pause the gap is not a frame
  EXPECT_NEAR(timer.Lap(100.01), 0.01, 1e-9);
}

TEST(FrameTimer, TheRateIsAveragedOverHalfSeconds) {
  FrameTimer timer;
  timer.Reset(0.0);
  EXPECT_FALSE(timer.TakeRefreshed());
  double now = 0.0;
  for (int i = 0; i < 29; ++i) timer.Lap(now += 0.02);  // 0.58 s: refreshed once, at 0.5 s
  EXPECT_TRUE(timer.TakeRefreshed());
  EXPECT_FALSE(timer.TakeRefreshed());
  EXPECT_NEAR(timer.FramesPerSecond(), 50.0, 1.0);
  EXPECT_NEAR(timer.FrameMilliseconds(), 20.0, 0.5);
}

}  // namespace
