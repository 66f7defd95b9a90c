#include "app/common/GameRunSetup.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "app/sim/MilestoneRecorder.h"
#include "content/ContentDir.h"
#include "content/FightStage.h"
#include "content/GameContent.h"
#include "engine/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsValues.h"
#ifndef __EMSCRIPTEN__
#include "engine/prefs/SqlitePrefsStore.h"
#endif
#include "engine/services/AdMediationSettings.h"
#include "engine/services/local/LocalRemoteSettings.h"
#include "engine/services/local/LocalServices.h"

namespace app {

std::unique_ptr<engine::Runtime> OpenGameRun(const SimOptions& options, int& exitCode,
                                             glm::ivec2 screenSize, RunPlatform platform) {
  // An empty name would resolve to the working folder or, through a default, to the player's
  // own saves; the options parser refuses it, and so does a caller that fills the options itself.
  if (options.dataDir.empty()) {
    std::fprintf(stderr, "monster-outpost: no data folder given\n");
    exitCode = 1;
    return nullptr;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "monster-outpost: cannot create the data folder %s: %s\n",
                 options.dataDir.c_str(), ec.message().c_str());
    exitCode = 1;
    return nullptr;
  }
  if (!options.contentDir.empty()) content::SetContentDir(options.contentDir);
  // Debug lines (one per pickup check, for instance) are for developers; players and scripted
  // runs see information, warnings and errors.
  engine::Log::SetMinimumLevel(options.developer ? engine::LogLevel::Debug
                                                 : engine::LogLevel::Info);

  engine::InputScript script;
  if (!options.inputScript.empty()) {
    std::string error;
    if (!engine::InputScript::Load(options.inputScript, script, error)) {
      std::fprintf(stderr, "monster-outpost: %s\n", error.c_str());
      exitCode = 2;
      return nullptr;
    }
  }

  // A broken advert setting is the deployment's mistake, not the player's: the game says which
  // file or variable, key and problem (never the value) and plays on without advert settings,
  // which the local network does not need.
  engine::AdMediationSettings adSettings;
  {
    std::string error;
    if (!engine::LoadAdMediationSettings(options.dataDir, &engine::ProcessEnvironment, adSettings,
                                         error)) {
      engine::Log::Warning(error + "; the advert settings are not used");
      adSettings = {};
    }
  }

  // The remote settings are the service's to give; a broken local file is reported and the run
  // goes on as if the service had none (the capsule model).
  std::string remoteError;
  engine::LocalRemoteSettings remote =
      engine::LoadLocalRemoteSettings(options.dataDir, &engine::ProcessEnvironment, remoteError);
  if (!remoteError.empty())
    engine::Log::Warning(remoteError + "; the remote settings from that file are not used");
  if (!options.remoteCapsule.empty()) remote.values["Capsule"] = options.remoteCapsule;

  engine::RuntimeOptions ro;
  ro.seed = options.seed;
  ro.developer = options.developer;
  if (platform.prefs) {
    ro.prefs = std::move(platform.prefs);
  } else {
#ifdef __EMSCRIPTEN__
    ro.prefs = std::make_unique<engine::MemoryPrefsStore>();  // the browser has no SQLite
#else
    ro.prefs = engine::OpenPrefsStore(options.dataDir);
#endif
  }
  engine::LocalAdOptions ads;
  ads.viewer = options.ads;
  if (platform.analyticsLines) {
    ro.services = engine::MakeLocalServices(
        std::make_shared<engine::JsonLinesFile>("analytics", std::move(platform.analyticsLines)),
        ads, std::move(remote));
  } else {
    ro.services = engine::MakeLocalServices(options.dataDir, ads, std::move(remote));
  }
  if (platform.haptics) ro.services.haptics = std::move(platform.haptics);
  if (platform.audio) ro.services.audio = std::move(platform.audio);
  ro.services.adSettings = std::move(adSettings);
  auto runtime = std::make_unique<engine::Runtime>(std::move(ro));
  if (!options.inputScript.empty()) runtime->GetInput().SetScript(std::move(script));
  if (screenSize.x > 0 && screenSize.y > 0)
    runtime->GetScreen().SetSize(screenSize.x, screenSize.y);

  // The level is the player's progress, so it is saved as a won fight saves it; its content is
  // then chosen afresh, as after a won fight.
  if (options.level > 0) {
    engine::PrefsStore& prefs = runtime->Prefs();
    prefs.SetInt("LevelNumber", options.level);
    prefs.SetInt("LevelEnvirNumber", 0);
    prefs.Save();
  }

  std::string error;
  if (!content::RegisterGameContent(*runtime, error)) {
    std::fprintf(stderr, "monster-outpost: %s\n", error.c_str());
    exitCode = 1;
    return nullptr;
  }
  // The benchmarks' fights are the game scene with a fight staged in it, not a scene of its own, so
  // that every front end can measure the very frame the fight benchmark measures.
  if (const content::FightSize* fight = content::StagedFightNamed(options.scene)) {
    if (!content::StageFight(*runtime, *fight, error)) {
      std::fprintf(stderr, "monster-outpost: %s: %s\n", options.scene.c_str(), error.c_str());
      exitCode = 1;
      return nullptr;
    }
  } else if (!runtime->GetWorld().LoadScene(options.scene)) {
    exitCode = 2;
    return nullptr;
  }
  // Every front end reports what the run reached, so the recorder stands in front of the
  // service here, where the tests of this set-up see it too: a run of theirs is the player's.
  MilestoneRecorder::Install(*runtime);
  exitCode = 0;
  return runtime;
}

}  // namespace app
