#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimRunner.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/TempDir.h"

using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

// A headless bot run of the playground on a fresh data folder; returns the report.
std::string RunBot(const TempDir& dir, int64_t frames, uint64_t seed = 11) {
  app::SimOptions options;
  options.sim = true;
  options.bot = true;
  options.scene = "playground";
  options.dataDir = dir / "data";
  options.frames = frames;
  options.seed = seed;
  options.reportPath = dir / "report.json";
  EXPECT_EQ(app::RunSim(options), 0);
  return ReadFileBytes(options.reportPath);
}

}  // namespace

// The playground's heaps hold 22 money and 12 badges; its capsule stand costs 8 badges and the
// base's second level 10 money. Left alone for 40 s the bot finds the spots, off screen at the
// start, and pays in all the money it picked up: the stand and the second level among them.
TEST(BotRun, CollectsThePlaygroundHeapsAndPaysThemIntoItsSpots) {
  TempDir dir;
  const auto report = nlohmann::json::parse(RunBot(dir, 2400));
  EXPECT_EQ(report["money"], 0) << report;
  EXPECT_LT(report["badgeDNA"], 12) << report;
  auto store = engine::SqlitePrefsStore::Open(dir / "data/prefs.sqlite3");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("OpenSpotCapsuleStand"), 1);
  EXPECT_GE(store->GetInt("BaseUpgrade_lvl"), 2);
}

TEST(BotRun, TheSameSeedPlaysTheSameRun) {
  TempDir first, second;
  const std::string a = RunBot(first, 900, 5);
  const std::string b = RunBot(second, 900, 5);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // The bot did play: the hero is off its start with something on its back.
  const auto report = nlohmann::json::parse(a);
  EXPECT_NE(report["hero"]["position"], nlohmann::json::parse("[0.0, 0.0, -8.0]")) << a;
}

TEST(BotRun, TheBotFlagWorksHeadlessAndInTheWindowAndClaimsOnlyWhenVideosAreWatched) {
  std::string error;
  const auto plain = app::ParseSimOptions({"--sim"}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_FALSE(plain->bot);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--sim", "--bot"}, std::vector<std::string>{"--bot"}}) {
    const auto o = app::ParseSimOptions(args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->bot);
  }
  const struct {
    const char* ads;
    bool claims;
  } cases[] = {{"watch", true}, {"skip", false}, {"unavailable", false}};
  for (const auto& c : cases) {
    const auto o = app::ParseSimOptions({"--sim", "--bot", "--ads", c.ads}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(app::BotSettings(*o).claimWithVideo, c.claims) << c.ads;
  }
}

// With the base at level 2 the cannon stands at the start: the bot walks onto it, fires its
// shots at the wave and the report counts them as the analytics log does.
TEST(BotRun, UsesTheCannonAndTheReportAgreesWithTheAnalytics) {
  TempDir dir;
  std::filesystem::create_directories(dir / "data");
  {
    auto store = engine::SqlitePrefsStore::Open(dir / "data/prefs.sqlite3");
    ASSERT_NE(store, nullptr);
    store->SetInt("BaseUpgrade_lvl", 2);
    store->Save();
  }
  app::SimOptions options;
  options.sim = true;
  options.bot = true;
  options.dataDir = dir / "data";
  options.frames = 3600;
  options.reportPath = dir / "report.json";
  ASSERT_EQ(app::RunSim(options), 0);
  const auto report = nlohmann::json::parse(ReadFileBytes(options.reportPath));
  const std::string log = ReadFileBytes(dir / "data/analytics.jsonl");
  const auto lines = [&log](const std::string& name) {
    int n = 0;
    for (size_t at = log.find("\"id\":\"" + name + ":"); at != std::string::npos;
         at = log.find("\"id\":\"" + name + ":", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(lines("Cannon Start using"), 1);
  // A turn is three shots, fewer when the wave dies before the last one.
  EXPECT_GE(report["cannon"]["ballsFired"], 1) << report;
  EXPECT_LE(report["cannon"]["ballsFired"], 3) << report;
  EXPECT_EQ(report["cannon"]["ballsFired"], lines("Cannon shoot"));
  EXPECT_EQ(report["cannon"]["enemiesHit"], lines("Cannon hit enemy"));
  EXPECT_GE(report["cannon"]["enemiesHit"], 1) << "aimed at the wave";
}
