/*
 * Tests the rewarded advert flow against services that write each call into a journal. A test asks
 * `AdManager` for a video, then raises the mediation events itself in the order a real video might
 * produce them, and checks which callback ran and what was loaded or reported. The events are
 * reached through static functions, not through a run, so whichever manager listens receives them.
 * Most tests begin from `AdsRun`, whose journal is emptied after start-up so that they count only
 * their own calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/LevelsHandler.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/services/AdMediation.h"
#include "services/AdManager.h"
#include "services/AdsTest.h"
#include "services/Analytics.h"
#include "tests/support/FrameAction.h"
#include "tests/support/RecordingServices.h"

using engine::AdInfo;
using engine::AdMediationEvents;
using Ad = test::ServiceJournal::AdEventRecord;

namespace {

constexpr const char* kUnit = "0123456789abcdef";
const std::string kDevice = "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d";

// The key is wrapped in `SecretText`; the first test checks that all 86 characters reach the
// service unchanged.
engine::AdMediationSettings Settings() {
  engine::AdMediationSettings settings;
  settings.sdkKey = engine::SecretText(std::string(86, 'k'));
  settings.rewardedAdUnitAndroid = kUnit;
  settings.testDeviceIds = {kDevice};
  return settings;
}

// The settings go in through the wiring callback, and the service has been set up by the time this
// returns, before any tick.
AdManager& AddAdManager(engine::World& world) {
  return test::AddWired<AdManager>(world, "AdManager",
                                   [](AdManager& m) { m.UseDeploymentSettings(Settings()); });
}

// A run with recording services, the advert manager and the analytics gateway on level 3.
struct AdsRun {
  // Declared before the runtime, whose services write into it, so it is built first and destroyed
  // last.
  test::ServiceJournal journal;
  engine::Runtime rt{test::RecordingOptions(journal)};
  AdManager* ads = nullptr;

  AdsRun() {
    // Stored before `LevelsHandler` is created. The reports checked below carry this number as
    // "Level 3".
    rt.Prefs().SetInt("LevelNumber", 3);
    rt.GetWorld().CreateObject("Levels").AddComponent<LevelsHandler>();
    rt.GetWorld().CreateObject("Analytics").AddComponent<Analytics>();
    ads = &AddAdManager(rt.GetWorld());
    AdMediationEvents::Initialized().Raise();
    rt.Tick(1.0 / 60);
    // Drops the set-up calls and any load made on initialisation, so `Loads` starts at 0 and the
    // first entry in `adCalls` belongs to the test.
    Clear();
  }
  void Clear() {
    journal.adCalls.clear();
    journal.adEvents.clear();
    journal.design.clear();
    journal.reports.clear();
  }
  int Loads() const {
    return static_cast<int>(std::count(journal.adCalls.begin(), journal.adCalls.end(),
                                       std::string("ads.load ") + kUnit));
  }
};

// Every raised event carries this same advert. The mixed case of "NetA" matters: one service is
// sent it unchanged, the other as "neta".
const AdInfo kAd{kUnit, "NetA", "ClaimX"};

void Displayed() {
  AdMediationEvents::RewardedVideoDisplayed().Raise(kAd);
}
void Rewarded() {
  AdMediationEvents::RewardedVideoRewardGranted().Raise(kAd);
}
void Hidden() {
  AdMediationEvents::RewardedVideoHidden().Raise(kAd);
}
void DisplayFailed() {
  AdMediationEvents::RewardedVideoDisplayFailed().Raise(kAd);
}

TEST(AdManager, SetsTheServiceUpOnceAndLoadsAVideoWhenItHasInitialised) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  AdManager& ads = AddAdManager(rt.GetWorld());
  EXPECT_EQ(AdManager::Instance, &ads);
  EXPECT_EQ(ads.RewardAdID, kUnit);
  // The order is part of the check: key and test devices have to be handed over before the service
  // is initialised.
  EXPECT_EQ(journal.adCalls, (std::vector<std::string>{"ads.key", "ads.testDevices", "ads.init"}));
  EXPECT_EQ(journal.adKey, std::string(86, 'k'));
  EXPECT_EQ(journal.adTestDevices, std::vector<std::string>{kDevice});
  // The subscription waits for the first tick, unlike the set-up calls above.
  EXPECT_EQ(journal.impressionSubscriptions, 0);

  rt.Tick(1.0 / 60);
  EXPECT_EQ(journal.impressionSubscriptions, 1) << "asked for when the manager starts";
  EXPECT_EQ(journal.adCalls.size(), 3u) << "no load before the service has initialised";
  AdMediationEvents::Initialized().Raise();
  EXPECT_EQ(journal.adCalls.back(), std::string("ads.load ") + kUnit);
}

TEST(AdManager, TheRewardCallbackRunsOnceAndOnlyWhenTheRewardIsGranted) {
  struct Case {
    const char* what;
    bool ready;
    std::vector<void (*)()> events;  // raised after ShowRewarded
    int runs;
    int loads;  // load requests from ShowRewarded on
  };
  // Closing the video or failing to display it asks for the next load; the reward does not. With
  // no video ready there are two loads, one from `ShowRewarded` in place of the show and one from
  // `Hidden`. A failed display also discards the callback, so the reward raised after it runs
  // nothing.
  const Case cases[] = {
      {"watched to the end", true, {Displayed, Rewarded, Hidden}, 1, 1},
      {"closed early", true, {Displayed, Hidden}, 0, 1},
      {"reward reported after the close", true, {Displayed, Hidden, Rewarded}, 1, 1},
      {"reward reported twice", true, {Displayed, Rewarded, Rewarded, Hidden}, 1, 1},
      {"display failed", true, {DisplayFailed, Rewarded}, 0, 1},
      {"no video ready", false, {Displayed, Rewarded, Hidden}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsRun run;
    run.journal.adReady = c.ready;
    int runs = 0;
    run.ads->ShowRewarded("ClaimX", [&] { ++runs; });
    // The journal was emptied by `AdsRun`, so a show has to be the very first call. The emptiness
    // test guards the index.
    const bool shown = !run.journal.adCalls.empty() &&
                       run.journal.adCalls[0] == std::string("ads.show ") + kUnit + " ClaimX";
    EXPECT_EQ(shown, c.ready);
    for (auto raise : c.events) raise();
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(run.Loads(), c.loads);
  }
}

// Only one callback is held at a time. A second request replaces it even when no video is ready,
// so a late reward for the first video cannot pay out under the second request.
TEST(AdManager, ASecondShowDropsTheFirstCallback) {
  for (bool readyForTheSecond : {true, false}) {
    SCOPED_TRACE(readyForTheSecond ? "second video ready" : "no second video");
    AdsRun run;
    std::vector<std::string> ran;
    run.journal.adReady = true;
    run.ads->ShowRewarded("First", [&] { ran.push_back("first"); });
    run.journal.adReady = readyForTheSecond;
    run.ads->ShowRewarded("Second", [&] { ran.push_back("second"); });
    // Raised twice to show that nothing is left waiting after the first reward, neither the
    // replaced callback nor the one that has just run.
    Rewarded();
    Rewarded();
    EXPECT_EQ(ran,
              readyForTheSecond ? std::vector<std::string>{"second"} : std::vector<std::string>{});
  }
}

// The manager has to let go of a callback before running it. If it cleared its slot afterwards, it
// would wipe out the one stored by the nested `ShowRewarded`, and the second reward would run
// nothing.
TEST(AdManager, ACallbackThatShowsTheNextVideoKeepsThatVideosCallback) {
  AdsRun run;
  std::vector<std::string> ran;
  run.journal.adReady = true;
  run.ads->ShowRewarded("First", [&] {
    ran.push_back("first");
    run.journal.adReady = true;
    run.ads->ShowRewarded("Second", [&] { ran.push_back("second"); });
  });
  Rewarded();
  Rewarded();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST(AdManager, ReportsEachVideosLifeWithTheNetworkNameAsEachServiceTakesIt) {
  AdsRun run;
  run.journal.adReady = true;
  // 99 cannot come from the journal here, so a callback that never ran is not mistaken for one
  // that saw 0 entries.
  size_t adEventsWhenTheCallbackRan = 99, designWhenTheCallbackRan = 99;
  run.ads->ShowRewarded("ClaimX", [&] {
    adEventsWhenTheCallbackRan = run.journal.adEvents.size();
    designWhenTheCallbackRan = run.journal.design.size();
  });

  Displayed();
  // Starting a video goes to the design events and the reports, both with the level and the
  // network name as given. The advert events stay empty until the reward or the close.
  EXPECT_EQ(run.journal.design, std::vector<std::string>{"RV started:Level 3:NetA:D D0"});
  ASSERT_EQ(run.journal.reports.size(), 1u);
  EXPECT_EQ(run.journal.reports[0].name, "RV started");
  EXPECT_EQ(run.journal.reports[0].json, R"({"Level 3":{"NetA":"D D0"}})");
  EXPECT_TRUE(run.journal.adEvents.empty());

  // Emptied first, so that the sizes recorded inside the callback show whether any report of the
  // reward came before it.
  run.Clear();
  Rewarded();
  EXPECT_EQ(adEventsWhenTheCallbackRan, 0u) << "the callback runs first";
  EXPECT_EQ(designWhenTheCallbackRan, 0u);
  EXPECT_EQ(run.journal.adEvents,
            (std::vector<Ad>{{"RewardReceived", "RewardedVideo", "neta", "ClaimX"}}));
  EXPECT_EQ(run.journal.design, std::vector<std::string>{"RV completed:Level 3:NetA:D D0"});
  ASSERT_EQ(run.journal.reports.size(), 1u);
  EXPECT_EQ(run.journal.reports[0].name, "RV completed");
  EXPECT_EQ(run.journal.reports[0].json, R"({"Level 3":{"NetA":"D D0"}})");
  // The next video is requested on closing, not on the reward, so the two events together cause
  // one load.
  EXPECT_EQ(run.Loads(), 0);

  run.Clear();
  Hidden();
  // The "Show" event is sent when the video closes, not when it appears.
  EXPECT_EQ(run.journal.adEvents, (std::vector<Ad>{{"Show", "RewardedVideo", "neta", "ClaimX"}}));
  EXPECT_TRUE(run.journal.design.empty());
  EXPECT_EQ(run.journal.adCalls, std::vector<std::string>{std::string("ads.load ") + kUnit});

  run.Clear();
  // Raised without a new request: the failure is reported from the event's own data, and it asks
  // for the next load just as a close does.
  DisplayFailed();
  EXPECT_EQ(run.journal.adEvents,
            (std::vector<Ad>{{"FailedShow", "RewardedVideo", "neta", "ClaimX"}}));
  EXPECT_TRUE(run.journal.design.empty());
  EXPECT_EQ(run.journal.adCalls, std::vector<std::string>{std::string("ads.load ") + kUnit});
}

TEST(AdManager, ANullCallbackStillShowsTheVideoAndItsRewardIsOnlyReported) {
  AdsRun run;
  run.journal.adReady = true;
  run.ads->ShowRewarded("TestAd", nullptr);
  EXPECT_EQ(run.journal.adCalls,
            std::vector<std::string>{std::string("ads.show ") + kUnit + " TestAd"});
  // With no callback to run, the reward still has to produce its advert event and its design
  // event.
  Rewarded();
  EXPECT_EQ(run.journal.adEvents.size(), 1u);
  EXPECT_EQ(run.journal.design, std::vector<std::string>{"RV completed:Level 3:NetA:D D0"});
}

TEST(AdManager, AComponentsMethodRunsOnlyWhileTheComponentExists) {
  struct Receiver : engine::Component {
    int rewards = 0;
    void GetReward() { ++rewards; }
  };
  AdsRun run;
  Receiver& kept = run.rt.GetWorld().CreateObject("Kept").AddComponent<Receiver>();
  Receiver& gone = run.rt.GetWorld().CreateObject("Gone").AddComponent<Receiver>();
  run.journal.adReady = true;
  // The form that names a member function ties the callback to the component's lifetime. A plain
  // lambda holding the pointer would still be called after the component had gone.
  run.ads->ShowRewarded<&Receiver::GetReward>("UnlockExactSkin Venom Obsidian", &kept);
  Rewarded();
  EXPECT_EQ(kept.rewards, 1);

  run.journal.adReady = true;
  run.ads->ShowRewarded<&Receiver::GetReward>("SuitcaseOffer", &gone);
  run.rt.GetWorld().Destroy(gone.Object());
  Rewarded();  // must not reach the destroyed component
  // One event for each reward: the second is still reported although its receiver no longer
  // exists.
  EXPECT_EQ(run.journal.adEvents.size(), 2u);
}

TEST(AdManager, KeepsItsObjectAndItsCallbackAcrossSceneLoads) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  engine::World& world = rt.GetWorld();
  world.RegisterScene("Game", [](engine::World& w) {
    w.CreateObject("AdManager").AddComponent<AdManager>().UseDeploymentSettings(Settings());
  });
  world.RegisterScene("Other", [](engine::World& w) { w.CreateObject("Floor"); });
  world.LoadScene("Game");
  rt.Tick(1.0 / 60);
  AdManager* first = AdManager::Instance;
  ASSERT_NE(first, nullptr);

  journal.adReady = true;
  int runs = 0;
  first->ShowRewarded("ClaimX", [&] { ++runs; });
  // "Other" has no manager of its own, so finding one there proves that the first outlived its
  // scene. "Game" then creates a second, which has to give way to the first.
  for (const char* scene : {"Other", "Game"}) {
    world.LoadScene(scene);
    rt.Tick(1.0 / 60);
    rt.Tick(1.0 / 60);
    EXPECT_EQ(AdManager::Instance, first) << scene;
    std::vector<AdManager*> managers;
    world.FindObjectsOfType(managers);
    EXPECT_EQ(managers, std::vector<AdManager*>{first}) << "a second manager removes itself";
  }
  // Still one after "Game" was loaded twice, so the extra manager never set up the service again.
  EXPECT_EQ(std::count(journal.adCalls.begin(), journal.adCalls.end(), "ads.init"), 1);
  EXPECT_EQ(journal.impressionSubscriptions, 1);

  // A manager made in the middle of a frame lives until the frame's end, but never listens.
  RunInNextFrame(rt, [&] {
    AddAdManager(world);
    Rewarded();
  });
  // This callback was stored before both scene loads and still runs, once.
  EXPECT_EQ(runs, 1);
  // Had the extra manager listened as well, the single reward would have been reported twice.
  EXPECT_EQ(journal.adEvents.size(), 1u) << "only the first manager listens";
  EXPECT_EQ(AdManager::Instance, first);
}

TEST(AdsTest, ShowsTheTestPlacementWithoutACallbackAndLogsItsReward) {
  AdsRun run;
  AdsTest& tester = run.rt.GetWorld().CreateObject("AdsTest").AddComponent<AdsTest>();
  run.journal.adReady = true;
  tester.ShowAd();
  EXPECT_EQ(run.journal.adCalls,
            std::vector<std::string>{std::string("ads.show ") + kUnit + " TestAd"});
  // The capture has to exist before the call whose message it counts.
  engine::LogCapture log;
  // Called directly, since the show above is only checked for its placement and no reward event is
  // raised.
  tester.GetReward();
  EXPECT_EQ(log.Count(engine::LogLevel::Info, " GetReward"), 1);
}

}  // namespace
