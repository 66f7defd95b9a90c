#pragma once
#include <string>

#include "app/bot/Brain.h"
#include "app/common/SimOptions.h"

namespace monkey {
class Monkey;
}

namespace app {

/// How the bot plays a run of `options`: it claims the win reward through a video only when
/// videos are watched to the end.
bot::Brain::Settings BotSettings(const SimOptions& options);

/// The line a bot run prints after the summary: its last goal, how often it was stuck and its
/// longest stall.
std::string BotLine(const bot::Brain& brain);

/// The exit code of a run that found an invariant broken.
constexpr int kInvariantBroken = 4;

/// The line a monkey run prints after the summary: its frames in each kind of stretch and its
/// pauses.
std::string MonkeyLine(const monkey::Monkey& monkey);

/// Runs the game headless for `options.frames` fixed frames and prints a one-line summary.
/// Returns the process exit code.
int RunSim(const SimOptions& options);

}  // namespace app
