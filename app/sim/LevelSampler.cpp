/*
 * Turns frame timings into JSON lines that show how a run grows. `AfterFrame` adds up cost and
 * frame count until the level number changes, then `Write` emits a line and clears both, so each
 * mean covers only the frames since the line before. `Finish` sends the remainder through the same
 * `Write`, whether or not the level changed. Both entry points do nothing when the file did not
 * open.
 */
#include "app/sim/LevelSampler.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "combat/LevelsHandler.h"
#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "units/Player.h"
#include "units/UnitInventory.h"

namespace app {
namespace {

// Resident memory in bytes, the second field of /proc/self/statm (pages); 0 where it is missing.
long long ResidentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  long long size = 0, resident = 0;
  const int read = std::fscanf(statm, "%lld %lld", &size, &resident);
  std::fclose(statm);
  // Both fields must parse for a result; 500 resident pages of 4096 bytes give 2048000.
  return read == 2 ? resident * static_cast<long long>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

LevelSampler::LevelSampler(const std::string& path) {
  _file = std::fopen(path.c_str(), "w");
  if (!_file)
    std::fprintf(stderr, "monster-outpost: cannot write the samples to %s\n", path.c_str());
}

LevelSampler::~LevelSampler() {
  if (_file) std::fclose(_file);
}

void LevelSampler::AfterFrame(engine::Runtime& runtime, int64_t frame,
                              std::chrono::steady_clock::duration cost) {
  if (!_file) return;
  // Added before the level test, so the frame that changes the level counts toward the line it
  // triggers.
  _cost += cost;
  ++_frames;
  // Without a levels handler the level reads 0, which still differs from the initial -1, so the
  // first frame writes its line.
  const int level = LevelsHandler::Instance ? LevelsHandler::Instance->CurrentLevelNumber() : 0;
  if (level != _level) {
    _level = level;
    Write(runtime, frame, false);
  }
}

void LevelSampler::Finish(engine::Runtime& runtime, int64_t frame) {
  if (_file) Write(runtime, frame, true);
}

void LevelSampler::Write(engine::Runtime& runtime, int64_t frame, bool end) {
  nlohmann::ordered_json line;
  line["level"] = _level;
  line["frame"] = frame;
  line["objects"] = runtime.GetWorld().ObjectCount();
  // The pile on the hero's back is one scene object per item carried, so it grows with the
  // player's wealth; it is given apart from the rest.
  int carried = 0;
  if (GameData::Instance) {
    if (const Player* hero = GameData::Instance->Player.Get(); hero && hero->UnitInventory())
      carried = hero->UnitInventory()->Count();
  }
  line["stack"] = carried;
  nlohmann::ordered_json pools = nlohmann::ordered_json::object();
  if (ObjectPoolsHandler* h = ObjectPoolsHandler::Instance) {
    pools["money"] = h->MoneyPool().AvailableCount();
    pools["badgeDNA"] = h->BadgeDNAPool().AvailableCount();
    pools["badgeDNAModel"] = h->BadgeDNAModelPool().AvailableCount();
    pools["moneyModel"] = h->MoneyModelsPool().AvailableCount();
    pools["confetti"] = h->FxConfettiPool().AvailableCount();
    pools["hit"] = h->FxHitPool().AvailableCount();
    pools["stepHit"] = h->FxStepHitPool().AvailableCount();
    pools["cannonExplosion"] = h->CannonExplosionPool().AvailableCount();
  }
  line["pools"] = pools;
  line["rssBytes"] = ResidentBytes();
  line["frames"] = _frames;
  // A closing line right after a level line covers no frames; the test then gives 0 instead of
  // dividing by zero.
  line["meanFrameMs"] =
      _frames > 0 ? std::chrono::duration<double, std::milli>(_cost).count() / double(_frames)
                  : 0.0;
  if (end) line["end"] = true;
  std::fprintf(_file, "%s\n", line.dump().c_str());
  // Flushed line by line, so a run that stops early still leaves its earlier samples in the file.
  std::fflush(_file);
  _cost = {};
  _frames = 0;
}

}  // namespace app
