/*
 * Drives CapsulePlayer round its cycle: the hero stepping in turns Ready into Activated, a new
 * level turns Activated into WaitingTimer, and a reload served in full leads back to Ready. The
 * scene tests check the timing of the transformation, the events raised and what is undone
 * afterwards, and a table crosses starting states with happenings. The restart tests run several
 * runtimes in turn on one store and check what each of them resumes with. The stored number is the
 * time served, which counts up to 300 s, while the capsule's clock text shows the time left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/modes/CapsulePlayerFixture.h"
#include "tests/support/SharedPrefsStore.h"

namespace modes_test {
namespace {

// Giant mode and the transformation, with the hero and the camera.
class CapsulePlayerTest : public CapsulePlayerFixture {
 protected:
  // Names of the events in the order they were raised, so a test can check the sequence as well as
  // the set.
  std::vector<std::string> heard;

  // Records from the moment of the call. Call it after a setup step whose events should not count,
  // or clear `heard` after that step.
  void Listen() {
    CapsulePlayer::Unlocked.Subscribe(this, [this] { heard.push_back("Unlocked"); });
    CapsulePlayer::Activated.Subscribe(this, [this] { heard.push_back("Activated"); });
    CapsulePlayer::TimerStarted.Subscribe(this, [this] { heard.push_back("TimerStarted"); });
    CapsulePlayer::Deactivated.Subscribe(this, [this] { heard.push_back("Deactivated"); });
  }
  // Steps in and waits until the hero has come out a giant.
  void BecomeGiant() {
    capsule->Interact(*player);
    // The transformation takes 3.2 s, so 5 s is a limit that only a failure reaches. The ASSERT
    // below leaves just this helper; the calling test goes on after it.
    TickUntil([&] { return player->ExtraModeEnabled(); }, 5.0);
    ASSERT_TRUE(player->ExtraModeEnabled());
  }
};

TEST_F(CapsulePlayerTest, SteppingInHoldsTheHeroForThreePointTwoSecondsAndItComesOutAGiant) {
  BuildScene();
  ASSERT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Ready);
  // Set beforehand so that the EXPECT_FALSE after Interact proves that stepping in took control
  // away.
  player->Active = true;
  const double start = rt.GetClock().RealTime();
  capsule->Interact(*player);

  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Activated);
  EXPECT_FALSE(player->Active);
  EXPECT_TRUE(player->MovingToTarget()) << "the hero walks into the capsule";
  EXPECT_FALSE(camera->FollowingPlayer());
  EXPECT_EQ(Sent("Capsule Start using"), 1);
  EXPECT_EQ(journal.design.back(), "Capsule Start using:Level 1:D D0");

  // Until the glass starts to lower, the hero stays itself and out of control; the glass rises
  // after 0.3 s and the smoke plays while it is up.
  double giantAt = -1.0, glassUpAt = -1.0;
  // The highest glass position so far. Before the giant comes the glass may not fall below it by
  // more than rounding.
  float highest = GlassHeight();
  bool smokeSeen = false;
  // 4 s covers the 3.2 s up to the giant and leaves time for the glass to come down again, which
  // is checked after the loop.
  while (rt.GetClock().RealTime() - start < 4.0) {
    // Frames of 0.01 s set how finely the moments are measured: a rise that begins after 0.3 s is
    // first seen near 0.31, and the 0.03 allowed for the giant is three frames.
    Frames(1, 0.01);
    const double t = rt.GetClock().RealTime() - start;
    if (glassUpAt < 0.0 && GlassHeight() > capsule->_yGlassDownPos + 1e-4f) glassUpAt = t;
    smokeSeen = smokeSeen || (parts.smoke->Object().ActiveSelf() && parts.smoke->IsPlaying());
    if (player->ExtraModeEnabled()) {
      // Keeps only the first frame with the giant; later frames must not move the measured time.
      if (giantAt < 0.0) giantAt = t;
    } else {
      EXPECT_FALSE(player->Active) << "at " << t;
      EXPECT_GE(GlassHeight(), highest - 1e-5f) << "the glass lowers only with the giant";
      highest = std::max(highest, GlassHeight());
    }
  }
  EXPECT_NEAR(glassUpAt, 0.31, 0.02);
  EXPECT_NEAR(highest, capsule->_yGlassUpPos, 1e-4f);
  EXPECT_TRUE(smokeSeen);
  EXPECT_NEAR(giantAt, 3.2, 0.03);
  EXPECT_TRUE(player->Active);
  EXPECT_NEAR(hero->GetTransform().LocalScale().x, CapsulePlayer::kGiantScale, 1e-5f);
  EXPECT_EQ(player->MaxHP(), kHeroHP + player->_extraModeBonusHP);
  EXPECT_NEAR(GlassHeight(), capsule->_yGlassDownPos, 1e-4f) << "lowered after the giant came";
  EXPECT_FALSE(parts.smoke->Object().ActiveSelf());
  EXPECT_TRUE(camera->FollowingPlayer());
  // Followed at the wider framing: the rig's distance to the hero is now the capsule's.
  EXPECT_GT(glm::length(camera->CameraOffset()), glm::length(kRigOffset) + 1.f);
  // Being a giant is still the Activated state. It lasts until a new level begins, not until the
  // transformation is over.
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Activated);
}

TEST_F(CapsulePlayerTest, TheNextLevelEndsTheGiantModeAndStartsTheReloadFromNothing) {
  BuildScene();
  Listen();
  BecomeGiant();
  // Drops what stepping in raised, so the comparison below sees only the events of the new level.
  heard.clear();

  LevelsHandler::StartedNewLevel.Raise();
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer);
  // The order is part of the check: the giant mode is reported as ended before the reload is
  // reported as started.
  EXPECT_EQ(heard, (std::vector<std::string>{"Deactivated", "TimerStarted"}));
  EXPECT_FALSE(player->ExtraModeEnabled());
  EXPECT_EQ(player->MaxHP(), kHeroHP);
  EXPECT_NEAR(hero->GetTransform().LocalScale().x, player->ScaleValueByLevel(0), 1e-5f);
  EXPECT_EQ(camera->CameraOffset(), camera->DefaultCameraOffset());
  EXPECT_EQ(capsule->CurrentTime(), 0.f);
  EXPECT_TRUE(parts.timer->ActiveSelf());
  EXPECT_EQ(parts.timeText->text, "05:00");
  // The fallback of -1 tells a missing key from a stored 0; with 0 as the fallback the check would
  // pass without anything having been written.
  EXPECT_EQ(rt.Prefs().GetFloat(CapsulePlayer::kTimerKey, -1.f), 0.f)
      << "the start of the reload is stored at once";

  // 300 s less 60.5 leaves 239.5. The text drops the fraction, so 239 s reads as 3 minutes and 59
  // seconds.
  Wait(60.5);
  EXPECT_EQ(parts.timeText->text, "03:59");
  EXPECT_NEAR(capsule->TimeLeft(), 239.5f, 0.05f);
}

TEST_F(CapsulePlayerTest, ANewLevelDuringTheTransformationCallsItOffAndGivesControlBack) {
  BuildScene();
  capsule->Interact(*player);
  // 1.5 s falls between the rise of the glass at 0.3 s and the giant at 3.2 s, so the new level
  // arrives in the middle of the transformation.
  Wait(1.5);
  ASSERT_TRUE(parts.smoke->Object().ActiveSelf());
  LevelsHandler::StartedNewLevel.Raise();
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer);
  EXPECT_TRUE(player->Active);
  EXPECT_FALSE(parts.smoke->Object().ActiveSelf());
  // Brings the total to 4.5 s, past the 3.2 s at which the giant would have come if any step of
  // the transformation were still pending.
  Wait(3.0);
  EXPECT_FALSE(player->ExtraModeEnabled()) << "no giant for the level that has begun";
  EXPECT_NEAR(GlassHeight(), capsule->_yGlassDownPos, 1e-4f);
}

TEST_F(CapsulePlayerTest, AReloadRunsInGameTimeAndEndsReady) {
  // 290 of 300 s are served, so 10 s of game time remain.
  BuildScene(/*served=*/290.f);
  ASSERT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer);
  EXPECT_TRUE(parts.timer->ActiveSelf());
  rt.GetClock().SetTimeScale(0.f);
  // Twice the remaining time passes with the time scale at 0. A reload counted in real time would
  // be over by now.
  Wait(20.0);
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer) << "paused game";
  rt.GetClock().SetTimeScale(1.f);
  Wait(10.1);
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Ready);
  EXPECT_FALSE(parts.timer->ActiveSelf());
  EXPECT_GE(rt.Prefs().GetFloat(CapsulePlayer::kTimerKey), capsule->_timeToReload)
      << "a finished reload is stored as finished";
}

