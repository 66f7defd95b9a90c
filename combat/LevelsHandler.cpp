/*
 * Keeps the saved level number and builds the level that belongs to it. `OnCreated` loads the
 * number and `OnStarted` sets up the first level; later levels need `AddLevelNumber` before
 * `HandleLevelLifecycle`, which reads the number but does not raise it. Setup runs from content
 * choice through environment, music and content to the wave, and each step uses what the earlier
 * ones left behind. `CurrentLevel::Number` mirrors the number and is updated before listeners are
 * told.
 */
#include "combat/LevelsHandler.h"

#include <algorithm>
#include <climits>
#include <string>

#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "modes/CameraMover.h"
#include "services/Analytics.h"
#include "services/CurrentLevel.h"
#include "services/SoundHandler.h"

LevelsHandler* LevelsHandler::Instance = nullptr;
engine::Event<> LevelsHandler::LevelNumberChanged;
engine::Event<> LevelsHandler::StartedNewLevel;

namespace {
constexpr const char* kLevelNumberKey = "LevelNumber";
constexpr const char* kLevelEnvirNumberKey = "LevelEnvirNumber";
// A drawn content already played this run is drawn again at most this many times; the next one
// is taken as it is, so the choice always ends.
constexpr int kMaxRedraws = 249;
constexpr float kBossCheckDelay = 0.2f;

engine::SceneObject* HeroObject() {
  return GameData::Instance ? GameData::Instance->PlayerObject.Get() : nullptr;
}
}  // namespace

void LevelsHandler::OnCreated() {
  // A second handler leaves here, before it can touch the shared number or raise the event.
  if (!ClaimInstance(Instance)) return;
  // Levels count from 1; a damaged store must not hand listeners level 0, so the number is
  // corrected before anyone hears of it.
  const int stored = engine::Prefs().GetInt(kLevelNumberKey, 1);
  _currentLevelNumber = stored < 1 ? 1 : stored;
  CurrentLevel::Number = _currentLevelNumber;
  LevelNumberChanged.Raise();
}

void LevelsHandler::OnStarted() {
  HandleLevelLifecycle();
}

void LevelsHandler::OnDestroyed() {
  // Only the handler that held `Instance` resets the number, so a rejected duplicate does not
  // disturb it.
  if (ReleaseInstance(Instance)) CurrentLevel::Number = 1;
}

void LevelsHandler::AddLevelNumber() {
  if (_currentLevelNumber < INT_MAX) ++_currentLevelNumber;
  CurrentLevel::Number = _currentLevelNumber;
  engine::PrefsStore& prefs = engine::Prefs();
  prefs.SetInt(kLevelNumberKey, _currentLevelNumber);
  prefs.Save();
  LevelNumberChanged.Raise();
  // A stored content from 1 to 6 takes precedence in `ChooseLevelContent`, so without this reset
  // the next level would repeat the old one.
  prefs.SetInt(kLevelEnvirNumberKey, 0);
  prefs.Save();
}

int LevelsHandler::LevelNumFirstCycle(int level) {
  // Levels 1 and 2 give 1, level 3 gives (3 + 1) / 2 = 2, level 12 gives 6, and level 13 returns
  // 0.
  if (level < 1 || level > 2 * LevelsCount) return 0;
  return (level + 1) / 2;
}

void LevelsHandler::UpdateEnvironmentType(int n) {
  // Contents count from 1 but the enum from 0: content 4 becomes `Snow`, whose value 3 is what
  // `PlayMusic` receives.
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

int LevelsHandler::ChooseLevelContent() {
  engine::PrefsStore& prefs = engine::Prefs();
  // A level of the random phase keeps its content when the application restarts during it.
  const int stored = prefs.GetInt(kLevelEnvirNumberKey, 0);
  if (stored >= 1 && stored <= LevelsCount) return stored;
  if (_currentLevelNumber <= 2 * LevelsCount) return LevelNumFirstCycle(_currentLevelNumber);

  if (LevelsPlayed.size() >= static_cast<size_t>(LevelsCount)) LevelsPlayed.clear();
  engine::Random& random = engine::GameRandom();
  auto draw = [&] {
    int n = random.Range(1, LevelsCount);
    while (n == LastLevelNumber) n = random.Range(1, LevelsCount);
    return n;
  };
  int n = draw();
  bool played = std::find(LevelsPlayed.begin(), LevelsPlayed.end(), n) != LevelsPlayed.end();
  // With 2 and 5 played and 5 the last one, `draw` itself skips 5, a 2 is drawn again here and a 4
  // is taken.
  for (int redraws = 0; played && redraws < kMaxRedraws; ++redraws) {
    n = draw();
    played = std::find(LevelsPlayed.begin(), LevelsPlayed.end(), n) != LevelsPlayed.end();
  }
  // Numbers are listed once, so the list reaches six entries only when every content has been
  // played, and the next choice then clears it.
  if (!played) LevelsPlayed.push_back(n);
  prefs.SetInt(kLevelEnvirNumberKey, n);
  prefs.Save();
  return n;
}

void LevelsHandler::HandleLevelLifecycle() {
  engine::SceneObject* hero = HeroObject();
  if (hero) hero->SetActive(false);

  // Level contents are built from code, so nothing else is held that would need releasing.
  if (engine::SceneObject* old = CurrentLevel.Get()) GetWorld().Destroy(*old);
  CurrentLevel = engine::ObjectRef();

  const int n = ChooseLevelContent();
  // Updated only after the choice, because the draw compares against the content played before.
  LastLevelNumber = n;
  UpdateEnvironmentType(n);
  if (SoundHandler* sound = SoundHandler::Instance)
    sound->PlayMusic(static_cast<int>(_environmentType));

  const std::string name = "Levels/Level_" + std::to_string(n);
  if (const engine::Template* level = engine::Runtime::Current().GetResources().Load(name)) {
    engine::SceneObject& content =
        GetWorld().Instantiate(*level, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    CurrentLevel = &content;
    // Activation must precede `SpawnEnemies` below: it is what makes a `Level` hand its spawn
    // points to the wave.
    content.SetActive(true);
  } else {
    // A failed load does not stop the setup; `CurrentLevel` stays empty and the hero still comes
    // back.
    engine::Log::Error(
        "[LevelHandler]: Level component of the current level prefab could not be found");
  }

  if (hero) hero->SetActive(true);
  if (EnemiesHandler* wave = EnemiesHandler::Instance)
    wave->SpawnEnemies(_currentLevelNumber, _environmentType);
  StartRoutine(CheckBossDelayed());
  if (Analytics::Instance) Analytics::Instance->SendEventOnLevel("Level started");
}

engine::Routine LevelsHandler::CheckBossDelayed() {
  co_await engine::WaitRealSeconds{kBossCheckDelay};
  CheckBossOnLevel();
}

void LevelsHandler::CheckBossOnLevel() {
  EnemiesHandler* wave = EnemiesHandler::Instance;
  if (!wave || !wave->HasActiveBoss()) return;
  Enemy* boss = wave->BossEnemy.Get();
  CameraMover* mover = GameData::Instance ? GameData::Instance->CameraMover.Get() : nullptr;
  if (!boss || !mover) return;
  // The callback runs after this method may have returned, so it holds a `Ref` and checks it
  // instead of keeping a raw pointer to the mover.
  engine::Ref<CameraMover> moverRef(mover);
  mover->MoveToTarget(
      boss->GetTransform(),
      [moverRef] {
        if (CameraMover* m = moverRef.Get()) m->FocusOnPlayer();
      },
      true);
}
