#pragma once
#include <vector>

#include "combat/EnvironmentType.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// The player's level number and the environment of the current level, with the two saved keys
/// of level progress ("LevelNumber", "LevelEnvirNumber"). Reached through `Instance`. The lower
/// folders read the number from `CurrentLevel`, which this handler keeps current.
class LevelsHandler : public engine::Component {
 public:
  /// The single handler; set in `OnCreated`, cleared when it is destroyed.
  static LevelsHandler* Instance;
  /// Raised when the level number is loaded and each time it is raised.
  static engine::Event<> LevelNumberChanged;
  /// Raised by the win screen when it closes and the next level has been set up.
  static engine::Event<> StartedNewLevel;
  /// Number of level contents, the resources "Levels/Level_1" to "Levels/Level_6".
  static constexpr int LevelsCount = 6;

  /// The loaded content of the current level, if any.
  engine::ObjectRef CurrentLevel;
  /// Content number loaded last; 0 after the application starts.
  int LastLevelNumber = 0;
  /// Content numbers drawn recently once the first cycle is over (memory only).
  std::vector<int> LevelsPlayed;

  /// The player's level, from 1, without upper bound.
  int CurrentLevelNumber() const { return _currentLevelNumber; }
  /// The environment of the current level.
  ::EnvironmentType EnvironmentType() const { return _environmentType; }

  /// Advances to the next level: saves the raised number (`CurrentLevel` follows), raises
  /// `LevelNumberChanged` and clears
  /// "LevelEnvirNumber" so the next level draws its content afresh.
  void AddLevelNumber();
  /// The content number of `level` in the first cycle (levels 1-12 take contents 1-6 two levels
  /// each); 0 beyond it.
  static int LevelNumFirstCycle(int level);
  /// Sets the environment to that of content number `n` (Forest for numbers outside 1-6).
  void UpdateEnvironmentType(int n);
  /// Sets up the current level: the hero is hidden, the old content goes, the content number
  /// is chosen (levels 1-12 in order, two each; then at random, never the one just played nor,
  /// within a run of six, one drawn already, and kept across a restart through
  /// "LevelEnvirNumber"), "Levels/Level_n" is loaded at the origin, the hero comes back, the
  /// wave is spawned, a boss is shown with the camera 0.2 s later and "Level started" is sent.
  void HandleLevelLifecycle();
  /// The content number the current level plays, drawing it in the random phase (draws from
  /// the run's random source and may save "LevelEnvirNumber").
  int ChooseLevelContent();
  /// Flies the camera to the wave's boss and back to the hero, when the wave has a boss.
  void CheckBossOnLevel();

  /// Claims `Instance` (a second handler destroys its object), loads "LevelNumber" (absent or
  /// below 1: 1) into `CurrentLevel` too and raises `LevelNumberChanged`.
  void OnCreated() override;
  /// Sets up the first level.
  void OnStarted() override;
  /// Gives up `Instance`; `CurrentLevel` goes back to 1.
  void OnDestroyed() override;

 private:
  engine::Routine CheckBossDelayed();

  int _currentLevelNumber = 1;
  ::EnvironmentType _environmentType = ::EnvironmentType::Forest;
};
