#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/GameRunSetup.h"
#include "engine/Runtime.h"
#include "services/AdManager.h"
#include "tests/engine/TempDir.h"

using testing_support::TempDir;

namespace {

app::SimOptions Options(const TempDir& dir) {
  app::SimOptions o;
  o.dataDir = (dir / "data");
  return o;
}

TEST(GameRunSetup, TheGameStartsOnTheScreenItWillBeShownOn) {
  TempDir dir;
  int code = -1;
  auto runtime = app::OpenGameRun(Options(dir), code, {540, 960});
  ASSERT_NE(runtime, nullptr);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(runtime->GetScreen().Width(), 540);
  EXPECT_EQ(runtime->GetScreen().Height(), 960);
  EXPECT_EQ(runtime->GetWorld().ActiveSceneName(), "Start");
}

TEST(GameRunSetup, BadInputsFailWithTheirExitCodes) {
  TempDir dir;
  { std::ofstream(dir / "script.txt") << "5 wiggle\n"; }
  { std::ofstream(dir / "file") << "not a folder"; }
  struct Case {
    const char* name;
    void (*change)(app::SimOptions&, const TempDir&);
    int code;
  };
  const Case cases[] = {
      {"unreadable script",
       [](app::SimOptions& o, const TempDir& d) { o.inputScript = d / "none.txt"; }, 2},
      {"bad script line",
       [](app::SimOptions& o, const TempDir& d) { o.inputScript = d / "script.txt"; }, 2},
      {"unknown scene", [](app::SimOptions& o, const TempDir&) { o.scene = "Nowhere"; }, 2},
      {"data folder under a file",
       [](app::SimOptions& o, const TempDir& d) { o.dataDir = d / "file/data"; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::SimOptions o = Options(dir);
    c.change(o, dir);
    int code = 0;
    EXPECT_EQ(app::OpenGameRun(o, code), nullptr);
    EXPECT_EQ(code, c.code);
  }
}

TEST(GameRunSetup, TheAdvertSettingsComeFromTheDataFolderAndABadOneStopsTheStart) {
  TempDir dir;
  const app::SimOptions options = Options(dir);
  std::filesystem::create_directories(options.dataDir);
  std::ofstream(options.dataDir + "/ads.json") << R"({"rewardedAdUnitAndroid":"00ff00ff00ff00ff"})";
  {
    int code = -1;
    auto runtime = app::OpenGameRun(options, code);
    ASSERT_NE(runtime, nullptr);
    for (int i = 0; i < 3; ++i) runtime->Tick(1.0 / 60);  // the start scene loads the game
    ASSERT_NE(AdManager::Instance, nullptr);
    EXPECT_EQ(AdManager::Instance->RewardAdID, "00ff00ff00ff00ff");
  }

  std::ofstream(options.dataDir + "/ads.json") << R"({"rewardedAdUnitAndroid":"00FF00FF00FF00FF"})";
  int code = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::OpenGameRun(options, code), nullptr);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_EQ(message, "monster-outpost: " + options.dataDir +
                         "/ads.json: key \"rewardedAdUnitAndroid\": character 3 is not a "
                         "lowercase hexadecimal digit\n");
}

}  // namespace
