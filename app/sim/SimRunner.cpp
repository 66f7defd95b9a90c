#include "app/sim/SimRunner.h"

#include <cstdio>

namespace app {

int RunSim(const SimOptions& options) {
  std::printf("monster-outpost: ran 0 of %lld frames (the game scene is not built yet)\n",
              static_cast<long long>(options.frames));
  return 0;
}

}  // namespace app