// Each row: how the capsule stands before, what happens, and what it is after.
enum class Before { Ready, Reloading, Giant };
// FinishTimer ends a reload early without serving the rest of it; the other values are a unit
// entering or leaving, or the level changing.
enum class Happens { HeroStepsIn, OtherUnitStepsIn, HeroLeaves, NewLevel, FinishTimer };
struct Row {
  const char* name;
  Before before;
  Happens happens;
  CapsulePlayerState after;
  // Exactly the events expected, in order. An empty list means that none of the four may be
  // raised.
  std::vector<std::string> events;
  int startUsing;  // "Capsule Start using" sent by what happened
};

class CapsulePlayerTable : public CapsulePlayerTest, public testing::WithParamInterface<Row> {};

TEST_P(CapsulePlayerTable, ChangesStateOnlyAsItsCycleAllows) {
  const Row& row = GetParam();
  // Only the Reloading rows pass a served time, 100 of 300 s. The Giant rows start like the Ready
  // ones and step in on the next line.
  BuildScene(row.before == Before::Reloading ? 100.f : -1.f);
  if (row.before == Before::Giant) BecomeGiant();
  const float servedBefore = capsule->CurrentTime();
  // Cleared after BecomeGiant, which itself sends a "Capsule Start using". Listen comes this late
  // for the same reason, so GiantHero can expect no events and a count of 0.
  journal.design.clear();
  Listen();

  // Built for every row, though only OtherUnitStepsIn uses it, which keeps the scene alike in all
  // of them.
  engine::SceneObject& other = W().CreateObject("Monster");
  other.SetActive(false);  // only its kind is read
  auto& monster = other.AddComponent<units_test::TestFighter>();
  monster.UnitType = ::UnitType::Monster;
  switch (row.happens) {
    case Happens::HeroStepsIn:
      capsule->Interact(*player);
      break;
    case Happens::OtherUnitStepsIn:
      capsule->Interact(monster);
      break;
    case Happens::HeroLeaves:
      capsule->StopInteraction(*player);
      break;
    case Happens::NewLevel:
      LevelsHandler::StartedNewLevel.Raise();
      break;
    case Happens::FinishTimer:
      capsule->FinishTimer();
      break;
  }
  EXPECT_EQ(capsule->CapsulePlayerState, row.after);
  EXPECT_EQ(heard, row.events);
  EXPECT_EQ(Sent("Capsule Start using"), row.startUsing);
  if (row.happens == Happens::FinishTimer) {
    EXPECT_FALSE(parts.timer->ActiveSelf());
    // Exact equality holds because no frame runs between the two readings. The restart tests rely
    // on this rule: a capsule made ready early reloads on from its partial time in the next run.
    EXPECT_EQ(capsule->CurrentTime(), servedBefore) << "the time served is kept";
  }
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Rows, CapsulePlayerTable,
    testing::Values(
        Row{"ReadyHero",
            Before::Ready,
            Happens::HeroStepsIn,
            CapsulePlayerState::Activated,
            {"Activated"},
            1},
        Row{"ReadyOther",
            Before::Ready,
            Happens::OtherUnitStepsIn,
            CapsulePlayerState::Ready,
            {},
            0},
        Row{"ReadyLeave", Before::Ready, Happens::HeroLeaves, CapsulePlayerState::Ready, {}, 0},
        Row{"ReadyNewLevel", Before::Ready, Happens::NewLevel, CapsulePlayerState::Ready, {}, 0},
        Row{"ReloadingHero",
            Before::Reloading,
            Happens::HeroStepsIn,
            CapsulePlayerState::WaitingTimer,
            {},
            0},
        Row{"ReloadingNewLevel",
            Before::Reloading,
            Happens::NewLevel,
            CapsulePlayerState::WaitingTimer,
            {},
            0},
        Row{"ReloadingFinish",
            Before::Reloading,
            Happens::FinishTimer,
            CapsulePlayerState::Ready,
            {},
            0},
        Row{"GiantHero", Before::Giant, Happens::HeroStepsIn, CapsulePlayerState::Activated, {}, 0},
        Row{"GiantLeave", Before::Giant, Happens::HeroLeaves, CapsulePlayerState::Activated, {}, 0},
        Row{"GiantNewLevel",
            Before::Giant,
            Happens::NewLevel,
            CapsulePlayerState::WaitingTimer,
            {"Deactivated", "TimerStarted"},
            0}),
    [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

TEST(CapsulePlayerRemainingTime, WritesWholeMinutesAndSecondsInTwoDigitsEach) {
  engine::Runtime rt;
  engine::SceneObject& o = rt.GetWorld().CreateObject("Capsule");
  o.SetActive(false);
  CapsulePlayer& capsule = o.AddComponent<CapsulePlayer>();
  // Fractions are cut, not rounded: 59.9 gives 00:59. Negative times and NaN give 00:00. Minutes
  // are not folded into hours and may outgrow two digits, as 6000 s = 100 minutes shows.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{300.f, "05:00"},   {59.9f, "00:59"},
               {61.f, "01:01"},    {-1.f, "00:00"},
               {0.f, "00:00"},     {9.99f, "00:09"},
               {600.f, "10:00"},   {3599.9f, "59:59"},
               {6000.f, "100:00"}, {std::numeric_limits<float>::quiet_NaN(), "00:00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(capsule.RemainingTime(c.seconds), c.text) << c.seconds;
    // Time() gives back the text that the last RemainingTime call made.
    EXPECT_EQ(capsule.Time(), c.text);
  }
}

// Runs of the game one after another on one store, as on a device. `disk` holds what the last
// save wrote, which is all a killed process leaves behind.
class CapsulePlayerRestartTest : public testing::Test {
 protected:
  // The store the running game reads and writes. Values reach `disk` only when a save triggers the
  // copy, so the two can differ in between.
  engine::MemoryPrefsStore device;
  engine::MemoryPrefsStore disk;
  std::optional<engine::Runtime> rt;
  CapsulePlayer* capsule = nullptr;
  engine::SceneObject* hero = nullptr;
  Unit* heroUnit = nullptr;
  int unlocked = 0;

  CapsulePlayerRestartTest() { ResetListeners(); }
  ~CapsulePlayerRestartTest() override {
    rt.reset();
    ResetListeners();
  }
  // The event outlives the fixture while its listener captures `this`, so the subscription has to
  // go before the fixture does.
  void ResetListeners() { CapsulePlayer::Unlocked.UnsubscribeAll(this); }

  static void Copy(const engine::MemoryPrefsStore& from, engine::MemoryPrefsStore& to) {
    // Emptied first, so that a key missing from the source does not live on in the target.
    to.DeleteAll();
    for (const auto& [key, value] : from.Values()) {
      if (const int* i = std::get_if<int>(&value)) to.SetInt(key, *i);
      if (const float* f = std::get_if<float>(&value)) to.SetFloat(key, *f);
      if (const std::string* s = std::get_if<std::string>(&value)) to.SetString(key, *s);
    }
  }

  // Starts a run on the device's store (or, after a kill, on what the disk held) with a bare
  // capsule and runs its first frame.
  void Run(bool afterKill = false) {
    rt.reset();
    // Replaces whatever the old run had put on the device without saving it, which is what a kill
    // loses.
    if (afterKill) Copy(disk, device);
    engine::RuntimeOptions options;
    options.prefs =
        std::make_unique<test::SharedPrefsStore>(device, [this] { Copy(device, disk); });
    rt.emplace(std::move(options));
    // Without this a second run would add a second listener and each unlocking would count twice.
    // `unlocked` itself adds up over all runs of a test.
    CapsulePlayer::Unlocked.UnsubscribeAll(this);
    CapsulePlayer::Unlocked.Subscribe(this, [this] { ++unlocked; });
    engine::World& world = rt->GetWorld();
    hero = &world.CreateObject("Hero");
    hero->SetActive(false);  // only its kind is read
    heroUnit = &hero->AddComponent<units_test::TestFighter>();
    heroUnit->UnitType = ::UnitType::Player;
    capsule = MakeCapsulePlayer(world, {0.f, 0.f, 0.f}).capsule;
    // This frame already serves 1/60 s, about 0.017, of a resumed reload, hence the 0.02 allowed
    // where a test expects 0.
    rt->Tick(1.0 / 60);
  }
  void Play(double seconds) {
    // Rounding in the summed time can add one step of 0.05 s, so the tests compare served times
    // with some room.
    for (double t = 0.0; t < seconds; t += 0.05) rt->Tick(0.05);
  }
  // Uses the capsule and wins a level: the reload starts from nothing.
  void UseAndWin() {
    // The capsule has to be Ready here. A reloading one ignores the hero, and the final assertion
    // would then hold without any use.
    capsule->Interact(*heroUnit);
    Play(4.0);
    LevelsHandler::StartedNewLevel.Raise();
    ASSERT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer);
  }
};

TEST_F(CapsulePlayerRestartTest, TheFirstRunStoresAFullReloadSoAnUnusedCapsuleStaysReady) {
  Run();
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Ready);
  EXPECT_EQ(unlocked, 1);
  // Read from `disk`, not from `device`, so the values must have been saved and not merely set.
  EXPECT_EQ(disk.GetInt(CapsulePlayer::kActivatedKey), 1);
  EXPECT_EQ(disk.GetFloat(CapsulePlayer::kTimerKey), 300.f);
  Play(30.0);
  Run();
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Ready);
  EXPECT_EQ(unlocked, 2) << "every start unlocks";
}

