#include <cstdio>
#include <string>
#include <vector>

#include "app/common/SimOptions.h"
#include "app/desktop/DesktopRunner.h"
#include "app/sim/SimRunner.h"

// The desktop window, which `monster-outpost` starts for every run without --sim (a headless run
// given here runs too, with the window's libraries loaded for nothing).
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = app::ParseSimOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "monster-outpost: %s\n%s", error.c_str(), app::SimUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(app::SimUsage(), stdout);
    return 0;
  }
  return options->sim ? app::RunSim(*options) : app::RunDesktop(*options);
}
