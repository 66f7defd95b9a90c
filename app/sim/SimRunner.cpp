#include "app/sim/SimRunner.h"

#include <cstdio>
#include <filesystem>

#include "app/sim/SimSummary.h"
#include "content/ContentDir.h"
#include "content/GameContent.h"
#include "engine/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/services/local/LocalServices.h"

namespace app {

int RunSim(const SimOptions& options) {
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "monster-outpost: cannot create the data folder %s: %s\n",
                 options.dataDir.c_str(), ec.message().c_str());
    return 1;
  }
  if (!options.contentDir.empty()) content::SetContentDir(options.contentDir);

  engine::InputScript script;
  if (!options.inputScript.empty()) {
    std::string error;
    if (!engine::InputScript::Load(options.inputScript, script, error)) {
      std::fprintf(stderr, "monster-outpost: %s\n", error.c_str());
      return 2;
    }
  }

  engine::RuntimeOptions ro;
  ro.seed = options.seed;
  ro.developer = options.developer;
  ro.prefs = engine::OpenPrefsStore(options.dataDir);
  ro.services = engine::MakeLocalServices(options.dataDir);
  engine::Runtime runtime(std::move(ro));
  if (!options.inputScript.empty()) runtime.GetInput().SetScript(std::move(script));

  std::string error;
  if (!content::RegisterGameContent(runtime, error)) {
    std::fprintf(stderr, "monster-outpost: %s\n", error.c_str());
    return 1;
  }
  if (!runtime.GetWorld().LoadScene(options.scene)) return 2;
  for (int64_t i = 0; i < options.frames; ++i) runtime.Tick(options.dt);
  runtime.AppQuit();

  const SimSummary summary = TakeSummary(runtime);
  std::printf("%s\n", summary.Line().c_str());
  if (!options.reportPath.empty() && !WriteReport(summary, options.reportPath)) return 1;
  return 0;
}

}  // namespace app
