#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

/// Keeps the playground's enemy side peopled: it asks the wave handler for the first wave when
/// the scene starts and for a fresh one a few seconds after the last enemy has died, since the
/// playground has no level flow of its own to do it.
class PlaygroundWave : public engine::Component {
 public:
  /// The level the waves are made for.
  int Level = 1;
  /// Real seconds between a wave's end and the next wave.
  float RespawnDelay = 3.f;

  /// Makes the first wave.
  void OnStarted() override;
  /// Listens for the end of a wave.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;

 private:
  void Spawn();
  void OnAllEnemiesKilled();
  engine::Routine SpawnDelayed();
};
