/*
 * Keeps waves coming through an event loop: while enabled it hears AllEnemiesKilled, waits
 * RespawnDelay in real time, then spawns again. When no EnemiesHandler instance exists, a spawn
 * request is simply dropped.
 */
#include "content/PlaygroundWave.h"

#include "combat/EnemiesHandler.h"

void PlaygroundWave::OnStarted() {
  Spawn();
}

void PlaygroundWave::OnEnabled() {
  EnemiesHandler::AllEnemiesKilled.Subscribe<&PlaygroundWave::OnAllEnemiesKilled>(this);
}

void PlaygroundWave::OnDisabled() {
  EnemiesHandler::AllEnemiesKilled.Unsubscribe<&PlaygroundWave::OnAllEnemiesKilled>(this);
}

void PlaygroundWave::Spawn() {
  if (EnemiesHandler* wave = EnemiesHandler::Instance) {
    wave->SpawnEnemies(Level, EnvironmentType::Forest);
  }
}

void PlaygroundWave::OnAllEnemiesKilled() {
  StartRoutine(SpawnDelayed());
}

engine::Routine PlaygroundWave::SpawnDelayed() {
  co_await engine::WaitRealSeconds{RespawnDelay};
  Spawn();
}
