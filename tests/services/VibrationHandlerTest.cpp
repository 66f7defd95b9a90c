/*
 * Checks when VibrationHandler sends haptics and when it holds them back, by comparing the journal
 * a HapticsRecorder fills with the exact calls expected. Start builds a new runtime, store and
 * handler and then empties the journal, so a case sees what its own steps caused. Ticks moves the
 * time that the continuous haptic's routine waits on, and the table of one-shots puts one rule to
 * each kind in turn. The other cases cover the saved switch, the single instance kept across scene
 * loads, and the events that silence everything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/prefs/PrefsValues.h"
#include "services/VibrationHandler.h"
#include "tests/services/HapticsRecorder.h"
#include "tests/support/FrameAction.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class VibrationHandlerTest : public testing::Test {
 protected:
  Journal journal;  // before the runtime: its teardown stops haptics
  std::optional<Runtime> rt;
  // Points into the current runtime's world, so each Start replaces it and a copy taken earlier
  // must not be used.
  VibrationHandler* handler = nullptr;

  // A fresh run whose store holds `stored` under "Vibrations" (nothing when empty), with the
  // handler created and the journal cleared.
  void Start(std::optional<int> stored = std::nullopt) {
    // The old handler has to be gone before the new one is created, because a second handler
    // removes itself while a first one lives.
    rt.reset();
    auto prefs = std::make_unique<MemoryPrefsStore>();
    if (stored) {
      prefs->SetInt("Vibrations", *stored);
      // Saved here so that a later check for unsaved changes concerns only what the handler wrote.
      prefs->Save();
    }
    RuntimeOptions options;
    options.prefs = std::move(prefs);
    options.services.haptics = std::make_unique<HapticsRecorder>(journal);
    rt.emplace(std::move(options));
    handler = &rt->GetWorld().CreateObject("vibration").AddComponent<VibrationHandler>();
    // Drops the calls recorded while the old runtime was torn down and the new handler was
    // created.
    journal.clear();
  }
  // At the default step, three ticks make the 0.12 s between two beats of the continuous haptic.
  void Ticks(int count, double delta = 0.04) {
    for (int i = 0; i < count; ++i) rt->Tick(delta);
  }
  int Selections() const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), "Selection"));
  }
};

struct OneShot {
  // Must be exactly the text the recorder writes for this call, since it is compared with journal
  // entries.
  const char* kind;
  std::function<void(VibrationHandler&)> play;
};

const std::vector<OneShot>& OneShots() {
  static const std::vector<OneShot> all = {
      {"Selection", [](VibrationHandler& h) { h.SelectionHaptic(false); }},
      {"Success", [](VibrationHandler& h) { h.SuccessHaptic(); }},
      {"Warning", [](VibrationHandler& h) { h.WarningHaptic(); }},
      {"Failure", [](VibrationHandler& h) { h.FailureHaptic(); }},
      {"LightImpact", [](VibrationHandler& h) { h.LightImpactHaptic(); }},
      {"MediumImpact", [](VibrationHandler& h) { h.MediumImpactHaptic(); }},
      {"HeavyImpact", [](VibrationHandler& h) { h.HeavyImpactHaptic(); }},
      {"RigidImpact", [](VibrationHandler& h) { h.RigidImpactHaptic(); }},
      {"SoftImpact", [](VibrationHandler& h) { h.SoftImpactHaptic(); }},
  };
  return all;
}

}  // namespace

TEST_F(VibrationHandlerTest, ReadsTheSavedSwitchAndIsOnForAFreshInstall) {
  // Anything but 0 reads as on, negative numbers included, and so does a missing value.
  const std::vector<std::pair<std::optional<int>, bool>> cases = {
      {std::nullopt, true}, {1, true}, {0, false}, {2, true}, {-1, true}};
  for (const auto& [stored, on] : cases) {
    SCOPED_TRACE(stored ? std::to_string(*stored) : "absent");
    Start(stored);
    EXPECT_EQ(VibrationHandler::Instance, handler);
    EXPECT_EQ(handler->UseHaptic(), on);
  }
}

TEST_F(VibrationHandlerTest, OneShotStopsWhatPlaysThenPlaysItsKindOnlyWhenOn) {
  for (bool on : {true, false}) {
    Start(on ? 1 : 0);
    for (const OneShot& shot : OneShots()) {
      SCOPED_TRACE(std::string(shot.kind) + (on ? " on" : " off"));
      journal.clear();
      shot.play(*handler);
      // The stop is sent even with vibration off, so a one-shot silences what is playing before
      // the switch decides whether its own kind follows.
      EXPECT_EQ(journal, on ? (Journal{"StopAll", shot.kind}) : (Journal{"StopAll"}));
    }
  }
}

TEST_F(VibrationHandlerTest, ContinuousTicksAtOnceThenEvery012SecondsAndSilencesOneShots) {
  Start();
  handler->ContinuousLightHaptic(true);
  EXPECT_TRUE(handler->VibrationIsStarted());
  // All three calls come from the start itself, before any frame has run, so the first beat does
  // not wait for the interval.
  EXPECT_EQ(journal, (Journal{"StopAll", "StopAll", "Selection"}));
  // Here the one-shots do not even send their stop, which would cut off the running haptic.
  for (const OneShot& shot : OneShots()) shot.play(*handler);
  EXPECT_EQ(journal.size(), 3u) << "one-shots must be ignored while the continuous haptic runs";
  Ticks(2);
  EXPECT_EQ(Selections(), 1);
  Ticks(1);  // 0.12 s
  EXPECT_EQ(Selections(), 2);
  Ticks(6);  // 0.36 s
  // The beats fall at 0, 0.12, 0.24 and 0.36 s, the one at the start included, which makes four.
  EXPECT_EQ(Selections(), 4);

  journal.clear();
  handler->ContinuousLightHaptic(false);
  EXPECT_FALSE(handler->VibrationIsStarted());
  EXPECT_FALSE(handler->ContinuousHaptic());
  Ticks(10);
  EXPECT_EQ(journal, (Journal{"StopAll"}));
  handler->LightImpactHaptic();
  // The journal was not cleared in between: the first stop belongs to ending the continuous
  // haptic, the second to the one-shot.
  EXPECT_EQ(journal, (Journal{"StopAll", "StopAll", "LightImpact"}));
}

TEST_F(VibrationHandlerTest, RestartingContinuousReplacesTheRunningRoutine) {
  Start();
  handler->ContinuousLightHaptic(true);
  handler->ContinuousLightHaptic(true);
  EXPECT_EQ(rt->GetWorld().Routines().Count(), 1);
  journal.clear();
  Ticks(3);
  // Three ticks are one interval and so one beat. A first routine left running would add a second.
  EXPECT_EQ(Selections(), 1);
}

TEST_F(VibrationHandlerTest, SwitchingOffDuringContinuousEndsItAtItsNextTick) {
  Start();
  handler->ContinuousLightHaptic(true);
  handler->SwitchVibration();
  EXPECT_FALSE(handler->UseHaptic());
  // Leaves only what the routine does from here on, without the calls made by the start and the
  // switch.
  journal.clear();
  Ticks(2);  // 0.08 s: the next tick has not come yet
  // The routine looks at the switch only when its wait is over, so the haptic still counts as
  // started for up to one interval.
  EXPECT_TRUE(handler->VibrationIsStarted());
  Ticks(1);  // 0.12 s
  EXPECT_FALSE(handler->VibrationIsStarted());
  EXPECT_FALSE(handler->ContinuousHaptic());
  EXPECT_EQ(rt->GetWorld().Routines().Count(), 0);
  // The single stop is sent as the routine ends, with no further beat before it.
  EXPECT_EQ(journal, (Journal{"StopAll"}));
  handler->SwitchVibration();  // back on: the ended train does not resume
  Ticks(10);
  EXPECT_EQ(Selections(), 0);
}

TEST_F(VibrationHandlerTest, ContinuousStartedWithVibrationOffEndsAtOnce) {
  Start(0);
  handler->ContinuousLightHaptic(true);
  EXPECT_FALSE(handler->VibrationIsStarted());
  EXPECT_FALSE(handler->ContinuousHaptic());
  EXPECT_EQ(journal, (Journal{"StopAll", "StopAll"}));
  handler->MediumImpactHaptic();
  // Two stops from the start and one from this one-shot make three. The kind itself is missing
  // because vibration is off.
  EXPECT_EQ(journal.size(), 3u) << "one-shots are not silenced by a continuous haptic that ended";
}

TEST_F(VibrationHandlerTest, EachSwitchIsStoredAndSavedAtOnce) {
  // The second number is the switch as the handler understands it, so a missing value counts as 1
  // and the first switch stores 1 - 1 = 0.
  const std::vector<std::pair<std::optional<int>, int>> cases = {{std::nullopt, 1}, {1, 1}, {0, 0}};
  for (const auto& [stored, start] : cases) {
    SCOPED_TRACE(stored ? std::to_string(*stored) : "absent");
    Start(stored);
    PrefsStore& prefs = rt->Prefs();
    handler->SwitchVibration();
    EXPECT_EQ(prefs.GetInt("Vibrations", -1), 1 - start);
    EXPECT_EQ(handler->UseHaptic(), start == 0);
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    handler->SwitchVibration();
    EXPECT_EQ(prefs.GetInt("Vibrations", -1), start);
    EXPECT_EQ(handler->UseHaptic(), start == 1);
    EXPECT_FALSE(prefs.HasUnsavedChanges());
  }
}

TEST_F(VibrationHandlerTest, SurvivesSceneLoadsAndASecondHandlerRemovesItself) {
  Start();
  // Outside a frame the destruction takes effect at once, so the scene registered below can create
  // the one handler that counts.
  rt->GetWorld().Destroy(handler->Object());
  ASSERT_EQ(VibrationHandler::Instance, nullptr);
  rt->GetWorld().RegisterScene(
      "Start", [](World& w) { w.CreateObject("vibration").AddComponent<VibrationHandler>(); });
  // This scene creates no handler, so one found after loading it can only be the one carried over.
  rt->GetWorld().RegisterScene("Game", [](World& w) { w.CreateObject("hub"); });
  rt->GetWorld().LoadScene("Start");
  // A Ref turns false once its component is destroyed, which a plain pointer could not show.
  Ref<VibrationHandler> kept(VibrationHandler::Instance);
  ASSERT_TRUE(kept);
  rt->GetWorld().LoadScene("Game");
  EXPECT_TRUE(kept);
  EXPECT_EQ(VibrationHandler::Instance, kept.Get());

  ObjectRef second;
  // Inside a frame the new object lives until the frame's end, so the reference is set during the
  // tick and empty after it.
  RunInNextFrame(*rt, [&] {
    second = &rt->GetWorld().CreateObject("vibration 2").AddComponent<VibrationHandler>().Object();
  });
  EXPECT_FALSE(second);
  EXPECT_EQ(VibrationHandler::Instance, kept.Get());
  // Shows that the second handler's removal left the first one still connected to the device.
  journal.clear();
  kept->HeavyImpactHaptic();
  EXPECT_EQ(journal, (Journal{"StopAll", "HeavyImpact"}));
}

TEST_F(VibrationHandlerTest, PauseResumeQuitAndDeactivationStopAllHaptics) {
  // The table is built before any Start. The actions reach rt and handler through the fixture, so
  // each uses the values the latest Start has set.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"pause", [&] { rt->AppPause(true); }},
      {"resume", [&] { rt->AppPause(false); }},
      {"quit", [&] { rt->AppQuit(); }},
      {"deactivated", [&] { handler->Object().SetActive(false); }},
  };
  for (const auto& [label, act] : cases) {
    SCOPED_TRACE(label);
    Start();
    act();
    EXPECT_EQ(journal, (Journal{"StopAll"}));
  }
}

TEST_F(VibrationHandlerTest, OneShotsPlayAgainAfterTheObjectWasDeactivatedDuringContinuous) {
  Start();
  handler->ContinuousLightHaptic(true);
  handler->Object().SetActive(false);  // kills the routine
  handler->Object().SetActive(true);
  // The flag has to fall together with the routine. Left set, it would keep the one-shots silent
  // with nothing running to clear it.
  EXPECT_FALSE(handler->VibrationIsStarted());
  journal.clear();
  handler->LightImpactHaptic();
  EXPECT_EQ(journal, (Journal{"StopAll", "LightImpact"}));
}
