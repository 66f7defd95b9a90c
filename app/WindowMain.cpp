#include "app/common/SimOptions.h"
#include "app/desktop/DesktopRunner.h"
#include "app/sim/SimRunner.h"

// The desktop window, which `monster-outpost` starts for every run without --sim (a headless run
// given here runs too, with the window's libraries loaded for nothing).
int main(int argc, char** argv) {
  int exitCode = 0;
  const auto options = app::ReadCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  return options->sim ? app::RunSim(*options) : app::RunDesktop(*options);
}
