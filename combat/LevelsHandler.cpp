#include "combat/LevelsHandler.h"

#include <climits>

#include "engine/Runtime.h"

LevelsHandler* LevelsHandler::Instance = nullptr;
engine::Event<> LevelsHandler::LevelNumberChanged;

namespace {
constexpr const char* kLevelNumberKey = "LevelNumber";
constexpr const char* kLevelEnvirNumberKey = "LevelEnvirNumber";
}  // namespace

void LevelsHandler::OnCreated() {
  if (!ClaimInstance(Instance)) return;
  // Levels count from 1; a damaged store must not hand listeners level 0, so the number is
  // corrected before anyone hears of it.
  const int stored = engine::Prefs().GetInt(kLevelNumberKey, 1);
  _currentLevelNumber = stored < 1 ? 1 : stored;
  LevelNumberChanged.Raise();
}

void LevelsHandler::OnDestroyed() {
  ReleaseInstance(Instance);
}

void LevelsHandler::AddLevelNumber() {
  if (_currentLevelNumber < INT_MAX) ++_currentLevelNumber;
  engine::PrefsStore& prefs = engine::Prefs();
  prefs.SetInt(kLevelNumberKey, _currentLevelNumber);
  prefs.Save();
  LevelNumberChanged.Raise();
  prefs.SetInt(kLevelEnvirNumberKey, 0);
  prefs.Save();
}

int LevelsHandler::LevelNumFirstCycle(int level) {
  if (level < 1 || level > 2 * LevelsCount) return 0;
  return (level + 1) / 2;
}

void LevelsHandler::UpdateEnvironmentType(int n) {
  switch (n) {
    case 2:
      _environmentType = ::EnvironmentType::Swamp;
      break;
    case 3:
      _environmentType = ::EnvironmentType::Cemetery;
      break;
    case 4:
      _environmentType = ::EnvironmentType::Snow;
      break;
    case 5:
      _environmentType = ::EnvironmentType::Desert;
      break;
    case 6:
      _environmentType = ::EnvironmentType::Volcano;
      break;
    default:
      _environmentType = ::EnvironmentType::Forest;
      break;
  }
}
