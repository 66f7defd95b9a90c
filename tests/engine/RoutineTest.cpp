/*
 * Drives coroutine routines through a Runtime with fixed time steps and checks when they resume
 * and what stops them. A component hands a Routine to StartRoutine, which runs it at once up to
 * its first co_await; each later step happens inside rt.Tick. The world's RoutineRunner keeps the
 * routines and answers IsRunning and Count, while the test components record their own steps, so a
 * stop is checked from both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Runtime.h"

using namespace engine;

namespace {

struct Waiter : Component {
  std::vector<int64_t> marks;  // frame numbers at which each step ran
  // Takes one wait of each kind in turn and leaves a mark after each, so the number of marks tells
  // which wait the routine is in: two marks mean it is held by WaitGameSeconds.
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
  // The real wait starts at 0.6 s and is due at 0.85 s, between two frames, so it ends on the
  // first frame past that, frame 9 at 0.9 s.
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
  // The mark of frame 0 and the one after NextFrame: a time scale of zero does not hold back a
  // frame wait.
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
  // Marks from frames 0, 1 and 2: the 0.1 s wait is over on each tick of 0.1 s.
  EXPECT_EQ(w.marks.size(), 3u);
  w.StopRoutine(h);
  // Stopping also empties the caller's handle.
  EXPECT_FALSE(h);
  rt.Tick(0.1);
  EXPECT_EQ(w.marks.size(), 3u);

  w.StartRoutine(w.Forever());
  w.Object().SetActive(false);
  rt.Tick(0.1);
  EXPECT_EQ(rt.GetWorld().Routines().Count(), 0);
  w.Object().SetActive(true);
  EXPECT_FALSE(w.StartRoutine(Routine{}));  // an empty routine gives an empty handle

  // The count of 1 after this start also shows that reactivating the object did not bring back the
  // routine that its deactivation stopped.
  w.StartRoutine(w.Forever());
  EXPECT_EQ(rt.GetWorld().Routines().Count(), 1);
  rt.GetWorld().Destroy(w.Object());
  // Destroy drops the routine at once, with no tick in between.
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
        // Step 1 runs inside StartRoutine, before handle is assigned; by step 3, on the second
        // tick, it is set. StopRoutine returns into the coroutine that is still running, so its
        // frame has to outlive the call until the co_await below suspends it. It is not resumed
        // after that, and steps stays at 3.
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

namespace {

struct Counter : Component {
  int steps = 0;
  bool stopOwnThenEnd = false;
  Routine Forever() {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  }
  Routine Short() {
    ++steps;
    co_await NextFrame{};
    ++steps;
  }
  // Stops every routine of its component, itself among them, and then ends.
  Routine StopsAll() {
    co_await NextFrame{};
    StopAllRoutines();
  }
};

}  // namespace

// The runner counts each component's running routines to skip the walk for components with
// none: however a routine ended, a component's routines started afterwards must still stop with
// it, and stopping one component's must leave the others'.
TEST(Routine, EveryWayARoutineEndsLeavesTheOwnersLaterRoutinesStoppable) {
  // One way for a routine to end: first makes the routine and end brings it to its finish. The
  // handle goes by reference because StopRoutine empties it. The lambdas capture nothing, which
  // lets them convert to plain function pointers.
  struct Case {
    const char* name;
    Routine (Counter::*first)();
    void (*end)(Runtime& rt, Counter& c, RoutineHandle& h);
  };
  const Case cases[] = {
      {"ended by itself", &Counter::Short,
       [](Runtime& rt, Counter&, RoutineHandle&) {
         // Short ends on the first tick; the further ticks run with it already gone.
         for (int i = 0; i < 3; ++i) rt.Tick(0.016);
       }},
      {"stopped by its handle", &Counter::Forever,
       [](Runtime&, Counter& c, RoutineHandle& h) { c.StopRoutine(h); }},
      {"stopped with all of its owner's", &Counter::Forever,
       [](Runtime&, Counter& c, RoutineHandle&) { c.StopAllRoutines(); }},
      {"stopped all its owner's from inside", &Counter::StopsAll,
       [](Runtime& rt, Counter&, RoutineHandle&) { rt.Tick(0.016); }},
      {"stopped by deactivation", &Counter::Forever,
       [](Runtime&, Counter& c, RoutineHandle&) {
         // No tick comes between the two calls, so deactivation itself must stop the routine. The
         // object is made active again for the routines started on it below.
         c.Object().SetActive(false);
         c.Object().SetActive(true);
       }},
  };
  for (const Case& k : cases) {
    Runtime rt;
    RoutineRunner& runner = rt.GetWorld().Routines();
    auto& c = rt.GetWorld().CreateObject("c").AddComponent<Counter>();
    auto& other = rt.GetWorld().CreateObject("other").AddComponent<Counter>();
    auto& idle = rt.GetWorld().CreateObject("idle").AddComponent<Counter>();
    // A routine of another component that must outlive each stop made on c and idle.
    RoutineHandle kept = other.StartRoutine(other.Forever());
    RoutineHandle h = c.StartRoutine((c.*k.first)());
    ASSERT_TRUE(runner.IsRunning(h)) << k.name;
    k.end(rt, c, h);
    EXPECT_FALSE(runner.IsRunning(h)) << k.name;
    idle.StopAllRoutines();  // has none: stops nothing
    EXPECT_TRUE(runner.IsRunning(kept)) << k.name;

    RoutineHandle again = c.StartRoutine(c.Forever());
    RoutineHandle twice = c.StartRoutine(c.Forever());
    rt.Tick(0.016);
    ASSERT_TRUE(runner.IsRunning(again) && runner.IsRunning(twice)) << k.name;
    c.StopAllRoutines();
    EXPECT_FALSE(runner.IsRunning(again)) << k.name;
    EXPECT_FALSE(runner.IsRunning(twice)) << k.name;
    EXPECT_TRUE(runner.IsRunning(kept)) << k.name;
    // Only kept is left.
    EXPECT_EQ(runner.Count(), 1) << k.name;
    // Steps that stay the same over a tick prove that the stopped coroutines are no longer
    // resumed, whatever the runner reports about them.
    const int steps = c.steps;
    rt.Tick(0.016);
    EXPECT_EQ(c.steps, steps) << k.name;
  }
}

// Handles are looked up among the routines still kept; stopping some in the middle must leave
// every other one found and running.
TEST(Routine, StoppingSomeRoutinesLeavesEveryOtherFoundAndRunning) {
  Runtime rt;
  RoutineRunner& runner = rt.GetWorld().Routines();
  std::vector<Counter*> owners;
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 12; ++i) {
    auto& c = rt.GetWorld().CreateObject("c" + std::to_string(i)).AddComponent<Counter>();
    // These pointers are used after more objects have been created, so components must keep their
    // addresses as the world grows.
    owners.push_back(&c);
    handles.push_back(c.StartRoutine(c.Forever()));
  }
  // Stopped before the first tick, through their owners: both ends of the list and two neighbours
  // in the middle.
  for (int i : {0, 4, 5, 11})
    owners[static_cast<size_t>(i)]->StopRoutine(handles[static_cast<size_t>(i)]);
  rt.Tick(0.016);
  // Stopped a frame later, through the runner itself and against the order of starting, when the
  // first four are already gone.
  for (int i : {7, 2}) runner.Stop(handles[static_cast<size_t>(i)]);
  rt.Tick(0.016);
  const std::vector<int> stopped = {0, 2, 4, 5, 7, 11};
  for (size_t i = 0; i < owners.size(); ++i) {
    const bool wasStopped =
        std::find(stopped.begin(), stopped.end(), static_cast<int>(i)) != stopped.end();
    // Handles of stopped routines are looked up too, and must not be taken for a routine that
    // still runs.
    EXPECT_EQ(runner.IsRunning(handles[i]), !wasStopped) << i;
    // Started in frame 0, resumed in frames 1 and 2 unless stopped before.
    const int expected = i == 0 || i == 4 || i == 5 || i == 11 ? 1 : (i == 7 || i == 2 ? 2 : 3);
    EXPECT_EQ(owners[i]->steps, expected) << i;
  }
  // Twelve started less the six stopped.
  EXPECT_EQ(runner.Count(), 6);
}
