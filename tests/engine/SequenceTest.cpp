#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "tests/support/PulseReference.h"

using namespace engine;

namespace {

// A float property of a scene object; completions and callbacks go into a shared journal.
struct Prop {
  SceneObject* object = nullptr;
  float value = 0.f;
  int sets = 0;

  Tween To(float to, float duration) {
    return TweenFloat(
        object, [this] { return value; },
        [this](float v) {
          value = v;
          ++sets;
        },
        to, duration);
  }
};

// The pulse that draws the eye to a screen element: a pause, then two swells, 2.25 s in all.
Sequence MakePulse(Transform& t, float peak) {
  Sequence s = MakeSequence(&t.Object());
  s.AppendInterval(1.2f);
  s.Append(DoScale(t, peak, 0.25f));
  s.Append(DoScale(t, 1.f, 0.3f));
  s.Append(DoScale(t, peak, 0.25f));
  s.Append(DoScale(t, 1.f, 0.25f));
  s.SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Restart).SetRealTime();
  return s;
}

constexpr double kFrame = 1.0 / 32.0;  // exact in binary, so frame times add up exactly

}  // namespace

TEST(Sequence, PulseFollowsItsEasedTimelineOnRealTimeAndLoopsForever) {
  Runtime rt;
  Transform& t = rt.GetWorld().CreateObject("badge").GetTransform();
  Sequence pulse = MakePulse(t, 1.15f);
  EXPECT_FLOAT_EQ(pulse.Duration(), 2.25f);
  rt.GetClock().SetTimeScale(0.f);  // the game is paused; the pulse is not

  double maxInSecondLoop = 0.0;
  for (int frame = 1; frame <= 180; ++frame) {
    rt.Tick(kFrame);
    const double now = frame * kFrame;
    ASSERT_NEAR(t.LocalScale().x, test::PulseReference(now, 1.15), 1e-4) << "at " << now << " s";
    ASSERT_EQ(t.LocalScale().x, t.LocalScale().z);
    if (now > 2.25 && now <= 4.5)
      maxInSecondLoop = std::max<double>(maxInSecondLoop, t.LocalScale().x);
    // Two points worked out by hand: half way through a loop the timeline is still in the pause;
    // at 1.6875 s it is at 1.9204, two thirds into the second swell.
    if (frame == 36) {
      EXPECT_EQ(t.LocalScale().x, 1.f);
    }
    if (frame == 54) {
      EXPECT_NEAR(t.LocalScale().x, 1.1348f, 1e-3f);
    }
  }
  EXPECT_GT(maxInSecondLoop, 1.149);  // the second loop swells again from the captured 1

  for (int frame = 0; frame < 72 * 10; ++frame) rt.Tick(kFrame);
  EXPECT_TRUE(pulse.IsActive());

  // Stopping it leaves the element at whatever scale it has.
  for (int frame = 0; frame < 4; ++frame) rt.Tick(kFrame);  // 1.25 s into a loop: a swell
  const glm::vec3 held = t.LocalScale();
  EXPECT_GT(held.x, 1.f);
  pulse.Kill();
  for (int frame = 0; frame < 40; ++frame) rt.Tick(kFrame);
  EXPECT_EQ(t.LocalScale(), held);
  EXPECT_FALSE(pulse.IsActive());
}

