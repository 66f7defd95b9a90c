#include "app/sim/SimRunner.h"

#include <cstdio>

#include "app/common/GameRunSetup.h"
#include "app/sim/SimSummary.h"
#include "engine/Runtime.h"

namespace app {

int RunSim(const SimOptions& options) {
  int exitCode = 0;
  std::unique_ptr<engine::Runtime> runtime = OpenGameRun(options, exitCode);
  if (!runtime) return exitCode;
  for (int64_t i = 0; i < options.frames; ++i) runtime->Tick(options.dt);
  runtime->AppQuit();

  const SimSummary summary = TakeSummary(*runtime);
  std::printf("%s\n", summary.Line().c_str());
  if (!options.reportPath.empty() && !WriteReport(summary, options.reportPath)) return 1;
  return 0;
}

}  // namespace app
