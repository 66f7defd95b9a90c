/*
 * Drives an Animator through a real Runtime, one tick at a time, and checks its triggers,
 * parameters, state time and footstep events. Setters only record what was asked; pending triggers
 * are consumed and time advances when the runtime ticks. While the walking bool is true, a
 * repeating cycle raises RightStep and LeftStep on the receivers of the same object. The fixture's
 * receiver copies each event into a log with the game time, and the tests compare that log with
 * the expected footfalls.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorEventReceiver.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Owns its name, because the event passes only a view that may not outlast the callback.
struct Heard {
  std::string name;
  double time;
};

// Logs every animation event it receives, with the game time.
struct EventLog : Component, AnimatorEventReceiver {
  // Must be set before the first event, since the handler uses it without a null check.
  std::vector<Heard>* log = nullptr;
  void OnAnimationEvent(std::string_view name) override {
    log->push_back({std::string(name), GameClock().Time()});
  }
};

std::vector<std::string> Names(const std::vector<Heard>& log) {
  std::vector<std::string> names;
  for (const Heard& h : log) names.push_back(h.name);
  return names;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // Keeps the new components from starting until the step period and the log pointer are set; it
    // ends with the constructor.
    CreationBatch batch(rt.GetWorld());
    SceneObject& o = rt.GetWorld().CreateObject("model");
    anim = &o.AddComponent<Animator>();
    // A cycle of 0.4 s puts the right foot down at a quarter, 0.1 s, and the left at three
    // quarters, 0.3 s. The times expected below follow from this.
    anim->stepPeriod = 0.4f;
    receiver = &o.AddComponent<EventLog>();
    receiver->log = &log;
  }

  void Run(double seconds) {
    // Rounded and not cut off, since the division can land just under a whole number and lose a
    // frame: 0.25 s must be 15 frames.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) rt.Tick(kFrame);
  }

  std::vector<Heard> log;  // before the runtime: teardown may still reach the receiver
  Runtime rt;
  Animator* anim = nullptr;
  EventLog* receiver = nullptr;
};

TEST_F(AnimatorTest, NamesMapToStableIds) {
  const int run = Animator::ParameterId("Run");
  EXPECT_GT(run, 0);
  EXPECT_EQ(Animator::ParameterId(std::string("Run")), run);
  EXPECT_NE(Animator::ParameterId("Idle"), run);
  EXPECT_EQ(Animator::ParameterName(run), "Run");
  // Id 0 stands for the empty name, so real ids start above it. An id that was never given out
  // reads back as an empty name and is not an error.
  EXPECT_EQ(Animator::ParameterId(""), 0);
  EXPECT_EQ(Animator::ParameterName(0), "");
  EXPECT_EQ(Animator::ParameterName(1 << 30), "");
}

TEST_F(AnimatorTest, TriggersAreReadableUntilTheAnimatorConsumesThem) {
  anim->SetTrigger("Run");
  anim->SetTrigger(Animator::ParameterId("Attack"));
  EXPECT_TRUE(anim->IsTriggerSet("Run"));
  EXPECT_TRUE(anim->IsTriggerSet(Animator::ParameterId("Attack")));
  EXPECT_FALSE(anim->IsTriggerSet("Idle"));
  EXPECT_EQ(anim->TriggersFired(), (std::vector<std::string_view>{"Run", "Attack"}));

  // One tick consumes every pending trigger, not just the one that decides the state.
  rt.Tick(kFrame);
  EXPECT_FALSE(anim->IsTriggerSet("Run"));
  EXPECT_FALSE(anim->IsTriggerSet("Attack"));
  EXPECT_EQ(anim->CurrentState(), "Attack") << "the last trigger set wins";
  EXPECT_EQ(anim->TriggersFired().size(), 2u) << "the list lasts until cleared";
  anim->ClearTriggersFired();
  EXPECT_TRUE(anim->TriggersFired().empty());
}

TEST_F(AnimatorTest, SettingATriggerAgainMakesItTheLatest) {
  anim->SetTrigger("Run");
  anim->SetTrigger("Idle");
  // Run is still pending here. Setting it again moves it behind Idle, so it wins, while the fired
  // list records all three calls.
  anim->SetTrigger("Run");
  rt.Tick(kFrame);
  EXPECT_EQ(anim->CurrentState(), "Run");
  EXPECT_EQ(anim->TriggersFired(), (std::vector<std::string_view>{"Run", "Idle", "Run"}));
}

TEST_F(AnimatorTest, ResetTriggerUnsetsItButKeepsItInTheFiredList) {
  // Gives the animator a known state, so the tick below would show if the withdrawn trigger still
  // had an effect.
  anim->Play("Idle");
  anim->SetTrigger("Die");
  anim->ResetTrigger("Die");
  EXPECT_FALSE(anim->IsTriggerSet("Die"));
  rt.Tick(kFrame);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_EQ(anim->TriggersFired(), (std::vector<std::string_view>{"Die"}));
}

TEST_F(AnimatorTest, FiredListKeepsTheNewestWhenFull) {
  const std::string names[] = {"A", "B", "C"};
  // Five more than fit, so the entries 0 to 4 are pushed out and the oldest one left is number 5,
  // names[5 % 3] = "C".
  const size_t total = Animator::kFiredCapacity + 5;
  for (size_t i = 0; i < total; ++i) anim->SetTrigger(names[i % 3]);
  ASSERT_EQ(anim->TriggersFired().size(), Animator::kFiredCapacity);
  EXPECT_EQ(anim->TriggersFired().back(), names[(total - 1) % 3]);
  EXPECT_EQ(anim->TriggersFired().front(), names[5 % 3]);
}

TEST_F(AnimatorTest, BoolsAndFloatsReadBackWhatWasSet) {
  // Parameters that were never set read as false and 0.
  EXPECT_FALSE(anim->GetBool("moving"));
  EXPECT_EQ(anim->GetFloat("blend"), 0.f);
  anim->SetBool("walkingWide", true);
  anim->SetFloat(Animator::ParameterId("blend"), 0.75f);
  EXPECT_TRUE(anim->GetBool(Animator::ParameterId("walkingWide")));
  EXPECT_EQ(anim->GetFloat("blend"), 0.75f);
  anim->SetBool("walkingWide", false);
  EXPECT_FALSE(anim->GetBool("walkingWide"));
  anim->SetBool("", true);  // names nothing
  EXPECT_FALSE(anim->GetBool(""));
}

TEST_F(AnimatorTest, StateTimeAdvancesWithGameTimeAndSpeed) {
  anim->stateLength = 0.5f;
  anim->Play("Idle");
  Run(0.25);
  EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-3f);
  anim->speed = 2.f;
  // At double speed 0.25 s counts as 0.5 s, one full state length, so the time goes from 0.5 to
  // 1.5.
  Run(0.25);
  EXPECT_NEAR(anim->NormalizedTime(), 1.5f, 1e-3f) << "counts loops";
  anim->SetTrigger("Idle");
  rt.Tick(kFrame);
  // The tick that consumes the trigger also advances the restarted state by one frame at speed 2:
  // 2 x (1/60) / 0.5, about 0.067.
  EXPECT_NEAR(anim->NormalizedTime(), 2.f * kFrame / 0.5f, 1e-4f) << "a trigger restarts the state";
}

TEST_F(AnimatorTest, FootstepsAlternateAtTheCycleTimesWhileWalking) {
  anim->SetBool("moving", true);
  Run(1.0);  // two and a half cycles of 0.4 s
  ASSERT_EQ(Names(log), (std::vector<std::string>{"RightStep", "LeftStep", "RightStep", "LeftStep",
                                                  "RightStep"}));
  const double expected[] = {0.1, 0.3, 0.5, 0.7, 0.9};
  // An event carries the time of the frame that passes the footfall, so it can be up to one frame
  // late.
  for (size_t i = 0; i < log.size(); ++i) EXPECT_NEAR(log[i].time, expected[i], kFrame + 1e-6);
}

TEST_F(AnimatorTest, FootstepsStopWhenNotWalkingAndTheCycleRestarts) {
  anim->SetBool("moving", true);
  Run(0.2);
  anim->SetBool("moving", false);
  EXPECT_EQ(Names(log), (std::vector<std::string>{"RightStep"}));
  Run(1.0);
  EXPECT_EQ(log.size(), 1u) << "standing still raises nothing";
  EXPECT_EQ(anim->WalkCycle(), 0.f);
  anim->SetBool("moving", true);
  const double restart = rt.GetClock().Time();
  // Long enough for one footfall. Had the cycle gone on from 0.2 s, that footfall would be a
  // LeftStep.
  Run(0.15);
  ASSERT_EQ(Names(log), (std::vector<std::string>{"RightStep", "RightStep"}));
  EXPECT_NEAR(log[1].time - restart, 0.1, kFrame + 1e-6) << "a new walk starts a new cycle";
}

TEST_F(AnimatorTest, ALongFrameRaisesEveryFootfallItPassesInOrder) {
  anim->SetBool("moving", true);
  rt.Tick(1.0);
  EXPECT_EQ(Names(log), (std::vector<std::string>{"RightStep", "LeftStep", "RightStep", "LeftStep",
                                                  "RightStep"}));
  // 1.0 s / 0.4 s is 2.5 cycles; the two whole ones drop out and half a cycle remains.
  EXPECT_NEAR(anim->WalkCycle(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, TheWalkingBoolCanBeRenamed) {
  anim->SetWalkingBool("Run");
  EXPECT_EQ(anim->WalkingBool(), "Run");
  // The default name no longer starts a walk, but its value is kept and matters again at the end
  // of the test.
  anim->SetBool("moving", true);
  Run(0.5);
  EXPECT_TRUE(log.empty());
  anim->SetBool("Run", true);
  Run(0.5);
  EXPECT_EQ(log.size(), 2u);
  // Renamed to a bool already set or cleared, the walk follows that bool at once.
  anim->SetBool("Sneak", false);
  // Run is still true, so only the change of name can stop the walk here.
  anim->SetWalkingBool("Sneak");
  EXPECT_FALSE(anim->Walking());
  Run(0.5);
  EXPECT_EQ(log.size(), 2u);
  anim->SetWalkingBool("moving");
  EXPECT_TRUE(anim->Walking());
  // Walking starts over without a new SetBool, and half a second adds the footfalls at 0.1 s and
  // 0.3 s.
  Run(0.5);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(AnimatorTest, OnlyActiveReceiversOnTheSameObjectHearEvents) {
  std::vector<Heard> other;
  std::vector<Heard> off;
  EventLog& elsewhere = rt.GetWorld().CreateObject("other").AddComponent<EventLog>();
  elsewhere.log = &other;
  // On the animator's own object but disabled, while the one above is enabled on another object;
  // each fails just one of the two conditions.
  EventLog& disabled = anim->Object().AddComponent<EventLog>();
  disabled.log = &off;
  disabled.SetEnabled(false);
  anim->SetBool("moving", true);
  Run(0.5);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(other.empty());
  EXPECT_TRUE(off.empty());
  rt.GetWorld().Destroy(elsewhere.Object());
  // From here on anim, receiver and disabled refer to a destroyed object and must not be used.
  rt.GetWorld().Destroy(disabled.Object());  // the model itself; nothing hears anything after
  Run(0.5);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(AnimatorTest, AReceiverThatStopsTheWalkEndsTheFrame) {
  struct Stopper : Component, AnimatorEventReceiver {
    Animator* anim = nullptr;
    int heard = 0;
    void OnAnimationEvent(std::string_view) override {
      ++heard;
      // Ends the walk from inside the event, while the animator is still working through the
      // footfalls of the same frame.
      anim->SetBool("moving", false);
    }
  };
  Stopper& stopper = anim->Object().AddComponent<Stopper>();
  stopper.anim = anim;
  anim->SetBool("moving", true);
  rt.Tick(2.0);  // would pass ten footfalls
  EXPECT_EQ(stopper.heard, 1);
  // The first footfall still reaches both receivers; the other nine are dropped.
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimatorTest, DisabledAnimatorRaisesNothingAndKeepsTriggers) {
  anim->SetEnabled(false);
  anim->SetBool("moving", true);
  anim->SetTrigger("Run");
  Run(1.0);
  EXPECT_TRUE(log.empty());
  // Triggers are consumed by the animator's own update, which doesn't run while it is disabled, so
  // Run stays pending.
  EXPECT_TRUE(anim->IsTriggerSet("Run"));
}

TEST_F(AnimatorTest, SentEventsReachTheReceivers) {
  // Delivered during the call itself, with no tick needed.
  anim->SendAnimationEvent("Hit");
  EXPECT_EQ(Names(log), (std::vector<std::string>{"Hit"}));
}

}  // namespace
