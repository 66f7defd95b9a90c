#pragma once
#include <functional>

#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

/// The fight flag with the start and the ends of a fight. A fight starts from the start button
/// when the area has monsters; it is won when the last enemy of the wave dies (the win screen
/// opens 1.5 s of real time later) and merely ends when the last monster dies. Reached through
/// `Instance`.
class FightHandler : public engine::Component {
 public:
  /// Real seconds between the last enemy's death and the win screen.
  static constexpr float kWinScreenDelay = 1.5f;

  /// The single handler; set in `OnCreated`, cleared when it is destroyed.
  static FightHandler* Instance;
  /// Raised when a fight starts, before `Fighting` is set.
  static engine::Event<> FightStarted;
  /// Opens the win screen; set by the win screen. Unset: nothing opens.
  static std::function<void()> ShowWinScreen;
  /// Shows (true) or hides (false) the start button; set by the button. Unset: nothing.
  static std::function<void(bool shown)> StartButtonShown;

  /// A fight is running.
  bool Fighting() const { return _fighting; }
  /// The wave has a living enemy to fight.
  static bool HasEnemies();

  /// The start button's click: every monster of the area fights, `FightStarted`, the flag, the
  /// button hides and "Fight started" is reported. Nothing without monsters or without a
  /// living enemy in the wave.
  void StartFight();
  /// The wave is dead: the flag clears and the win screen opens 1.5 s of real time later.
  void WinFight();
  /// Every monster is dead: the flag clears; the enemies stay and the level goes on.
  void FinishFight();
  /// Clears the flag.
  void LoseFight();

  /// Claims `Instance`; a second handler destroys its own object.
  void OnCreated() override;
  /// Listens to the wave's and the area's ends.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Gives up `Instance`.
  void OnDestroyed() override;

 private:
  engine::Routine ShowWinScreenDelayed(float seconds);

  bool _fighting = false;
  engine::RoutineHandle _winScreenRoutine;
};
