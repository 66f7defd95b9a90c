#include "app/sim/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "app/sim/SimRunner.h"

namespace app {

int RunFromCommandLine(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseSimOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "monster-outpost: %s\n%s", error.c_str(), SimUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(SimUsage(), stdout);
    return 0;
  }
  // The window front end is not built yet: every run is headless for now.
  return RunSim(*options);
}

}  // namespace app
