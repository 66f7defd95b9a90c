#include "app/sim/CommandLine.h"

#include <cstdio>

namespace app {

int RunFromCommandLine(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::puts("monster-outpost: nothing to run yet");
  return 0;
}

}  // namespace app
