/*
 * Runs the headless game on a temporary data folder and checks what it leaves behind: the
 * analytics log, the preferences store, the report, the frame times and the samples, along with
 * its exit code. Tests that need earlier progress write it to the store first, close the store,
 * then start the run. The store is opened again afterwards to see what was saved. Output paths in
 * a folder that does not exist show how a run fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/time/Clock.h"
#include "tests/engine/TempDir.h"

using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

// The temporary folder itself is the data folder, so the log and the store lie directly in it.
int RunGame(const TempDir& dir, int frames = 60) {
  app::SimOptions options;
  options.sim = true;
  options.dataDir = dir.Path().string();
  options.frames = frames;
  return app::RunSim(options);
}

// Can return null, so callers check the pointer before using it.
std::unique_ptr<engine::SqlitePrefsStore> OpenStore(const TempDir& dir) {
  return engine::SqlitePrefsStore::Open(dir / "prefs.sqlite3");
}

}  // namespace

TEST(SimRun, FirstStartRecordsTheStartAndReportsGameLoaded) {
  TempDir dir;
  ASSERT_EQ(RunGame(dir), 0);
  const std::string log = ReadFileBytes(dir / "analytics.jsonl");
  EXPECT_NE(log.find(R"({"service":"primary","call":"design","id":"Game loaded:Level 1:D D0"})"),
            std::string::npos)
      << log;
  // The event's data is a JSON text held inside a JSON string, which is why its quotes appear
  // escaped in the log.
  EXPECT_NE(log.find(R"("name":"Game loaded","json":"{\"Level 1\":\"D D0\"}")"), std::string::npos)
      << log;
  auto store = OpenStore(dir);
  ASSERT_NE(store, nullptr);
  // Checked before the value, since a missing key would also differ from "0".
  EXPECT_TRUE(store->HasKey("DataFirstStartGame"));
  EXPECT_NE(store->GetString("DataFirstStartGame"), "0");
  for (const char* key : {"PoppyClassic", "VenomClassic", "VenomObsidian"})
    EXPECT_EQ(store->GetInt(key), 1) << key;
}

TEST(SimRun, AnOutputFileThatCannotBeWrittenFailsTheRunNamingIt) {
  TempDir dir;
  const std::string nowhere = dir / "no-such-folder/out";
  const struct {
    const char* flag;
    // The lambdas below capture nothing, so they convert to plain function pointers.
    void (*set)(app::SimOptions&, const std::string&);
    int code;
    std::string message;
  } cases[] = {
      // Found after the run, whose progress is saved by then.
      {"--report", [](app::SimOptions& o, const std::string& p) { o.reportPath = p; }, 1,
       "monster-outpost: cannot write the report " + nowhere},
      {"--frame-times", [](app::SimOptions& o, const std::string& p) { o.frameTimesPath = p; }, 1,
       "monster-outpost: cannot write the frame times to " + nowhere},
      // Found before the first frame.
      {"--samples", [](app::SimOptions& o, const std::string& p) { o.samplesPath = p; }, 2,
       "monster-outpost: cannot write the samples to " + nowhere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    // Made anew for each case, so only one output path is bad at a time and the message can be
    // tied to its flag.
    app::SimOptions options;
    options.sim = true;
    options.dataDir = dir / "data";
    options.frames = 2;
    c.set(options, nowhere);
    testing::internal::CaptureStderr();
    const int code = app::RunSim(options);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code);
    // The added newline pins the end of the message: nothing may follow the path on that line.
    EXPECT_NE(err.find(c.message + "\n"), std::string::npos) << err;
  }
}

TEST(SimRun, FrameTimesHoldOneWholeNumberOfMicrosecondsPerFrame) {
  TempDir dir;
  app::SimOptions options;
  options.sim = true;
  options.dataDir = dir.Path().string();
  options.frames = 30;
  options.frameTimesPath = dir / "times.txt";
  ASSERT_EQ(app::RunSim(options), 0);
  std::ifstream in(options.frameTimesPath);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    EXPECT_FALSE(line.empty());
    // Digits only, which rules out a sign, a decimal point, a unit or a heading.
    EXPECT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 30);

  options.frameTimesPath = dir / "no-such-folder/times.txt";
  EXPECT_EQ(app::RunSim(options), 1) << "a file that cannot be written fails the run";
}

TEST(SimRun, StoredLevelAndAnEarlierFirstStartShowInTheTags) {
  TempDir dir;
  {
    auto store = OpenStore(dir);
    ASSERT_NE(store, nullptr);
    const int64_t now = engine::SystemWallClock().LocalTicks();
    store->SetInt("LevelNumber", 3);
    // Two and a half days ago must show as D2, so whole elapsed days are counted. Counting
    // midnights instead would give 3 in a run before noon. The half day also keeps the result
    // clear of a boundary while the test runs.
    store->SetString("DataFirstStartGame", std::to_string(now - engine::kTicksPerDay * 5 / 2));
    store->Save();
  }
  ASSERT_EQ(RunGame(dir), 0);
  const std::string log = ReadFileBytes(dir / "analytics.jsonl");
  EXPECT_NE(log.find("\"Game loaded:Level 3:D D2\""), std::string::npos) << log;
}

TEST(SimRun, GarbageStoreIsMovedAsideAndTheRunStillSucceeds) {
  TempDir dir;
  { std::ofstream(dir / "prefs.sqlite3") << "this is not a database"; }
  // Has to exist before the run, or the warning about the moved file would not be captured.
  engine::LogCapture log;
  ASSERT_EQ(RunGame(dir), 0);
  // The old bytes are kept under the new name, not dropped.
  EXPECT_EQ(ReadFileBytes(dir / "prefs.sqlite3.corrupt-1"), "this is not a database");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, dir / "prefs.sqlite3.corrupt-1"));
  auto store = OpenStore(dir);
  ASSERT_NE(store, nullptr);
  // A fresh store took the old one's place and received the first-start values.
  EXPECT_EQ(store->GetInt("PoppyClassic"), 1);
}

TEST(SimRun, TheReportNamesTheSavedMonsterAndItsSkin) {
  TempDir dir;
  {
    auto store = OpenStore(dir);
    ASSERT_NE(store, nullptr);
    store->SetString("PlayerMonsterSelected", "Venom");
    store->SetInt("VenomSkinSelected", 4);
    // A skin saved for a monster that is not selected; the report must show Venom's 4, not this 2.
    store->SetInt("PoppySkinSelected", 2);
    store->Save();
  }
  app::SimOptions options;
  options.sim = true;
  options.dataDir = dir.Path().string();
  options.frames = 30;
  options.reportPath = dir / "report.json";
  ASSERT_EQ(app::RunSim(options), 0);
  const std::string report = ReadFileBytes(dir / "report.json");
  // Matches the raw text, so the indentation and the member order count too.
  EXPECT_NE(report.find("\"skin\": {\n    \"monster\": \"Venom\",\n    \"skin\": 4\n  }"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\"model\": \"Venom\""), std::string::npos) << "the hero wears it";
}

TEST(SimRun, SamplesStartWithTheSavedLevelAndCountEveryFrameOnce) {
  TempDir dir;
  {
    auto store = OpenStore(dir);
    ASSERT_NE(store, nullptr);
    store->SetInt("LevelNumber", 3);
    store->Save();
  }
  app::SimOptions options;
  options.sim = true;
  options.dataDir = dir.Path().string();
  options.frames = 30;
  options.samplesPath = dir / "samples.jsonl";
  ASSERT_EQ(app::RunSim(options), 0);
  std::ifstream in(options.samplesPath);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // One sample at the first frame and one closing line; 30 frames bring no other.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["level"], 3);
  EXPECT_EQ(lines[0]["frame"], 1);
  EXPECT_GT(lines[0]["objects"].get<int>(), 0);
  EXPECT_EQ(lines[0]["pools"]["money"], 20);  // the pool as made, before any pickup
  EXPECT_GT(lines[0]["rssBytes"].get<long long>(), 0);
  EXPECT_FALSE(lines[0].contains("end"));
  EXPECT_EQ(lines[1]["end"], true);
  EXPECT_EQ(lines[1]["frame"], 30);
  // Each line tells how many frames it covers. The sum equals the run's length only if no frame is
  // lost between the lines or counted in both.
  EXPECT_EQ(lines[0]["frames"].get<int>() + lines[1]["frames"].get<int>(), 30);
}

TEST(SimRun, AnUnwritableSamplesFileStopsTheRun) {
  TempDir dir;
  app::SimOptions options;
  options.sim = true;
  options.dataDir = dir.Path().string();
  options.frames = 5;
  options.samplesPath = dir / "no-such-folder/samples.jsonl";
  // Code 2, as the samples file is opened before the first frame; an unwritable report or frame
  // times file gives 1 after the run.
  EXPECT_EQ(app::RunSim(options), 2);
}
