/*
 * Ticks a Runtime by chosen steps and compares property values, setter calls and completion counts
 * with numbers worked out from the timings. Prop is the usual probe: its getter and setter are
 * handed to a float tween, which reads the start value and writes each new one back. A tween is
 * configured by chained calls right after it is made, and only ticks advance it. The easing
 * functions are checked directly, without a runtime, and the last tests drive real transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// A float property on a scene object whose setter calls are journaled.
struct Prop {
  // The tween's owner: killing an object's tweens or destroying the object finds them through it,
  // so two Props may share one object and still hold separate values.
  SceneObject* object = nullptr;
  float value = 0.f;
  // Tells a setter that was not called from one that wrote an unchanged value.
  std::vector<float> sets;

  Tween To(float to, float duration) {
    // Both lambdas capture this, so the Prop must stay at its address for as long as the tween can
    // still run.
    return TweenFloat(
        object, [this] { return value; },
        [this](float v) {
          value = v;
          sets.push_back(v);
        },
        to, duration);
  }
};

// Runs `frames` frames of `dt` seconds and returns the value after each.
std::vector<float> RunFrames(Runtime& rt, const Prop& p, int frames, double dt) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    rt.Tick(dt);
    out.push_back(p.value);
  }
  return out;
}

// A size mismatch returns from this helper before the loop can index past the shorter vector; the
// calling test carries on.
void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, float tol = 1e-4f) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "frame " << i + 1;
}

}  // namespace

TEST(Ease, TableOfValues) {
  struct Row {
    Ease ease;
    float t;
    float want;
  };
  // The inner points tell the shapes apart: at 0.25 OutQuad gives 1 - 0.75 x 0.75 = 0.4375, while
  // InOutCubic gives 4 x 0.25 cubed = 0.0625.
  const Row rows[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InSine, 0.5f, 0.292893f},
      {Ease::OutSine, 0.5f, 0.707107f},   {Ease::InOutSine, 0.25f, 0.146447f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(EaseValue(r.ease, r.t), r.want, 1e-5f) << static_cast<int>(r.ease) << " @" << r.t;
}

TEST(Ease, EveryShapeIsExactAtTheEndsClampedAndRising) {
  // Walks the enumerators by number, so they must run without gaps from 0 and InOutCubic must stay
  // the last; a shape added after it would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutCubic); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_EQ(EaseValue(e, 0.f), 0.f) << i;
    EXPECT_EQ(EaseValue(e, 1.f), 1.f) << i;
    EXPECT_EQ(EaseValue(e, -0.5f), 0.f) << i;
    EXPECT_EQ(EaseValue(e, 1.5f), 1.f) << i;
    float last = 0.f;
    for (int k = 1; k <= 100; ++k) {
      const float v = EaseValue(e, k / 100.f);
      // Equal neighbours pass, so a curve may be flat in places but must not dip.
      EXPECT_GE(v, last) << i << " @" << k;
      last = v;
    }
  }
}

TEST(Tween, WithoutSetEaseUsesTheDefaultEasing) {
  Runtime rt;
  Prop p{&rt.GetWorld().CreateObject("o")};
  p.To(8.f, 1.f);
  rt.Tick(0.25);
  EXPECT_NEAR(p.value, 8.f * EaseValue(kDefaultEase, 0.25f), 1e-5f);
}

TEST(Tween, MadeBetweenFramesAdvancesNextFrameMadeDuringAFrameWaitsOneMore) {
  Runtime rt;
  Prop a{&rt.GetWorld().CreateObject("a")};
  a.To(1.f, 1.f).SetEase(Ease::Linear);
  rt.Tick(0.25);
  EXPECT_FLOAT_EQ(a.value, 0.25f);

  struct Maker : Component {
    Prop* prop = nullptr;
    bool made = false;
    void OnFrame() override {
      // OnFrame runs again on later frames; without this guard a second tween would start on the
      // same property and disturb the value checked below.
      if (made) return;
      made = true;
      prop->To(1.f, 1.f).SetEase(Ease::Linear);
    }
  };
  Prop b{&rt.GetWorld().CreateObject("b")};
  b.object->AddComponent<Maker>().prop = &b;
  rt.Tick(0.25);  // started and made in this frame's OnFrame: no advance yet
  EXPECT_TRUE(b.sets.empty());
  rt.Tick(0.25);
  // One advance of 0.25, not two: the frame that made the tween did not count towards it.
  EXPECT_FLOAT_EQ(b.value, 0.25f);
}

TEST(Tween, StartValueIsReadAfterTheDelayAndTheDelayAppliesOnce) {
  Runtime rt;
  Prop p{&rt.GetWorld().CreateObject("o")};
  int completions = 0;
  p.To(10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2).OnComplete([&] {
    ++completions;
  });
  rt.Tick(0.25);
  EXPECT_TRUE(p.sets.empty());
  // The start value is read as the delay ends, so the tween runs from 4 to 10 and gains 6 x 0.25 =
  // 1.5 a frame. The nine frames below end at 0.5, 0.75 and so on up to 2.5 s.
  p.value = 4.f;  // moved by someone else while the tween waits
  // Delay ends at 0.5, loop one runs 0.5..1.5, loop two 1.5..2.5 with no second delay.
  ExpectNear(RunFrames(rt, p, 9, 0.25), {4.f, 5.5f, 7.f, 8.5f, 4.f, 5.5f, 7.f, 8.5f, 10.f});
  EXPECT_EQ(completions, 1);
}

TEST(Tween, LoopsRestartAndYoyoAtChosenTimes) {
  struct Case {
    LoopType type;
    Ease ease;
    std::vector<float> want;  // after each 0.25 s frame, 0 -> 8 over 1 s, 3 loops
  };
  // A time on a loop boundary belongs to the next loop: Restart reads 0 at 1 s, not 8. Only the
  // last boundary, at 3 s, gives the end value, and the thirteenth frame shows that it stays
  // there.
  const Case cases[] = {
      {LoopType::Restart, Ease::Linear, {2, 4, 6, 0, 2, 4, 6, 0, 2, 4, 6, 8, 8}},
      {LoopType::Yoyo, Ease::Linear, {2, 4, 6, 8, 6, 4, 2, 0, 2, 4, 6, 8, 8}},
      // Backwards loops mirror the easing: at 1.25 s the value is 8 x OutQuad(0.75) = 7.5.
      {LoopType::Yoyo, Ease::OutQuad, {3.5f, 6, 7.5f, 8, 7.5f, 6, 3.5f, 0, 3.5f, 6, 7.5f, 8, 8}},
  };
  for (const Case& c : cases) {
    Runtime rt;
    Prop p{&rt.GetWorld().CreateObject("o")};
    int completions = 0;
    Tween t = p.To(8.f, 1.f).SetEase(c.ease).SetLoops(3, c.type).OnComplete([&] { ++completions; });
    ExpectNear(RunFrames(rt, p, 13, 0.25), c.want);
    // Three loops still make one completion, which comes after the last.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST(Tween, EndlessLoopsNeverComplete) {
  Runtime rt;
  Prop p{&rt.GetWorld().CreateObject("o")};
  int completions = 0;
  Tween t = p.To(1.f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  // These frames cover 25 s, or 50 loops of half a second.
  RunFrames(rt, p, 200, 0.125);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST(Tween, ZeroDurationCompletesAtItsFirstUpdateWithTheEndValue) {
  Runtime rt;
  Prop p{&rt.GetWorld().CreateObject("o")};
  int completions = 0;
  p.To(3.f, 0.f).OnComplete([&] { ++completions; });
  rt.GetClock().SetTimeScale(0.f);  // even a frame of no game time reaches it
  rt.Tick(0.1);
  // The journal holds the end value alone, so the start value was not written on the way.
  EXPECT_EQ(p.sets, (std::vector<float>{3.f}));
  EXPECT_EQ(completions, 1);
}

TEST(Tween, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  Runtime rt;
  Prop game{&rt.GetWorld().CreateObject("g")};
  Prop real{&rt.GetWorld().CreateObject("r")};
  game.To(1.f, 1.f).SetEase(Ease::Linear);
  real.To(1.f, 1.f).SetEase(Ease::Linear).SetRealTime();
  rt.Tick(0.25);
  rt.GetClock().SetTimeScale(0.f);
  rt.Tick(0.25);
  rt.Tick(0.25);
  EXPECT_FLOAT_EQ(game.value, 0.25f);
  EXPECT_FLOAT_EQ(real.value, 0.75f);
  rt.GetClock().SetTimeScale(0.5f);
  // Game time gains 0.5 x 0.5 = 0.25 and reaches 0.5. Real time gains the full 0.5, which takes it
  // from 0.75 past the end, and the value stops at 1.
  rt.Tick(0.5);
  EXPECT_FLOAT_EQ(game.value, 0.5f);
  EXPECT_FLOAT_EQ(real.value, 1.f);
}

TEST(Tween, KillLeavesTheValueAndKillCompleteSetsTheEnd) {
  Runtime rt;
  Prop p{&rt.GetWorld().CreateObject("o")};
  int completions = 0;
  Tween t = p.To(8.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  rt.Tick(0.25);
  t.Kill();
  // The count as well as the value is kept, since a killed tween that went on writing the same
  // number would otherwise pass.
  const size_t sets = p.sets.size();
  RunFrames(rt, p, 8, 0.25);
  EXPECT_FLOAT_EQ(p.value, 2.f);
  EXPECT_EQ(p.sets.size(), sets);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // an ended handle is harmless
  t.SetEase(Ease::InQuad).SetLoops(3);
  EXPECT_EQ(completions, 0);

  Tween u = p.To(5.f, 1.f).OnComplete([&] { ++completions; });
  rt.Tick(0.25);
  // The end value and the callback both arrive inside Kill, with no further tick.
  u.Kill(true);
  EXPECT_FLOAT_EQ(p.value, 5.f);
  EXPECT_EQ(completions, 1);

  // Killed with completion while still waiting out its delay, an even yoyo ends where it began.
  p.value = 1.f;
  // Two yoyo loops go from 1 to 9 and back, so the end value is 1. The start has not been read yet
  // when the kill comes, because the delay is still running.
  Tween v =
      p.To(9.f, 1.f).SetDelay(3.f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  rt.Tick(0.25);
  v.Kill(true);
  EXPECT_FLOAT_EQ(p.value, 1.f);
  EXPECT_EQ(completions, 2);
}

TEST(Tween, KillTweensStopsOnlyThatObjectsTweensWhereTheyAre) {
  Runtime rt;
  World& w = rt.GetWorld();
  Prop a{&w.CreateObject("a")};
  Prop a2{a.object};
  Prop b{&w.CreateObject("b")};
  std::vector<std::string> done;
  a.To(8.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { done.push_back("a"); });
  a2.To(-8.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { done.push_back("a2"); });
  b.To(8.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { done.push_back("b"); });
  rt.Tick(0.25);
  // The return value is the number of tweens stopped, here both of those on the shared object,
  // while b runs on to its end.
  EXPECT_EQ(KillTweens(a.object), 2);
  RunFrames(rt, b, 3, 0.25);
  EXPECT_FLOAT_EQ(a.value, 2.f);
  EXPECT_FLOAT_EQ(a2.value, -2.f);
  EXPECT_FLOAT_EQ(b.value, 8.f);
  EXPECT_EQ(done, (std::vector<std::string>{"b"}));
  EXPECT_EQ(KillTweens(a.object), 0);

  a.To(3.f, 1.f).OnComplete([&] { done.push_back("a"); });
  a2.To(4.f, 1.f).SetLoops(-1).OnComplete([&] { done.push_back("a2"); });
  // No tick has run since these two were made, yet both jump to their ends, even the endless one,
  // and their callbacks run in the order of creation.
  EXPECT_EQ(KillTweens(a.object, true), 2);
  EXPECT_FLOAT_EQ(a.value, 3.f);
  EXPECT_FLOAT_EQ(a2.value, 4.f);
  EXPECT_EQ(done, (std::vector<std::string>{"b", "a", "a2"}));
}

TEST(Tween, DestroyedOwnerDropsItsTweensSilently) {
  Runtime rt;
  World& w = rt.GetWorld();
  Prop p{&w.CreateObject("o")};
  int completions = 0;
  Tween t = p.To(1.f, 1.f).OnComplete([&] { ++completions; });
  rt.Tick(0.25);
  const size_t sets = p.sets.size();
  w.Destroy(*p.object);
  // The handle goes inactive at once, not at the next frame.
  EXPECT_FALSE(t.IsActive());
  // RunFrames reads only p.value, so the destroyed object is not touched.
  RunFrames(rt, p, 8, 0.25);
  EXPECT_EQ(p.sets.size(), sets);
  EXPECT_EQ(completions, 0);

  // Destroyed during a frame: the object lingers until the frame's end, its tweens do not.
  struct Destroyer : Component {
    SceneObject* victim = nullptr;
    void OnFrame() override {
      if (victim) GetWorld().Destroy(*victim);
      // Cleared so that a later frame does not destroy the same object again.
      victim = nullptr;
    }
  };
  Prop q{&w.CreateObject("q")};
  q.To(1.f, 1.f).OnComplete([&] { ++completions; });
  w.CreateObject("d").AddComponent<Destroyer>().victim = q.object;
  rt.Tick(0.25);
  // This tick would have been the tween's first advance. OnFrame destroyed its owner before the
  // tweens were updated, so the setter was not called.
  EXPECT_TRUE(q.sets.empty());
  EXPECT_EQ(completions, 0);
}

TEST(Tween, CallbacksMayStartAndKillTweens) {
  Runtime rt;
  Prop p{&rt.GetWorld().CreateObject("o")};
  std::vector<std::string> journal;
  p.To(1.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    journal.push_back("first done");
    p.To(0.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { journal.push_back("second done"); });
  });
  // The first tween ends in the second frame and its callback starts the second, which first
  // advances in the third: 1 - 0.5 = 0.5.
  ExpectNear(RunFrames(rt, p, 4, 0.25), {0.5f, 1.f, 0.5f, 0.f});
  EXPECT_EQ(journal, (std::vector<std::string>{"first done", "second done"}));

  // A setter that kills its own tween, and every tween of its object, mid-update.
  Tween self;
  int completions = 0;
  self = TweenFloat(
      p.object, [] { return 0.f; },
      [&](float v) {
        p.value = v;
        // The value is stored before the kill, so the 0.5 of the second frame stays. The kill does
        // not ask for completion, hence no callback.
        if (v > 0.4f) KillTweens(p.object);
      },
      1.f, 1.f);
  self.SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  RunFrames(rt, p, 8, 0.25);
  EXPECT_FLOAT_EQ(p.value, 0.5f);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST(Tween, SlotsAreReusedWhileTweensComeAndGo) {
  Runtime rt;
  Prop p{&rt.GetWorld().CreateObject("o")};
  int chained = 0;
  // The function refers to itself by reference, so it must stay alive while the frames below run.
  std::function<void()> next = [&] {
    ++chained;
    // At 0.1 s the tween is shorter than a 0.25 s frame, so it ends at its first update and its
    // callback starts the next: one link a frame.
    p.To(static_cast<float>(chained % 2), 0.1f).OnComplete(next);
  };
  next();
  RunFrames(rt, p, 20, 0.25);
  // Taken after 20 warm-up frames; from here on ended tweens must free their slots for new ones,
  // or the count would grow with the chain.
  const int slots = rt.Tweens().SlotCount();
  RunFrames(rt, p, 500, 0.25);
  EXPECT_GE(chained, 500);
  EXPECT_EQ(rt.Tweens().SlotCount(), slots);
  EXPECT_EQ(rt.Tweens().ActiveCount(), 1);
}

TEST(Tween, HandleFromAnEndedRunReadsInactive) {
  // Declared outside the block so that the handle outlives the runtime its tween belonged to.
  Tween kept;
  {
    Runtime rt;
    Prop p{&rt.GetWorld().CreateObject("o")};
    kept = p.To(1.f, 10.f);
    EXPECT_TRUE(kept.IsActive());
  }
  Runtime rt;
  Prop q{&rt.GetWorld().CreateObject("o")};
  Tween fresh = q.To(1.f, 10.f);  // same slot and generation in a new manager
  EXPECT_FALSE(kept.IsActive());
  // If the old handle were matched by slot and generation alone, this would finish the new tween
  // and call its setter.
  kept.Kill(true);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_TRUE(q.sets.empty());
}

TEST(Tween, YoyoScalePulseReturnsToItsStartWithOneCompletion) {
  Runtime rt;
  Transform& t = rt.GetWorld().CreateObject("counter").GetTransform();
  int completions = 0;
  KillTweens(&t.Object());
  t.SetLocalScale(glm::vec3(1.f));
  // Two loops of 0.14 s last 0.28 s: up to 1.1 at 0.14 s and back to 1 at 0.28 s.
  DoScale(t, 1.1f, 0.14f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    ++completions;
    t.SetLocalScale(glm::vec3(1.f));
  });
  rt.Tick(0.07);
  EXPECT_NEAR(t.LocalScale().x, 1.05f, 1e-4f);
  rt.Tick(0.07);
  EXPECT_NEAR(t.LocalScale().y, 1.1f, 1e-4f);
  rt.Tick(0.07);
  EXPECT_NEAR(t.LocalScale().z, 1.05f, 1e-4f);
  EXPECT_EQ(completions, 0);
  // The total is now 0.29 s, a little past the end, so rounding in the summed steps cannot leave
  // the tween unfinished. The callback then sets the scale to exactly 1, which allows the exact
  // comparison.
  rt.Tick(0.08);
  EXPECT_EQ(t.LocalScale(), glm::vec3(1.f));
  EXPECT_EQ(completions, 1);
  rt.Tick(0.5);
  EXPECT_EQ(completions, 1);
}

TEST(TransformTweens, MovesAxesAndScale) {
  Runtime rt;
  World& w = rt.GetWorld();
  Transform& parent = w.CreateObject("parent").GetTransform();
  parent.SetPosition({10.f, 0.f, 0.f});
  Transform& t = w.CreateObject("child", &parent).GetTransform();
  t.SetLocalPosition({1.f, 2.f, 3.f});

  // The target is in world space: the child starts at (11, 2, 3) under its parent, so halfway to
  // the origin is (5.5, 1, 1.5).
  DoMove(t, {0.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
  rt.Tick(0.5);
  EXPECT_NEAR(glm::distance(t.Position(), glm::vec3(5.5f, 1.f, 1.5f)), 0.f, 1e-4f);
  rt.Tick(0.5);
  EXPECT_NEAR(glm::length(t.Position()), 0.f, 1e-5f);

  t.SetLocalPosition({1.f, 2.f, 3.f});
  DoLocalMoveY(t, 6.f, 1.f).SetEase(Ease::Linear);
  // The tweens overlap on one transform, so each must write only its own axis or it would undo the
  // others. Halfway, world x is 15.5, which is 5.5 below a parent at 10.
  DoMoveX(t, 20.f, 1.f).SetEase(Ease::Linear);  // world x: local 1 -> 10
  DoScale(t, 3.f, 1.f).SetEase(Ease::Linear);
  rt.Tick(0.5);
  EXPECT_NEAR(t.LocalPosition().y, 4.f, 1e-5f);
  EXPECT_NEAR(t.LocalPosition().x, 5.5f, 1e-4f);
  EXPECT_FLOAT_EQ(t.LocalPosition().z, 3.f);
  EXPECT_EQ(t.LocalScale(), glm::vec3(2.f));
}

TEST(TransformTweens, RotationsTakeTheShortWayOrSpinExactly) {
  Runtime rt;
  Transform& t = rt.GetWorld().CreateObject("o").GetTransform();
  // The heading in degrees, from -180 to 180, so a turn of 270 reads as -90.
  auto yaw = [&] {
    return std::atan2(t.Forward().x, t.Forward().z) * 180.f / std::numbers::pi_v<float>;
  };

  t.SetLocalEulerAngles({0.f, 350.f, 0.f});
  DoLocalRotate(t, {0.f, 10.f, 0.f}, 1.f).SetEase(Ease::Linear);
  rt.Tick(0.5);
  EXPECT_NEAR(yaw(), 0.f, 1e-3f);  // through 0, not back through 180
  rt.Tick(0.5);
  EXPECT_NEAR(yaw(), 10.f, 1e-3f);

  t.SetLocalEulerAngles({0.f, 0.f, 0.f});
  // The short way to 360 degrees would be no turn at all; Exact keeps the full angle, and each
  // endless loop is one whole turn.
  Tween spin = DoLocalRotate(t, {0.f, 360.f, 0.f}, 1.f, RotateMode::Exact)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1);
  rt.Tick(0.25);
  EXPECT_NEAR(yaw(), 90.f, 1e-3f);
  rt.Tick(0.5);
  EXPECT_NEAR(yaw(), -90.f, 1e-3f);
  rt.Tick(0.5);  // into the second turn
  EXPECT_NEAR(yaw(), 90.f, 1e-3f);
  spin.Kill();
  rt.Tick(0.5);
  // The killed spin leaves the rotation where it stood, a quarter into its second turn.
  EXPECT_NEAR(yaw(), 90.f, 1e-3f);

  t.SetLocalEulerAngles({0.f, 0.f, 0.f});
  DoRotateQuaternion(t, QuatFromEuler({0.f, -90.f, 0.f}), 1.f).SetEase(Ease::Linear);
  rt.Tick(0.5);
  EXPECT_NEAR(yaw(), -45.f, 1e-3f);
  rt.Tick(0.5);
  EXPECT_NEAR(yaw(), -90.f, 1e-3f);
}
