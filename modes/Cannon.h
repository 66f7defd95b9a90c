#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "units/IInteractable.h"

namespace engine {
class FloatingJoystick;
class Text;
}  // namespace engine
class CannonBallCountUI;
class VelocityCalculator;

/// Where the cannon is in its cycle of turn and reload.
enum class CannonState {
  None = 0,
  WaitingFirstInput = 1,
  Aiming = 2,
  Shooting = 3,
  WaitingTimer = 4,
  Ready = 5,
};

/// The base's cannon spot: a turn of three aimed shots for the hero, then a reload counted in
/// game time and kept across runs.
///
/// A turn: the hero steps on the ready cannon, walks to its stand and the camera flies to the
/// cannon's view. A press anywhere but on a screen button starts aiming; dragging moves the target
/// marker over the battlefield (screen right along world x, screen up along world z, kept within x
/// -6.5..6.5 and z 5..19) and turns the barrel to it; the release fires a ball along the arc that
/// lands on the marker. 1.5 s of real time later the next aim may begin; after the third shot, or
/// as soon as the whole wave is dead, the turn ends, control goes back to the hero and the reload
/// of 300 s starts, counted down above the cannon.
///
/// Saved: "CannonOnceEnabled" (1 from the first start ever) and "TimerCannon" (the reload
/// served, written on pause and when the cannon is disabled). A first run ever starts ready;
/// later runs resume the stored reload, or start ready once it was served in full.
class Cannon : public engine::Component, public IInteractable {
 public:
  /// Raised when the cannon starts, that is when its object first becomes active.
  static engine::Event<> Unlocked;
  /// Raised at the end of `Interact`, when a turn has started.
  static engine::Event<> Activated;
  /// Raised whenever the reload countdown starts.
  static engine::Event<> TimerStarted;
  /// Raised at the end of a turn.
  static engine::Event<> FinishedInteraction;

  /// The shots of one turn: the turn ends after this many whatever `_shotsCountMax` holds.
  static constexpr int kShotsPerTurn = 3;
  /// The marker's limits on the battlefield, world coordinates.
  static constexpr float kMarkerMinX = -6.5f, kMarkerMaxX = 6.5f;
  /// The same along z.
  static constexpr float kMarkerMinZ = 5.f, kMarkerMaxZ = 19.f;

  // Scene data.
  /// Where the hero stands while using the cannon.
  engine::ObjectRef _interactionPlayerPoint;
  /// Where the camera rig parks during a turn.
  engine::ObjectRef _cameraPoint;
  /// The muzzle: balls start here.
  engine::ObjectRef _shootingPoint;
  /// The target marker moved by the player.
  engine::ObjectRef _targetPoint;
  /// The marker left where the last shot was aimed.
  engine::ObjectRef _targetShotDisplay;
  /// The barrel model, turned to face the marker.
  engine::ObjectRef _cannonModel;
  /// Drag sensitivity: world units per pixel are this times 0.025.
  float _inputSensitivity = 0.5f;
  /// Holds the aiming machinery (velocity calculator, predicted path); active only while the
  /// player may aim.
  engine::ObjectRef _logicContainer;
  /// The countdown display, active while reloading.
  engine::ObjectRef _timerContainer;
  /// The countdown text.
  engine::Ref<engine::Text> _timeDisplay;
  /// Supplies the launch velocity.
  engine::Ref<::VelocityCalculator> _velocityCalculator;
  /// The ball to fire (a `Ball` with its rigid body).
  engine::Template _ballPrefab;
  /// The floor marking of the spot, hidden during a turn.
  engine::ObjectRef _spotDisplay;
  /// The counter of shots left (the scene's single one).
  engine::Ref<::CannonBallCountUI> _ballCountUI;
  /// Shots per turn as the counter shows them.
  int _shotsCountMax = 3;
  /// Distance ahead of the muzzle at which the marker starts a turn.
  float _minDistance = 5.f;
  /// Reload duration, seconds of game time.
  float _timeToReload = 300.f;

  /// Where the cannon is in its cycle.
  ::CannonState CannonState = ::CannonState::Ready;
  /// A turn is running.
  bool IsActivated = false;

  /// Shots fired in the current turn.
  int ShotsCount() const { return _shotsCount; }
  /// Reload served so far, seconds.
  float CurrentTime() const { return _currentTime; }
  /// Reload left as last displayed, seconds.
  float TimeLeft() const { return _timeLeft; }
  /// The wait after the last shot while it runs.
  engine::RoutineHandle ShootingRoutine() const { return _shootingRoutine; }

  /// Starts a turn when the cannon is ready, no turn runs and `unit` is the hero.
  void Interact(Unit& unit) override;
  /// The hero left the spot: a turn ends only by itself.
  void StopInteraction(Unit& unit) override;
  /// Ends the running turn and starts the reload from 0; nothing when no turn runs. Also the
  /// answer to the whole wave's death.
  void StopInteraction();
  /// Ends the reload at once: ready, countdown hidden.
  void FinishTimer();
  /// The countdown text for `seconds`: minutes and seconds, two digits each ("04:59"); a
  /// negative time reads "00:00".
  const std::string& RemainingTime(float seconds);

  /// Restores the reload (see the class comment), takes the hub's joystick, raises `Unlocked`
  /// and remembers where the marker starts.
  void OnStarted() override;
  /// Listens to the wave's death.
  void OnEnabled() override;
  /// Stops listening and stores the reload served.
  void OnDisabled() override;
  /// The reload, then the aiming and firing of a running turn.
  void OnFrame() override;
  /// Stores the reload served when the application is paused.
  void OnAppPause(bool paused) override;

 private:
  void Shoot();
  engine::Routine WaitShooting();
  void StartTimer();
  void HideTimer();
  void RefreshTimer();
  void SaveTimer();
  void Drag(glm::vec2 pointer);
  void ShowProgressDisplays(bool shown);
  void OnAllEnemiesKilled() { StopInteraction(); }

  engine::Ref<engine::FloatingJoystick> _joystick;
  int _shotsCount = 0;
  glm::vec2 _lastMousePosition{0.f};
  glm::vec2 _currentMousePosition{0.f};
  glm::vec3 _startTargetPos{0.f};
  glm::vec3 _newTargetPos{0.f};
  glm::vec3 _offset3D{0.f};
  float _currentTime = 0.f;
  float _timeLeft = 0.f;
  engine::RoutineHandle _shootingRoutine;
  std::string _time;
};
