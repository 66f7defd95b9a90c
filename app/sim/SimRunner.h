#pragma once
#include "app/common/SimOptions.h"

namespace app {

/// Runs the game headless for `options.frames` fixed frames and prints a one-line summary.
/// Returns the process exit code.
int RunSim(const SimOptions& options);

}  // namespace app
