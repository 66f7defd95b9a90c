#include "combat/FightHandler.h"

#include "combat/EnemiesHandler.h"
#include "combat/Monster.h"
#include "combat/MonstersArea.h"
#include "services/Analytics.h"

FightHandler* FightHandler::Instance = nullptr;
engine::Event<> FightHandler::FightStarted;
std::function<void()> FightHandler::ShowWinScreen;
std::function<void(bool)> FightHandler::StartButtonShown;

void FightHandler::OnCreated() {
  ClaimInstance(Instance);
}

void FightHandler::OnDestroyed() {
  ReleaseInstance(Instance);
}

void FightHandler::OnEnabled() {
  EnemiesHandler::AllEnemiesKilled.Subscribe<&FightHandler::WinFight>(this);
  MonstersArea::AllMonstersKilled.Subscribe<&FightHandler::FinishFight>(this);
}

void FightHandler::OnDisabled() {
  EnemiesHandler::AllEnemiesKilled.Unsubscribe<&FightHandler::WinFight>(this);
  MonstersArea::AllMonstersKilled.Unsubscribe<&FightHandler::FinishFight>(this);
}

void FightHandler::StartFight() {
  MonstersArea* area = MonstersArea::Instance;
  if (!area || area->Monsters.empty()) return;
  // Without a living enemy no enemy death would ever end the fight: the flag would stay up and
  // the capsules paused until the next level.
  if (!HasEnemies()) return;
  for (const engine::Ref<Monster>& monster : area->Monsters) {
    if (Monster* m = monster.Get()) m->Fighting = true;
  }
  // Listeners run before the flag is up: the area restarts its point count, the capsules stop.
  FightStarted.Raise();
  _fighting = true;
  if (StartButtonShown) StartButtonShown(false);
  if (Analytics::Instance) Analytics::Instance->SendEventOnLevel("Fight started");
}

bool FightHandler::HasEnemies() {
  const EnemiesHandler* wave = EnemiesHandler::Instance;
  return wave && wave->NextEnemy() != nullptr;
}

void FightHandler::WinFight() {
  _fighting = false;
  // One win screen per win, even if the wave were to report its end twice.
  StopRoutine(_winScreenRoutine);
  _winScreenRoutine = StartRoutine(ShowWinScreenDelayed(kWinScreenDelay));
}

void FightHandler::FinishFight() {
  _fighting = false;
}

void FightHandler::LoseFight() {
  _fighting = false;
}

engine::Routine FightHandler::ShowWinScreenDelayed(float seconds) {
  // Real time: the win screen comes on time even while the game runs slowed down.
  co_await engine::WaitRealSeconds{seconds};
  _winScreenRoutine = {};
  if (ShowWinScreen) ShowWinScreen();
}
