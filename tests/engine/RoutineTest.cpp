#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"

using namespace engine;

namespace {

struct Waiter : Component {
  std::vector<int64_t> marks;  // frame numbers at which each step ran
  Routine Steps() {
    marks.push_back(GameClock().FrameCount());
    co_await NextFrame{};
    marks.push_back(GameClock().FrameCount());
    co_await WaitGameSeconds{0.5f};
    marks.push_back(GameClock().FrameCount());
    co_await WaitRealSeconds{0.25f};
    marks.push_back(GameClock().FrameCount());
  }
  Routine Forever() {
    for (;;) {
      marks.push_back(GameClock().FrameCount());
      co_await WaitRealSeconds{0.1f};
    }
  }
};

}  // namespace

TEST(Routine, RunsAtOnceThenWaitsFramesAndSeconds) {
  Runtime rt;
  auto& w = rt.GetWorld().CreateObject("w").AddComponent<Waiter>();
  RoutineHandle h = w.StartRoutine(w.Steps());
  EXPECT_EQ(w.marks, (std::vector<int64_t>{0}));
  for (int i = 0; i < 60; ++i) rt.Tick(0.1);
  // Frame 1 resumes after NextFrame; 0.5 game seconds later is frame 6; 0.25 real s is frame 9.
  EXPECT_EQ(w.marks, (std::vector<int64_t>{0, 1, 6, 9}));
  EXPECT_FALSE(rt.GetWorld().Routines().IsRunning(h));
}

TEST(Routine, GameWaitsStallWhileTimeScaleIsZeroButRealWaitsGoOn) {
  Runtime rt;
  auto& a = rt.GetWorld().CreateObject("a").AddComponent<Waiter>();
  a.StartRoutine(a.Steps());
  rt.GetClock().SetTimeScale(0.f);
  for (int i = 0; i < 20; ++i) rt.Tick(0.1);
  EXPECT_EQ(a.marks.size(), 2u);  // stuck in the game-time wait
  rt.GetClock().SetTimeScale(1.f);
  for (int i = 0; i < 20; ++i) rt.Tick(0.1);
  EXPECT_EQ(a.marks.size(), 4u);
}

TEST(Routine, StopsWhenStoppedOrObjectDeactivatedOrDestroyed) {
  Runtime rt;
  auto& w = rt.GetWorld().CreateObject("w").AddComponent<Waiter>();
  RoutineHandle h = w.StartRoutine(w.Forever());
  rt.Tick(0.1);
  rt.Tick(0.1);
  EXPECT_EQ(w.marks.size(), 3u);
  w.StopRoutine(h);
  EXPECT_FALSE(h);
  rt.Tick(0.1);
  EXPECT_EQ(w.marks.size(), 3u);

  w.StartRoutine(w.Forever());
  w.Object().SetActive(false);
  rt.Tick(0.1);
  EXPECT_EQ(rt.GetWorld().Routines().Count(), 0);
  w.Object().SetActive(true);
  EXPECT_FALSE(w.StartRoutine(Routine{}));  // an empty routine gives an empty handle

  w.StartRoutine(w.Forever());
  EXPECT_EQ(rt.GetWorld().Routines().Count(), 1);
  rt.GetWorld().Destroy(w.Object());
  EXPECT_EQ(rt.GetWorld().Routines().Count(), 0);
}

TEST(Routine, RoutineMayStopItself) {
  Runtime rt;
  struct SelfStopper : Component {
    RoutineHandle handle;
    int steps = 0;
    Routine Run() {
      for (;;) {
        ++steps;
        if (steps == 3) StopRoutine(handle);
        co_await NextFrame{};
      }
    }
  };
  auto& s = rt.GetWorld().CreateObject("s").AddComponent<SelfStopper>();
  s.handle = s.StartRoutine(s.Run());
  for (int i = 0; i < 10; ++i) rt.Tick(0.016);
  EXPECT_EQ(s.steps, 3);
}
