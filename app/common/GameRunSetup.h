#pragma once
#include <memory>

#include "app/sim/SimOptions.h"

namespace engine {
class Runtime;
}

namespace app {

/// Sets up a run of the game as every front end starts it: the data folder, the save store and
/// the local services in it, the content folder, the input script, the game's content and the
/// first scene. On failure prints why (to stderr) and returns null with the process exit code in
/// `exitCode` (1 for a folder or content problem, 2 for a bad input script or scene name).
std::unique_ptr<engine::Runtime> OpenGameRun(const SimOptions& options, int& exitCode);

}  // namespace app