TEST_F(CapsulePlayerRestartTest, ARestartDuringAReloadResumesFromTheStoredTimeServed) {
  Run();
  UseAndWin();
  Play(40.0);
  Run();  // an orderly end: the capsule stores its time as it goes
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer);
  EXPECT_NEAR(capsule->CurrentTime(), 40.f, 0.1f);
  Play(0.5);
  // About 40.5 s are served, which leaves about 259.5; cut to 259 s, that is 4 minutes and 19
  // seconds.
  EXPECT_EQ(capsule->Time(), "04:19");
  // Together with the 40.5 s this passes 300, so the reload ends within this run and the next one
  // finds it complete.
  Play(270.0);
  Run();
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Ready) << "a complete reload stays so";
}

TEST_F(CapsulePlayerRestartTest, AKilledProcessLosesAtMostTheReloadSinceTheLastStore) {
  Run();
  UseAndWin();
  Run(/*afterKill=*/true);
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer)
      << "killed right after the reload started";
  EXPECT_NEAR(capsule->CurrentTime(), 0.f, 0.02f) << "the start frame counts";
  Play(25.0);
  Run(/*afterKill=*/true);
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer);
  // The loss is bounded by kStoreEvery, the longest stretch of reload that may pass without being
  // stored.
  EXPECT_GE(capsule->CurrentTime(), 25.f - CapsulePlayer::kStoreEvery);
  EXPECT_LE(capsule->CurrentTime(), 25.1f);
}

