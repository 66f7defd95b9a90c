/*
 * Runs whole headless games through RunSim and judges them by the JSON report they write. A helper
 * sets up a fresh data folder, a fixed seed and an optional stick script, then hands back the
 * report's text. The tests compare the counters with the items on the hero's back, pin the
 * report's layout, and check the start without input. The last test keeps one data folder through
 * three runs, so that saved counters carry over from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimRunner.h"
#include "tests/engine/TempDir.h"

using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

// Up from the start through the money and the badges in front of it, across to the next
// column, and back down through the other two heaps. The heaps can be taken 1.3 s after they
// were thrown (frame 78).
constexpr const char* kWalkOverThePiles =
    "90 stick 0 1\n"
    "240 stick 1 0\n"
    "303 stick 0 -1\n"
    "420 stick 0 0\n";

// Runs the playground headless for 480 frames on a fresh data folder and returns the report.
std::string RunPlayground(const char* script, const std::string& scene = "playground") {
  // Deleted when the function returns, so the report is read into a string first and no saved
  // progress reaches the next call.
  TempDir dir;
  app::SimOptions options;
  options.sim = true;
  options.scene = scene;
  options.dataDir = dir / "data";
  options.frames = 480;
  options.seed = 11;
  options.reportPath = dir / "report.json";
  if (script) {
    options.inputScript = dir / "walk.txt";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the run reads it.
    std::ofstream(options.inputScript) << script;
  }
  // An ASSERT would not compile here, as it returns without a value; after a failed run the
  // function goes on to read the report.
  EXPECT_EQ(app::RunSim(options), 0);
  return ReadFileBytes(options.reportPath);
}

}  // namespace

TEST(PlaygroundRun, WalkingOverThePilesCollectsThemAndTheCountersMatchTheStack) {
  const std::string report = RunPlayground(kWalkOverThePiles);
  const auto j = nlohmann::json::parse(report);
  // Stops here if there is no hero, because indexing a missing member of a const json value is
  // undefined.
  ASSERT_TRUE(j["hero"].is_object()) << report;
  const auto& stack = j["hero"]["stack"];
  const auto count = [&](const char* type) {
    return static_cast<int>(std::count(stack.begin(), stack.end(), type));
  };
  EXPECT_EQ(j["money"], count("Money")) << report;
  EXPECT_EQ(j["badgeDNA"], count("BadgeDNA")) << report;
  // Four heaps of 8, 6, 8 and 6 lie on the way; only a stray pickup may be missed.
  EXPECT_GE(count("Money"), 14) << report;
  // The two floors add up to 24 of the 28 items on the way.
  EXPECT_GE(count("BadgeDNA"), 10) << report;
  EXPECT_EQ(j["hero"]["health"], 100);
  EXPECT_EQ(j["hero"]["model"], "Poppy");
  // Members in their fixed order.
  const auto keys = [](const nlohmann::ordered_json& o) {
    std::vector<std::string> names;
    for (auto it = o.begin(); it != o.end(); ++it) names.push_back(it.key());
    return names;
  };
  // Parsed a second time because plain nlohmann::json sorts member names; ordered_json keeps them
  // as written.
  const auto ordered = nlohmann::ordered_json::parse(report);
  // The whole list is compared, so a member added, renamed or moved in the report fails here.
  EXPECT_EQ(keys(ordered),
            (std::vector<std::string>{"frame", "seed", "scene", "level", "money", "badgeDNA",
                                      "hero", "milestones", "levelsWon", "monsters", "enemies",
                                      "fighting", "screen", "cannon", "giant", "suitcases", "skin",
                                      "tutorial", "stateHash"}));
  EXPECT_EQ(keys(ordered["giant"]), (std::vector<std::string>{"activations"}));
  EXPECT_EQ(ordered["giant"]["activations"], 0) << "no capsule on the playground";
  EXPECT_EQ(keys(ordered["milestones"]),
            (std::vector<std::string>{"firstPurchase", "firstFight", "firstWin"}));
  EXPECT_EQ(keys(ordered["hero"]),
            (std::vector<std::string>{"position", "health", "model", "stack"}));
  EXPECT_EQ(keys(ordered["suitcases"]), (std::vector<std::string>{"shown", "claimed"}));
  EXPECT_EQ(ordered["skin"], nlohmann::ordered_json::parse(R"({"monster": "Poppy", "skin": 0})"));

  // Compares the full text, state hash included, though the second run has a different folder.
  EXPECT_EQ(RunPlayground(kWalkOverThePiles), report) << "the same seed and script, the same run";
}

TEST(PlaygroundRun, WithoutInputTheHeroStandsAtItsStartWithAnEmptyStack) {
  const auto j = nlohmann::json::parse(RunPlayground(nullptr));
  // An exact comparison: without a script, 480 frames must not move the hero at all.
  EXPECT_EQ(j["hero"]["position"], nlohmann::json::parse("[0.0, 0.0, -8.0]"));
  EXPECT_TRUE(j["hero"]["stack"].empty());
  EXPECT_EQ(j["money"], 0);
  EXPECT_EQ(j["scene"], "playground");
}

TEST(PlaygroundRun, TheGameSceneReportsItsHeroAtTheBaseStart) {
  const auto j = nlohmann::json::parse(RunPlayground(nullptr, "Game"));
  EXPECT_EQ(j["scene"], "Game");
  // The data folder is fresh, so no saved level takes the place of the first.
  EXPECT_EQ(j["level"], 1);
  EXPECT_EQ(j["hero"]["position"], nlohmann::json::parse("[0.0, 0.0, -8.0]"));
}

TEST(PlaygroundRun, ARunOfNoFramesReportsTheSavedCountersAndNoHeroYet) {
  // Shared by the three runs below; the later two depend on what the first one saved.
  TempDir dir;
  app::SimOptions options;
  options.sim = true;
  options.scene = "playground";
  options.dataDir = dir / "data";
  options.seed = 11;
  options.reportPath = dir / "report.json";
  options.inputScript = dir / "walk.txt";
  std::ofstream(options.inputScript) << kWalkOverThePiles;
  options.frames = 480;
  ASSERT_EQ(app::RunSim(options), 0);
  const auto walked = nlohmann::json::parse(ReadFileBytes(options.reportPath));
  // With nothing collected, the comparisons below would hold as 0 == 0 and prove nothing.
  ASSERT_GT(walked["money"].get<int>(), 0);

  // The hero takes its stack from the counters when it starts, on the first frame.
  options.inputScript.clear();
  options.frames = 0;
  ASSERT_EQ(app::RunSim(options), 0);
  // Each run writes to the same report path, so a report is parsed before the next run starts.
  const auto before = nlohmann::json::parse(ReadFileBytes(options.reportPath));
  EXPECT_EQ(before["frame"], 0);
  EXPECT_EQ(before["money"], walked["money"]);
  EXPECT_EQ(before["badgeDNA"], walked["badgeDNA"]);
  EXPECT_TRUE(before["hero"].is_null()) << before;

  options.frames = 1;
  ASSERT_EQ(app::RunSim(options), 0);
  const auto started = nlohmann::json::parse(ReadFileBytes(options.reportPath));
  ASSERT_TRUE(started["hero"].is_object()) << started;
  const auto& stack = started["hero"]["stack"];
  // One stack entry for each unit of the saved counter, with no script to pick up anything new.
  EXPECT_EQ(started["money"], std::count(stack.begin(), stack.end(), "Money"));
  EXPECT_EQ(started["badgeDNA"], std::count(stack.begin(), stack.end(), "BadgeDNA"));
}
