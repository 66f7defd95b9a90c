#include "app/sim/SimSummary.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "combat/LevelsHandler.h"
#include "core/GameData.h"
#include "engine/Runtime.h"

namespace app {

std::string SimSummary::Line() const {
  return "monster-outpost: " + std::to_string(frame) + " frames, scene " + scene + ", level " +
         std::to_string(level) + ", money " + std::to_string(money) + ", DNA badges " +
         std::to_string(badgeDNA) + ", seed " + std::to_string(seed);
}

std::string SimSummary::Json() const {
  nlohmann::ordered_json j;
  j["frame"] = frame;
  j["seed"] = seed;
  j["scene"] = scene;
  j["level"] = level;
  j["money"] = money;
  j["badgeDNA"] = badgeDNA;
  return j.dump(2) + "\n";
}

SimSummary TakeSummary(engine::Runtime& runtime) {
  SimSummary s;
  s.frame = runtime.GetClock().FrameCount();
  s.seed = runtime.GetRandom().Seed();
  s.scene = runtime.GetWorld().ActiveSceneName();
  if (LevelsHandler::Instance) s.level = LevelsHandler::Instance->CurrentLevelNumber();
  if (GameData::Instance && GameData::Instance->Money()) {
    s.money = GameData::Instance->Money()->Count();
    s.badgeDNA = GameData::Instance->BadgeDNA()->Count();
  }
  return s;
}

bool WriteReport(const SimSummary& summary, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << summary.Json();
  if (!out) {
    std::fprintf(stderr, "monster-outpost: cannot write the report %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace app