TEST_F(CapsulePlayerRestartTest, TheGiantModeIsNotStoredAndLeavesTheTimeServedAsItWas) {
  Run();
  capsule->Interact(*heroUnit);
  Play(4.0);
  ASSERT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Activated);
  Run();
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Ready)
      << "used after a complete reload: ready again";

  // Made ready early by the offer, it keeps its partial time and reloads on from it.
  UseAndWin();
  Play(30.0);
  capsule->FinishTimer();
  // Time spent ready must not count as served: had these 5 s been added, the next run would resume
  // at 35 and miss the 30 expected below.
  Play(5.0);
  Run();
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer);
  EXPECT_NEAR(capsule->CurrentTime(), 30.f, 0.1f);
}

TEST_F(CapsulePlayerRestartTest, AStoredTimeTheGameNeverWritesFallsBackToTheNearestSoundOne) {
  // Marks the capsule as unlocked by an earlier run, so that the stored time is read instead of
  // being set to a full reload as on a first run.
  device.SetInt(CapsulePlayer::kActivatedKey, 1);
  device.SetFloat(CapsulePlayer::kTimerKey, -50.f);
  Run();
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer);
  // Taken as it stands, -50 would make the reload last 350 s; it is raised to 0.
  EXPECT_NEAR(capsule->CurrentTime(), 0.f, 0.02f) << "no reload longer than its own length";
  // The old run ends before the store is changed, so nothing it writes while ending can replace
  // the NaN.
  rt.reset();
  device.SetFloat(CapsulePlayer::kTimerKey, std::numeric_limits<float>::quiet_NaN());
  Run();
  // NaN compares false with every number, so a count going on from it would never reach 300.
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Ready) << "a reload that can end";
}

}  // namespace
}  // namespace modes_test
