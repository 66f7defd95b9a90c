/*
 * Plays rewarded videos through a whole runtime on the local services and judges each run by the
 * reward callback, the saved count of viewed adverts, the lines in analytics.jsonl and the
 * captured log. A run is built inside one loop pass, so two never overlap although the manager is
 * reached through its static Instance. The steps keep one order: tick a second for the first load,
 * ask for a show, tick past the video's end, then read the results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/services/local/LocalAdNetwork.h"
#include "engine/services/local/LocalServices.h"
#include "engine/ui/Button.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "tests/engine/TempDir.h"

using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

// Deployment values that are easy to find in any text they leak into.
std::string SecretKey() {
  std::string key;
  // The pattern fits 21 times and then leaves two characters. The leak test looks for the first
  // 16, which start again at every fourth character, so any piece of the key of 19 characters or
  // more contains them.
  for (int i = 0; i < 86; ++i) key += "Qz9_"[i % 4];
  return key;
}
constexpr const char* kUnit = "5eca1e5eca1e5eca";
constexpr const char* kDevice = "d00dfeed-1234-5678-9abc-def012345678";

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  // The search goes on one character after the last match, so overlapping matches count: "aa" is
  // found twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The game's advert path end to end: the manager and the analytics gateway on the local
// network, its simulated viewer doing what the case says, everything written to a folder.
struct LocalVideoRun {
  // Members are destroyed in reverse order, so the runtime goes first, while its output folder and
  // the log capture still exist.
  TempDir dir;
  engine::LogCapture log;
  std::unique_ptr<engine::Runtime> rt;

  explicit LocalVideoRun(engine::AdViewer viewer) {
    engine::LocalAdOptions ads;
    ads.viewer = viewer;
    engine::RuntimeOptions options;
    options.prefs = std::make_unique<engine::MemoryPrefsStore>();
    // Ticking moves the game's time but not this clock, so whatever depends on the date comes out
    // the same in each run.
    options.wallClock = std::make_unique<engine::FixedWallClock>(0);
    options.services = engine::MakeLocalServices(dir.Path().string(), ads);
    options.services.adSettings.sdkKey = engine::SecretText(SecretKey());
    options.services.adSettings.rewardedAdUnitAndroid = kUnit;
    options.services.adSettings.testDeviceIds = {kDevice};
    rt = std::make_unique<engine::Runtime>(std::move(options));
    engine::World& world = rt->GetWorld();
    engine::CreationBatch batch(world);  // settings in place before the creation hooks
    world.CreateObject("Analytics").AddComponent<Analytics>();
    // The options were moved into the runtime, so the settings are read back from its services and
    // not from the local variable.
    world.CreateObject("AdManager")
        .AddComponent<AdManager>()
        .UseDeploymentSettings(rt->GetServices().adSettings);
  }
  void Seconds(double seconds) {
    // Adding a half rounds to the nearest frame, where the cast alone would drop one if the
    // product fell just short of a whole number. Seven seconds make 420 ticks.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) rt->Tick(1.0 / 60);
  }
  std::string Lines() const { return ReadFileBytes(dir / "analytics.jsonl"); }
};

TEST(RewardedVideo, OnlyAVideoWatchedToTheEndPaysAndCounts) {
  struct Case {
    engine::AdViewer viewer;
    // Expected both before the show and after the close. When no video can be had, it stays false
    // throughout.
    bool readyBeforeShow;
    int rewards;
  };
  const Case cases[] = {{engine::AdViewer::Watch, true, 1},
                        {engine::AdViewer::Skip, true, 0},
                        {engine::AdViewer::Unavailable, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::AdViewerName(c.viewer));
    LocalVideoRun run(c.viewer);
    run.Seconds(1);
    EXPECT_EQ(AdManager::Instance->IsRewardedAdReady(), c.readyBeforeShow);
    int rewards = 0;
    AdManager::Instance->ShowRewarded("ClaimX", [&] { ++rewards; });
    // Long enough for the five-second video to end and for the next load to finish before
    // readiness is checked again.
    run.Seconds(7);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(run.rt->Prefs().GetInt("AdViewedTimes", 0), c.rewards);
    EXPECT_EQ(AdManager::Instance->IsRewardedAdReady(), c.readyBeforeShow)
        << "the next video is loaded after the close";
    const std::string lines = run.Lines();
    // One load comes at the start and one after the close. With no video available, the second is
    // the load that the refused show asks for.
    EXPECT_EQ(Count(lines, R"({"service":"ads","call":"load"})"), 2) << lines;
    if (c.viewer == engine::AdViewer::Watch) {
      // The ad event carries the network's name in lower case, while the design id and the
      // impression keep its capitals, so each text is matched exactly as written.
      EXPECT_EQ(Count(lines, R"({"service":"primary","call":"ad","action":"RewardReceived",)"
                             R"("adType":"RewardedVideo","network":"localvideo",)"
                             R"("placement":"ClaimX"})"),
                1)
          << lines;
      EXPECT_EQ(Count(lines, R"("id":"RV completed:Level 1:LocalVideo:D D0")"), 1) << lines;
      EXPECT_EQ(Count(lines, R"({"service":"primary","call":"impression","network":"LocalVideo",)"
                             R"("placement":"ClaimX","revenue":0.0})"),
                1)
          << lines;
    }
  }
}

TEST(RewardedVideo, SkipPressedAsTheVideoEndsPaysNothing) {
  // A person's press on skip with a frame of the video left: the screen closes on the next
  // frame, the one in which the video's five seconds run out.
  for (int framesBeforeThePress : {60, 299}) {
    SCOPED_TRACE(framesBeforeThePress);
    // This viewer would be paid if left alone, as the case above shows, so the zero reward comes
    // from the press.
    LocalVideoRun run(engine::AdViewer::Watch);
    run.Seconds(1);
    int rewards = 0;
    AdManager::Instance->ShowRewarded("SuitcaseOffer", [&] { ++rewards; });
    for (int i = 0; i < framesBeforeThePress; ++i) run.rt->Tick(1.0 / 60);
    auto& network = static_cast<engine::LocalAdNetwork&>(*run.rt->GetServices().ads);
    // These two checks must end the test on failure, because the button is dereferenced straight
    // after them.
    ASSERT_TRUE(network.IsShowing());
    ASSERT_NE(network.Screen().SkipButton(), nullptr);
    network.Screen().SkipButton()->Click();
    run.Seconds(2);
    EXPECT_FALSE(network.IsShowing());
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(run.rt->Prefs().GetInt("AdViewedTimes", 0), 0);
    EXPECT_EQ(Count(run.Lines(), "rewardGranted"), 0) << run.Lines();
  }
}

TEST(RewardedVideo, TheDeploymentValuesNeverReachTheLinesOrTheLog) {
  for (engine::AdViewer viewer : {engine::AdViewer::Watch, engine::AdViewer::Skip}) {
    SCOPED_TRACE(engine::AdViewerName(viewer));
    LocalVideoRun run(viewer);
    run.Seconds(1);
    // The watched run earns its reward with no callback to call, so the manager has to accept a
    // null one.
    AdManager::Instance->ShowRewarded("ClaimX", nullptr);
    AdManager::Instance->ShowRewarded("ClaimX", nullptr);  // none ready: a load is asked for
    run.Seconds(7);
    const std::string lines = run.Lines();
    // Proves that the key was handed over and the file written. Without it, the searches below
    // would also succeed on an empty file.
    ASSERT_NE(lines.find(R"("call":"setSdkKey","given":true)"), std::string::npos) << lines;
    for (const std::string& secret :
         {SecretKey().substr(0, 16), std::string(kUnit), std::string(kDevice)}) {
      EXPECT_EQ(lines.find(secret), std::string::npos) << secret;
      for (const engine::LogRecord& record : run.log.Records())
        EXPECT_EQ(record.text.find(secret), std::string::npos) << record.text;
    }
  }
}

}  // namespace