TEST(Sequence, LaysOutAppendJoinInsertIntervalAndCallback) {
  Runtime rt;
  World& w = rt.GetWorld();
  Prop a{&w.CreateObject("a")}, b{&w.CreateObject("b")}, c{&w.CreateObject("c")},
      d{&w.CreateObject("d")};
  std::vector<std::string> journal;
  auto note = [&](const char* what) { return [&journal, what] { journal.push_back(what); }; };
  Sequence s = MakeSequence();
  s.Append(a.To(1.f, 1.f).SetEase(Ease::Linear).OnComplete(note("a")));          // 0 .. 1
  s.Join(b.To(1.f, 0.5f).SetEase(Ease::Linear).OnComplete(note("b")));           // 0 .. 0.5
  s.AppendInterval(0.5f);                                                        // 1 .. 1.5
  s.AppendCallback(note("callback"));                                            // 1.5
  s.Insert(0.25f, c.To(1.f, 0.5f).SetEase(Ease::Linear).OnComplete(note("c")));  // 0.25 .. 0.75
  s.Append(d.To(1.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete(note("d")));
  s.OnComplete(note("sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.25f);  // d waits 0.25 after 1.5, then plays 0.5

  using Row = std::array<float, 4>;
  const Row want[] = {
      {0.25f, 0.5f, 0.f, 0.f}, {0.5f, 1.f, 0.5f, 0.f}, {0.75f, 1.f, 1.f, 0.f},
      {1.f, 1.f, 1.f, 0.f},    {1.f, 1.f, 1.f, 0.f},   {1.f, 1.f, 1.f, 0.f},
      {1.f, 1.f, 1.f, 0.f},    {1.f, 1.f, 1.f, 0.5f},  {1.f, 1.f, 1.f, 1.f},
  };
  for (size_t i = 0; i < std::size(want); ++i) {
    rt.Tick(0.25);
    const Row got{a.value, b.value, c.value, d.value};
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[i][k], 1e-5f) << i << "," << k;
    if (i == 5) {
      EXPECT_EQ(journal.back(), "callback");
    }
  }
  EXPECT_EQ(d.sets, 3);  // entered at 1.75 s, not before
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "c", "a", "callback", "d", "sequence"}));
  EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, OneLongFrameGivesEveryChildItsEndAndRunsWhatItPasses) {
  Runtime rt;
  World& w = rt.GetWorld();
  Prop a{&w.CreateObject("a")}, b{&w.CreateObject("b")};
  std::vector<std::string> journal;
  Sequence s = MakeSequence();
  s.Append(a.To(3.f, 1.f).OnComplete([&] { journal.push_back("a"); }));
  s.AppendCallback([&] { journal.push_back("callback"); });
  s.Append(b.To(7.f, 1.f).OnComplete([&] { journal.push_back("b"); }));
  s.OnComplete([&] { journal.push_back("sequence"); });
  rt.Tick(5.0);
  EXPECT_EQ(a.value, 3.f);
  EXPECT_EQ(b.value, 7.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "callback", "b", "sequence"}));
}

TEST(Sequence, ChildReadsItsStartOnEntryAndRestartReplaysFromIt) {
  Runtime rt;
  Prop x{&rt.GetWorld().CreateObject("x")};
  int entries = 0;
  int completions = 0;
  Sequence s = MakeSequence();
  s.AppendInterval(0.5f).AppendCallback([&] { ++entries; });
  s.Append(x.To(10.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; }));
  s.SetLoops(2);
  rt.Tick(0.25);
  EXPECT_EQ(x.sets, 0);  // waiting in the interval, not driven on its own
  x.value = 6.f;
  std::vector<float> seen;
  for (int i = 0; i < 7; ++i) {
    rt.Tick(0.25);
    seen.push_back(x.value);
  }
  // Entered at 0.5 s from 6; the second loop puts it back to 6 and plays 6 -> 10 again.
  EXPECT_EQ(seen, (std::vector<float>{6.f, 8.f, 6.f, 6.f, 6.f, 8.f, 10.f}));
  // A restart jumps back; it does not play the timeline backwards through the callback.
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(completions, 2);  // the child completes in each loop
  EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, ChildKeepsItsOwnEasingAndDefaultsToTheFacilityDefault) {
  Runtime rt;
  World& w = rt.GetWorld();
  Prop plain{&w.CreateObject("p")}, eased{&w.CreateObject("e")};
  MakeSequence().Append(plain.To(8.f, 1.f)).Join(eased.To(8.f, 1.f).SetEase(Ease::InQuad));
  rt.Tick(0.25);
  EXPECT_NEAR(plain.value, 8.f * EaseValue(kDefaultEase, 0.25f), 1e-5f);
  EXPECT_NEAR(eased.value, 0.5f, 1e-5f);
}

TEST(Sequence, YoyoPlaysBackwardsAndCallbacksFireEachWay) {
  Runtime rt;
  World& w = rt.GetWorld();
  Prop x{&w.CreateObject("x")}, y{&w.CreateObject("y")};
  std::vector<std::string> journal;
  Sequence s = MakeSequence();
  s.Append(x.To(4.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { journal.push_back("x"); }));
  s.AppendCallback([&] { journal.push_back("callback"); });
  s.Append(y.To(4.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { journal.push_back("y"); }));
  s.SetLoops(2, LoopType::Yoyo).OnComplete([&] { journal.push_back("done"); });
  std::vector<std::array<float, 2>> seen;
  for (int i = 0; i < 8; ++i) {
    rt.Tick(0.5);
    seen.push_back({x.value, y.value});
  }
  const std::vector<std::array<float, 2>> want{{2, 0}, {4, 0}, {4, 2}, {4, 4},
                                               {4, 2}, {4, 0}, {2, 0}, {0, 0}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(journal, (std::vector<std::string>{"x", "callback", "y", "callback", "done"}));
}

TEST(Sequence, KillLeavesValuesAndKillCompleteJumpsToTheEnd) {
  Runtime rt;
  World& w = rt.GetWorld();
  Prop a{&w.CreateObject("a")}, b{&w.CreateObject("b")};
  std::vector<std::string> journal;
  auto build = [&] {
    Sequence s = MakeSequence();
    s.Append(a.To(2.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { journal.push_back("a"); }));
    s.Append(b.To(2.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { journal.push_back("b"); }));
    s.OnComplete([&] { journal.push_back("sequence"); });
    return s;
  };
  Sequence s = build();
  rt.Tick(0.5);
  s.Kill();
  for (int i = 0; i < 8; ++i) rt.Tick(0.5);
  EXPECT_EQ(a.value, 1.f);
  EXPECT_EQ(b.sets, 0);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(rt.Tweens().ActiveCount(), 0);  // its children went with it

  a.value = 0.f;
  Sequence t = build();
  rt.Tick(0.5);
  t.Kill(true);
  EXPECT_EQ(a.value, 2.f);
  EXPECT_EQ(b.value, 2.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "sequence"}));
}

