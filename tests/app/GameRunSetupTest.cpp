/*
 * Opens whole game runs through `app::OpenGameRun` and checks what they become: the scene, screen
 * and level they start with, the settings they read from the data folder, and the exit code of a
 * run that cannot open. Each test works in its own temporary folder, and runs that share it pass
 * saved state on to one another. Most checks need some ticks first, because the start scene has to
 * load the game scene and remote settings come late. The game's objects are then reached through
 * their `Instance` pointers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/GameRunSetup.h"
#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "combat/FightHandler.h"
#include "combat/LevelsHandler.h"
#include "combat/MonstersArea.h"
#include "content/ContentDir.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "services/AdManager.h"
#include "services/RemoteConfigManager.h"
#include "tests/engine/TempDir.h"
#include "units/Player.h"
#include "units/UnitInventory.h"

using testing_support::TempDir;

namespace {

// Names the data folder without creating it; tests that put a settings file there create it first.
app::SimOptions Options(const TempDir& dir) {
  app::SimOptions o;
  o.dataDir = (dir / "data");
  return o;
}

TEST(GameRunSetup, TheGameStartsOnTheScreenItWillBeShownOn) {
  TempDir dir;
  // Starts at a value that is no expected exit code, so the 0 below must have been written by the
  // call.
  int code = -1;
  auto runtime = app::OpenGameRun(Options(dir), code, {540, 960});
  ASSERT_NE(runtime, nullptr);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(runtime->GetScreen().Width(), 540);
  EXPECT_EQ(runtime->GetScreen().Height(), 960);
  // No tick has run yet, so the start scene has not handed over to "Game".
  EXPECT_EQ(runtime->GetWorld().ActiveSceneName(), "Start");
}

TEST(GameRunSetup, TheStagedFightsAreTheGameSceneWithTheirFightRunningAndNobodyDying) {
  struct Case {
    const char* scene;
    size_t enemies;  // the wave and its boss
    size_t monsters;
    float spread;  // the wave's grid reaches this far to the side: the floor holds it at that
                   // crowding (the game's own floor is 9 units to each side)
  };
  for (const Case& c :
       {Case{"FightBench", 61, 40, 5.6f}, Case{"FightBenchTenTimes", 601, 400, 19.2f}}) {
    SCOPED_TRACE(c.scene);
    TempDir dir;
    app::SimOptions o = Options(dir);
    o.scene = c.scene;
    int code = -1;
    auto runtime = app::OpenGameRun(o, code);
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(runtime->GetWorld().ActiveSceneName(), "Game");
    // One second of game time: long enough for the fight to be running, and for a death to show in
    // the counts below.
    for (int i = 0; i < 60; ++i) runtime->Tick(1.0 / 60);
    ASSERT_NE(FightHandler::Instance, nullptr);
    EXPECT_TRUE(FightHandler::Instance->Fighting());
    // The count includes the boss: 60 + 1 and 600 + 1.
    EXPECT_EQ(EnemiesHandler::Instance->Enemies.size(), c.enemies) << "all alive";
    EXPECT_EQ(MonstersArea::Instance->Monsters.size(), c.monsters);
    float widest = 0.f;
    for (const engine::Ref<Enemy>& e : EnemiesHandler::Instance->Enemies)
      widest = std::max(widest, std::abs(e.Get()->GetTransform().Position().x));
    // Four fifths of the spread is enough: 4.48 units for the small fight and 15.36 for the large
    // one. The second lies well beyond the 9 units of the game's own floor, so a crowd held to
    // that floor would fail.
    EXPECT_GT(widest, 0.8f * c.spread) << "the enemies stand on the floor made for them";
    const UnitInventory* stack = GameData::Instance->Player.Get()->UnitInventory();
    ASSERT_NE(stack, nullptr);
    EXPECT_GE(stack->Count(), Player::kStackCapacity) << "a full stack on the hero's back";
  }
}

TEST(GameRunSetup, TheStartLevelIsSavedAndItsEnvironmentLoadedOverARandomPhaseContent) {
  TempDir dir;
  app::SimOptions o = Options(dir);
  // A store from the random phase: level 20 in the desert.
  {
    // The inner scope closes this run before the next one opens on the same store.
    int code = -1;
    auto runtime = app::OpenGameRun(o, code);
    ASSERT_NE(runtime, nullptr);
    runtime->Prefs().SetInt("LevelNumber", 20);
    runtime->Prefs().SetInt("LevelEnvirNumber", 5);
    runtime->Prefs().Save();
  }
  struct Case {
    int level;
    EnvironmentType environment;
  };
  // The order matters: the last case gives no level and must find level 11 and its environment, as
  // saved by the case before it.
  for (const Case& c : {Case{3, EnvironmentType::Swamp}, Case{11, EnvironmentType::Volcano},
                        Case{0, EnvironmentType::Volcano}}) {
    o.level = c.level;
    int code = -1;
    auto runtime = app::OpenGameRun(o, code);
    ASSERT_NE(runtime, nullptr);
    // A few ticks let the start scene load the game scene, where the levels handler is.
    for (int i = 0; i < 3; ++i) runtime->Tick(1.0 / 60);
    ASSERT_NE(LevelsHandler::Instance, nullptr);
    EXPECT_EQ(LevelsHandler::Instance->EnvironmentType(), c.environment) << c.level;
    EXPECT_EQ(LevelsHandler::Instance->CurrentLevelNumber(), c.level ? c.level : 11)
        << "without the option the level saved by the run before is kept";
  }
}

// A script or scene that cannot be used gives 2, a data or content folder that cannot be used
// gives 1.
TEST(GameRunSetup, BadInputsFailWithTheirExitCodes) {
  TempDir dir;
  { std::ofstream(dir / "script.txt") << "5 wiggle\n"; }
  { std::ofstream(dir / "file") << "not a folder"; }
  // Stays empty and serves two cases: a script path that is not a file, and a content folder that
  // lacks its data.
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and are handed the temporary folder
    // instead.
    void (*change)(app::SimOptions&, const TempDir&);
    int code;
  };
  const Case cases[] = {
      {"unreadable script",
       [](app::SimOptions& o, const TempDir& d) { o.inputScript = d / "none.txt"; }, 2},
      {"bad script line",
       [](app::SimOptions& o, const TempDir& d) { o.inputScript = d / "script.txt"; }, 2},
      {"script that is a folder",
       [](app::SimOptions& o, const TempDir& d) { o.inputScript = d / "folder"; }, 2},
      {"script that never ends",
       [](app::SimOptions& o, const TempDir&) { o.inputScript = "/dev/zero"; }, 2},
      {"unknown scene", [](app::SimOptions& o, const TempDir&) { o.scene = "Nowhere"; }, 2},
      {"no data folder", [](app::SimOptions& o, const TempDir&) { o.dataDir.clear(); }, 1},
      {"data folder under a file",
       [](app::SimOptions& o, const TempDir& d) { o.dataDir = d / "file/data"; }, 1},
      {"missing content folder",
       [](app::SimOptions& o, const TempDir& d) { o.contentDir = d / "no-content"; }, 1},
      {"content folder without the data files",
       [](app::SimOptions& o, const TempDir& d) { o.contentDir = d / "folder"; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::SimOptions o = Options(dir);
    c.change(o, dir);
    // Starts at 0 here, the success code, so a failure that leaves it untouched is caught.
    int code = 0;
    EXPECT_EQ(app::OpenGameRun(o, code), nullptr);
    EXPECT_EQ(code, c.code);
    content::SetContentDir(MO_CONTENT_DIR);  // the option points every later loader there
  }
}

TEST(GameRunSetup, TheAdvertSettingsComeFromTheDataFolderAndABadOneIsWarnedAboutAndLeftOut) {
  TempDir dir;
  const app::SimOptions options = Options(dir);
  std::filesystem::create_directories(options.dataDir);
  // Uses `EXPECT_NE` and returns a telling text, because gtest's `ASSERT_` macros only work in
  // functions that return void.
  auto adUnitAfterStart = [&options] {
    int code = -1;
    auto runtime = app::OpenGameRun(options, code);
    EXPECT_NE(runtime, nullptr);
    if (!runtime) return std::string("no run");
    for (int i = 0; i < 3; ++i) runtime->Tick(1.0 / 60);  // the start scene loads the game
    EXPECT_NE(AdManager::Instance, nullptr);
    return AdManager::Instance ? AdManager::Instance->RewardAdID : std::string("no manager");
  };

  // The temporary stream closes at the end of the statement, so the text is on disk before the run
  // reads it.
  std::ofstream(options.dataDir + "/ads.json") << R"({"rewardedAdUnitAndroid":"00ff00ff00ff00ff"})";
  EXPECT_EQ(adUnitAfterStart(), "00ff00ff00ff00ff");

  std::ofstream(options.dataDir + "/ads.json") << R"({"rewardedAdUnitAndroid":"00FF00FF00FF00FF"})";
  // Capturing starts after the good run, so what is found below comes from the bad setting alone.
  engine::LogCapture log;
  EXPECT_EQ(adUnitAfterStart(), "") << "the game plays on without the broken setting";
  // Characters are counted from 1: in "00FF..." the first capital is the third.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           options.dataDir +
                               "/ads.json: key \"rewardedAdUnitAndroid\": character 3 is not a "
                               "lowercase hexadecimal digit; the advert settings are not used"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "00FF00FF00FF00FF")) << "never the value";

  // Settings that cannot be read or parsed at all are warned about the same way.
  const std::pair<std::string, std::string> unusable[] = {
      {R"({"sdkKey": 1e999})", "/ads.json: not valid JSON (a number too large to hold)"},
      {R"({"testDeviceIds":[1e400]})", "/ads.json: not valid JSON (a number too large to hold)"},
      {"", "/ads.json: is a folder, not a file"},
  };
  // Both numbers are beyond the largest double, about 1.8e308.
  for (const auto& [text, warning] : unusable) {
    SCOPED_TRACE(warning);
    const std::string path = options.dataDir + "/ads.json";
    // The file left by the pass before has to go, or a folder could not take its name.
    std::filesystem::remove_all(path);
    if (text.empty())
      std::filesystem::create_directory(path);
    else
      std::ofstream(path) << text;
    // A new capture for each pass: the first two expect the same warning, and a shared one would
    // let the first answer for the second.
    engine::LogCapture capture;
    EXPECT_EQ(adUnitAfterStart(), "");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 options.dataDir + warning + "; the advert settings are not used"));
  }
}

TEST(GameRunSetup, TheRemoteModelComesFromTheDataFolderTheRunOptionWinsAndABadFileIsLeftOut) {
  TempDir dir;
  app::SimOptions options = Options(dir);
  std::filesystem::create_directories(options.dataDir);
  // The model a run's capsules take once the remote answer has come (it comes late, as a real
  // service's does, and the manager is built with the game scene's managers).
  auto useCapsule = [&options] {
    int code = -1;
    auto runtime = app::OpenGameRun(options, code);
    EXPECT_NE(runtime, nullptr);
    if (!runtime) return std::string("no run");
    // One second of ticks covers both the scene load and the late answer.
    for (int i = 0; i < 60; ++i) runtime->Tick(1.0 / 60);
    const RemoteConfigManager* manager = RemoteConfigManager::Instance;
    if (!manager) return std::string("no manager");
    // Told apart from "capsule" because the manager already reports the capsule model before any
    // values arrive.
    if (!manager->RemoteConfigSaved()) return std::string("not applied");
    return std::string(manager->UseCapsule() ? "capsule" : "portal");
  };

  EXPECT_EQ(useCapsule(), "capsule") << "no settings: the default";
  std::ofstream(options.dataDir + "/remote.json") << R"({"Capsule": "Portal"})";
  EXPECT_EQ(useCapsule(), "portal");
  // The file still says "Portal", so only the option can bring the capsule back.
  options.remoteCapsule = "Capsule";
  EXPECT_EQ(useCapsule(), "capsule") << "the run option wins over the file";

  // Without this the option would go on winning and hide what the bad file does.
  options.remoteCapsule.clear();
  std::ofstream(options.dataDir + "/remote.json") << R"({"Capsule": true})";
  engine::LogCapture log;
  EXPECT_EQ(useCapsule(), "capsule") << "the game starts, as if the service had no value";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           options.dataDir +
                               "/remote.json: key \"Capsule\": must be a string, not boolean; "
                               "the remote settings from that file are not used"));
}

}  // namespace
