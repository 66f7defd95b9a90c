#include "app/sim/SimRunner.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/Bot.h"
#include "app/common/GameRunSetup.h"
#include "app/monkey/InvariantChecker.h"
#include "app/monkey/Monkey.h"
#include "app/sim/GiantCounter.h"
#include "app/sim/LevelSampler.h"
#include "app/sim/MilestoneRecorder.h"
#include "app/sim/SimSummary.h"
#include "app/sim/SuitcaseCounter.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "units/Player.h"
#include "units/UnitInventory.h"

namespace app {

bot::Brain::Settings BotSettings(const SimOptions& options) {
  bot::Brain::Settings settings;
  // The claim button plays a video; a bot that knows no video will end does not wait for one.
  settings.claimWithVideo = options.ads == engine::AdViewer::Watch;
  return settings;
}

std::string BotLine(const bot::Brain& brain) {
  char line[160];
  std::snprintf(line, sizeof line, "bot: last goal %s, stuck %d times, longest stall %.1f s",
                bot::GoalName(brain.CurrentGoal()), brain.Recoveries(), brain.LongestStall());
  return line;
}

std::string MonkeyLine(const monkey::Monkey& monkey) {
  std::string line = "monkey: frames by stretch";
  for (int i = 0; i < 6; ++i) {
    line += std::string(" ") + monkey::StretchName(static_cast<monkey::Stretch>(i)) + " " +
            std::to_string(monkey.FramesIn()[i]);
  }
  return line + ", " + std::to_string(monkey.Pauses()) + " pauses";
}

namespace {

// One line per frame, its time in whole microseconds; false after a message when the file
// cannot be written.
bool WriteFrameTimes(const std::vector<std::chrono::steady_clock::duration>& times,
                     const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  bool ok = file != nullptr;
  for (size_t i = 0; ok && i < times.size(); ++i) {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(times[i]).count();
    ok = std::fprintf(file, "%lld\n", static_cast<long long>(us)) > 0;
  }
  if (file && std::fclose(file) != 0) ok = false;
  if (!ok)
    std::fprintf(stderr, "monster-outpost: cannot write the frame times to %s\n", path.c_str());
  return ok;
}

// A blow the hero cannot survive, even as a giant (which takes a tenth): it dies as in a
// fight, dropping its stack where it stands. A dead hero, or one carrying nothing, is left be.
void StrikeHeroDown() {
  const GameData* data = GameData::Instance;
  Player* hero = data ? data->Player.Get() : nullptr;
  if (!hero || !hero->IsAlive() || !hero->UnitInventory() || hero->UnitInventory()->IsEmpty())
    return;
  hero->TakeDamage(hero->CurrentHP * 10 + 10);
}

}  // namespace

int RunSim(const SimOptions& options) {
  int exitCode = 0;
  std::unique_ptr<engine::Runtime> runtime =
      OpenGameRun(options, exitCode, {options.screenWidth, options.screenHeight});
  if (!runtime) return exitCode;
  const MilestoneRecorder& milestones = *MilestoneRecorder::Of(*runtime);
  const SuitcaseCounter suitcases;
  const GiantCounter giant;
  std::optional<bot::Bot> player;
  if (options.bot) player.emplace(BotSettings(options));
  std::optional<monkey::Monkey> monkeyPlayer;
  if (options.monkeySeed) monkeyPlayer.emplace(*options.monkeySeed, BotSettings(options));
  // Nothing of the checking is made, nor run, unless asked for.
  std::optional<monkey::InvariantChecker> checker;
  if (options.checkInvariants) checker.emplace(*runtime);
  // The game's own time in `Tick`, past the warm-up: the clock is read only around the frame,
  // never by the game, so the run stays the same.
  std::chrono::steady_clock::duration tickTime{};
  int64_t measured = 0;
  const bool timeEach = !options.frameTimesPath.empty();
  std::vector<std::chrono::steady_clock::duration> frameTimes;
  if (timeEach) frameTimes.reserve(static_cast<size_t>(options.frames));
  std::optional<LevelSampler> sampler;
  if (!options.samplesPath.empty()) {
    sampler.emplace(options.samplesPath);
    if (!sampler->Ok()) return 2;
  }
  for (int64_t i = 0; i < options.frames; ++i) {
    if (player) player->Step(*runtime);
    if (monkeyPlayer) monkeyPlayer->Step(*runtime);
    const bool measure = options.frameCostWarmUp >= 0 && i >= options.frameCostWarmUp;
    const bool timed = measure || timeEach || sampler;
    const auto start =
        timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    runtime->Tick(options.dt);
    const auto cost =
        timed ? std::chrono::steady_clock::now() - start : std::chrono::steady_clock::duration{};
    if (timeEach) frameTimes.push_back(cost);
    if (measure) {
      tickTime += cost;
      ++measured;
    }
    if (sampler) sampler->AfterFrame(*runtime, i + 1, cost);
    // The app goes to the background and straight back, which saves what is pending.
    if (options.pauseEvery > 0 && (i + 1) % options.pauseEvery == 0) {
      runtime->AppPause(true);
      runtime->AppPause(false);
    }
    if (options.heroDiesEvery > 0 && (i + 1) % options.heroDiesEvery == 0) StrikeHeroDown();
    if (checker) {
      if (const std::optional<monkey::Finding> finding = checker->Check()) {
        std::fprintf(stderr, "monster-outpost: %s\n", finding->Message().c_str());
        if (monkeyPlayer)
          std::fprintf(stderr, "monster-outpost: the monkey was in a stretch of %s\n",
                       monkey::StretchName(monkeyPlayer->Current()));
        return kInvariantBroken;
      }
    }
  }
  if (sampler) sampler->Finish(*runtime, options.frames);
  runtime->AppQuit();
  if (timeEach && !WriteFrameTimes(frameTimes, options.frameTimesPath)) return 1;

  // The state hash is the report's alone: a run without one prints only the summary line.
  SimSummary summary = TakeSummary(*runtime, milestones.Reached(), !options.reportPath.empty());
  summary.suitcases = suitcases.Counts();
  summary.giantActivations = giant.Activations();
  std::printf("%s\n", summary.Line().c_str());
  if (player) std::printf("%s\n", BotLine(player->GetBrain()).c_str());
  if (monkeyPlayer) std::printf("%s\n", MonkeyLine(*monkeyPlayer).c_str());
  if (checker) {
    const monkey::HighWater& most = checker->Highest();
    std::printf(
        "invariants: held after each of %lld frames; at most %d scene objects, %d waiting in a "
        "pool, %d routines, %d tweens, %d items in the stack\n",
        static_cast<long long>(options.frames), most.sceneObjects, most.waitingInPool,
        most.routines, most.tweens, most.stackItems);
  }
  if (options.frameCostWarmUp >= 0) {
    const double ms = std::chrono::duration<double, std::milli>(tickTime).count();
    std::printf("frame cost: mean %.4f ms over %lld frames after %lld\n",
                measured > 0 ? ms / double(measured) : 0.0, static_cast<long long>(measured),
                static_cast<long long>(options.frameCostWarmUp));
  }
  if (!options.reportPath.empty() && !WriteReport(summary, options.reportPath)) return 1;
  return 0;
}

}  // namespace app