TEST(Sequence, ObjectsTweensInsideAnotherObjectsSequenceAreKilledWithTheObject) {
  Runtime rt;
  World& w = rt.GetWorld();
  SceneObject& host = w.CreateObject("host");
  Prop a{&w.CreateObject("a")}, b{&w.CreateObject("b")};
  int completions = 0;
  Sequence s = MakeSequence(&host);
  s.Append(a.To(4.f, 1.f).SetEase(Ease::Linear)).Join(b.To(4.f, 1.f).SetEase(Ease::Linear));
  s.OnComplete([&] { ++completions; });
  rt.Tick(0.25);
  EXPECT_EQ(KillTweens(a.object), 1);
  for (int i = 0; i < 4; ++i) rt.Tick(0.25);
  EXPECT_EQ(a.value, 1.f);  // stays where it was
  EXPECT_EQ(b.value, 4.f);  // the rest of the timeline played on
  EXPECT_EQ(completions, 1);

  Sequence again = MakeSequence(&host);
  again.Append(b.To(0.f, 1.f).SetEase(Ease::Linear)).SetLoops(-1);
  rt.Tick(0.25);
  EXPECT_EQ(KillTweens(&host), 1);  // the sequence, counted once with its child
  rt.Tick(0.25);
  EXPECT_EQ(b.value, 3.f);
  EXPECT_EQ(rt.Tweens().ActiveCount(), 0);

  // A pulse on the element itself: its steps go with the sequence, which counts once.
  Transform& element = w.CreateObject("element").GetTransform();
  Sequence pulse = MakeSequence(&element.Object());
  pulse.Append(DoScale(element, 2.f, 1.f)).Append(DoScale(element, 1.f, 1.f)).SetLoops(-1);
  rt.Tick(0.25);
  EXPECT_EQ(KillTweens(&element.Object()), 1);
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_EQ(rt.Tweens().ActiveCount(), 0);
}

TEST(Sequence, DestroyedOwnerDropsTheSequenceSilently) {
  Runtime rt;
  World& w = rt.GetWorld();
  SceneObject& host = w.CreateObject("host");
  Prop a{&w.CreateObject("a")};
  int completions = 0;
  Sequence s = MakeSequence(&host);
  s.Append(a.To(4.f, 1.f).OnComplete([&] { ++completions; })).OnComplete([&] { ++completions; });
  rt.Tick(0.25);
  const int sets = a.sets;
  w.Destroy(host);
  EXPECT_FALSE(s.IsActive());
  for (int i = 0; i < 8; ++i) rt.Tick(0.25);
  EXPECT_EQ(a.sets, sets);
  EXPECT_EQ(completions, 0);
}

TEST(Sequence, RefusesItemsOnceItPlaysAndDrivesChildrenOnItsOwnTime) {
  Runtime rt;
  World& w = rt.GetWorld();
  Prop a{&w.CreateObject("a")}, b{&w.CreateObject("b")};
  Sequence s = MakeSequence();
  s.Append(a.To(1.f, 1.f).SetEase(Ease::Linear)).SetRealTime();
  rt.GetClock().SetTimeScale(0.f);
  rt.Tick(0.5);
  EXPECT_EQ(a.value, 0.5f);  // a game-time tween, but the real-time sequence drives it

  LogCapture log;
  Tween late = b.To(1.f, 1.f);
  s.Append(late);
  EXPECT_FLOAT_EQ(s.Duration(), 1.f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot take more items"));
  EXPECT_TRUE(late.IsActive());  // refused, so it plays on its own

  Tween child = a.To(0.f, 1.f);
  Sequence other = MakeSequence().Append(child);
  child.SetLoops(3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a sequence cannot change"));
  EXPECT_FLOAT_EQ(other.Duration(), 1.f);
}
