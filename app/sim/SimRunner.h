#pragma once
#include <string>

#include "app/bot/Brain.h"
#include "app/common/SimOptions.h"

namespace app {

/// How the bot plays a run of `options`: it claims the win reward through a video only when
/// videos are watched to the end.
bot::Brain::Settings BotSettings(const SimOptions& options);

/// The line a bot run prints after the summary: its last goal, how often it was stuck and its
/// longest stall.
std::string BotLine(const bot::Brain& brain);

/// Runs the game headless for `options.frames` fixed frames and prints a one-line summary.
/// Returns the process exit code.
int RunSim(const SimOptions& options);

}  // namespace app
