#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class FloatingJoystick;
}

/// Moves the camera rig's world position: it follows the hero at a fixed offset, flies along
/// `_curve` to points of interest (a boss, a tutorial spot, the cannon's camera point) and back,
/// and tweens to a wider framing while the hero is a giant. Reached through the hub as
/// `GameData::Instance->CameraMover`.
///
/// Each frame the first of these applies: a framing tween runs (`CameraUpdatePos`): nothing;
/// following: rig = hero + offset; flying: one step of the flight, and on its end either the rig
/// stays parked (a flight without callback) or the arrival step is started, which re-enables the
/// joystick, resumes following and runs the callback.
class CameraMover : public engine::Component {
  // Fields in the order the rig's data lists them; the scene-set ones are public.
 public:
  /// Scene data: the hero's scene object, whose position the rig follows.
  engine::ObjectRef _player;

 private:
  glm::vec3 _cameraOffset{0.f};

 public:
  /// Scene data: the joystick control, disabled during a flight with a callback and enabled
  /// again by its arrival step.
  engine::Ref<engine::FloatingJoystick> _joystick;
  /// Scene data: maps a flight's normalised time (0 to 1) to the fraction of the way covered;
  /// values outside 0..1 are clamped, so the rig never leaves the straight path. Until the scene
  /// sets it, a smooth start and stop.
  engine::AnimationCurve _curve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);

 private:
  engine::ObjectRef _currentTarget;
  float _distanceToMove = 0.f;
  float _timeToMove = 0.f;
  float _currentMoveTime = 0.f;
  glm::vec3 _startPos{0.f};
  glm::vec3 _targetPos{0.f};
  glm::vec3 _defaultCameraOffset{0.f};
  bool _followingPlayer = true;
  bool _cameraUpdatePos = false;
  bool _movingToTarget = false;
  bool _delayCallback = false;

 public:
  /// True while a screen over the game holds the joystick off (the win screen sets it): an
  /// arrival then leaves the joystick off, and the screen gives it back when it closes.
  static std::function<bool()> JoystickHeld;

  /// Run by the arrival step of a flight with a callback; may be empty. A flight replaces it,
  /// so the callback may start the next flight.
  std::function<void()> OnCameraReachedTarget;
  /// The pending arrival step, kept so that the next flight's arrival can stop it.
  engine::RoutineHandle CameraReachedTargetCallback;

  /// True while the rig follows the hero every frame.
  bool FollowingPlayer() const { return _followingPlayer; }
  /// The follow offset: rig position minus hero position.
  glm::vec3 CameraOffset() const { return _cameraOffset; }
  /// The follow offset measured at creation, restored when the giant mode ends.
  glm::vec3 DefaultCameraOffset() const { return _defaultCameraOffset; }
  /// True while a flight is under way.
  bool MovingToTarget() const { return _movingToTarget; }
  /// True while the framing tween of the giant mode runs; all per-frame work waits.
  bool CameraUpdatePos() const { return _cameraUpdatePos; }
  /// The current flight's target object; empty when there is none.
  engine::ObjectRef CurrentTarget() const { return _currentTarget; }
  /// Where the current flight started.
  glm::vec3 StartPos() const { return _startPos; }
  /// Where the current flight ends.
  glm::vec3 TargetPos() const { return _targetPos; }
  /// Straight-line length of the current flight, measured when it started.
  float DistanceToMove() const { return _distanceToMove; }
  /// Duration of the current flight in seconds.
  float TimeToMove() const { return _timeToMove; }
  /// Game seconds spent in the current flight.
  float CurrentMoveTime() const { return _currentMoveTime; }

  /// Measures the follow offset from the current positions (kept as it is without a hero).
  void CalculateCurrentCameraOffset();
  /// Starts or stops following the hero.
  void SetCameraFollowingPlayer(bool value) { _followingPlayer = value; }
  /// A flight onto `target`'s own position with no callback: the rig stays parked there, not
  /// following, until something else moves it. The joystick is left alone.
  void MoveToTarget(engine::Transform& target);
  /// A flight that frames `target` as the rig frames the hero (target + follow offset, the offset
  /// measured first if it is zero). The joystick is disabled; on arrival, after 0.2 s of real time
  /// when `delayed` or else one frame, it is enabled, following resumes and `callback` runs.
  void MoveToTarget(engine::Transform& target, std::function<void()> callback, bool delayed);
  /// A flight back to the hub's hero that ends with `MovingCallback`. Nothing without a hero.
  void FocusOnPlayer();
  /// Enables the hub's joystick control, unless `JoystickHeld`.
  void MovingCallback();
  /// Stops following and flies to the cannon's camera point, parking there.
  void EnableCannonMode(engine::Transform& cameraPoint);
  /// After 2 s of real time, flies back to the hero.
  void DisableCannonMode();
  /// Stops following, widens the follow offset by the rig's distance from `cameraPoint` and
  /// tweens the rig onto it over 0.5 s; per-frame work waits for the tween.
  void EnableCapsulePlayerMode(engine::Transform& cameraPoint);
  /// Restores the default offset and tweens the rig back to the hub's hero over 0.2 s; following
  /// goes on meanwhile.
  void DisableCapsulePlayerMode();
  /// Completion of a framing tween: per-frame work resumes.
  void UpdateCameraComplete() { _cameraUpdatePos = false; }

  /// Measures the follow offset and keeps it as the default (skipped without a hero).
  void OnCreated() override;
  /// Follows the hero or advances the flight (see the class comment).
  void OnFrame() override;

 private:
  void StartFlight(engine::Transform& target, glm::vec3 targetPos);
  void LerpMovement();
  void SetJoystickEnabled(bool enabled);
  engine::Routine OnCameraReachedTargetDelayed(float time);
  engine::Routine DisableCannonModeDelayed();
  engine::RoutineHandle _cannonReturn;  // the return to the hero after a turn, while it waits
};
