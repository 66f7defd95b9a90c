#include "modes/CameraMover.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/FloatingJoystick.h"

namespace {
// A flight lasts this long at the least, plus `kSecondsPerUnit` for each unit of distance, so
// short hops still read as a move and long ones do not crawl.
constexpr float kBaseFlightTime = 1.2f;
constexpr float kSecondsPerUnit = 0.125f;
// The hold at a point of interest before the arrival step runs, in real seconds.
constexpr float kArrivalDelay = 0.2f;
// The cannon's last ball gets time to land before the rig flies back, in real seconds.
constexpr float kCannonReturnDelay = 2.f;
constexpr float kCapsuleFramingTime = 0.5f;
constexpr float kCapsuleReturnTime = 0.2f;
}  // namespace

std::function<bool()> CameraMover::JoystickHeld;

void CameraMover::OnCreated() {
  CalculateCurrentCameraOffset();
  _defaultCameraOffset = _cameraOffset;
}

void CameraMover::CalculateCurrentCameraOffset() {
  const engine::SceneObject* player = _player.Get();
  if (!player) return;
  _cameraOffset = GetTransform().Position() - player->GetTransform().Position();
}

void CameraMover::OnFrame() {
  if (_cameraUpdatePos) return;
  if (_followingPlayer) {
    if (const engine::SceneObject* player = _player.Get())
      GetTransform().SetPosition(player->GetTransform().Position() + _cameraOffset);
    return;
  }
  if (!_movingToTarget || !_currentTarget) return;
  LerpMovement();
  if (_currentMoveTime < _timeToMove) return;
  _movingToTarget = false;
  // A flight without callback parks the rig at its end point.
  if (!OnCameraReachedTarget) return;
  StopRoutine(CameraReachedTargetCallback);
  CameraReachedTargetCallback = StartRoutine(OnCameraReachedTargetDelayed(kArrivalDelay));
}

void CameraMover::LerpMovement() {
  const float t = _currentMoveTime / _timeToMove;
  const float f = std::clamp(_curve.Evaluate(t), 0.f, 1.f);
  GetTransform().SetPosition(_startPos + (_targetPos - _startPos) * f);
  // Advanced after the move, so the last step is short of 1 and the rig is not snapped onto the
  // end point.
  _currentMoveTime += engine::GameClock().DeltaTime();
}

void CameraMover::StartFlight(engine::Transform& target, glm::vec3 targetPos) {
  _currentTarget = &target.Object();
  _followingPlayer = false;
  _targetPos = targetPos;
  const glm::vec3 rig = GetTransform().Position();
  _distanceToMove = glm::distance(rig, _targetPos);
  _startPos = rig;
  _currentMoveTime = 0.f;
  _timeToMove = _distanceToMove * kSecondsPerUnit + kBaseFlightTime;
  _movingToTarget = true;
}

void CameraMover::MoveToTarget(engine::Transform& target) {
  OnCameraReachedTarget = nullptr;
  StartFlight(target, target.Position());
}

void CameraMover::MoveToTarget(engine::Transform& target, std::function<void()> callback,
                               bool delayed) {
  if (_cameraOffset == glm::vec3(0.f)) CalculateCurrentCameraOffset();
  OnCameraReachedTarget = std::move(callback);
  _delayCallback = delayed;
  SetJoystickEnabled(false);
  StartFlight(target, target.Position() + _cameraOffset);
}

void CameraMover::FocusOnPlayer() {
  const GameData* hub = GameData::Instance;
  engine::SceneObject* player = hub ? hub->PlayerObject.Get() : nullptr;
  if (!player) return;
  MoveToTarget(
      player->GetTransform(), [this] { MovingCallback(); }, false);
}

void CameraMover::MovingCallback() {
  if (JoystickHeld && JoystickHeld()) return;
  const GameData* hub = GameData::Instance;
  if (engine::FloatingJoystick* joystick = hub ? hub->Joystick.Get() : nullptr)
    joystick->SetEnabled(true);
}

void CameraMover::SetJoystickEnabled(bool enabled) {
  // The camera back from the cannon after the wave's last enemy fell arrives under the win
  // screen: the hero must not walk under it.
  if (enabled && JoystickHeld && JoystickHeld()) return;
  if (engine::FloatingJoystick* joystick = _joystick.Get()) joystick->SetEnabled(enabled);
}

engine::Routine CameraMover::OnCameraReachedTargetDelayed(float time) {
  if (_delayCallback) {
    co_await engine::WaitRealSeconds{time};
  } else {
    co_await engine::NextFrame{};
  }
  SetJoystickEnabled(true);
  _currentTarget.Reset();
  _followingPlayer = true;
  // A copy runs: the callback may start the next flight, which replaces the stored one.
  if (std::function<void()> callback = OnCameraReachedTarget) callback();
}

void CameraMover::EnableCannonMode(engine::Transform& cameraPoint) {
  _followingPlayer = false;
  // A turn that begins while the camera still heads elsewhere (back from the last turn, or to
  // the hero after a screen) takes over that flight: its return must not carry the camera off
  // the cannon, and the joystick that flight had switched off would never come back, leaving a
  // turn no finger can aim or fire.
  StopRoutine(_cannonReturn);
  MoveToTarget(cameraPoint);
  SetJoystickEnabled(true);
}

void CameraMover::DisableCannonMode() {
  StopRoutine(_cannonReturn);
  _cannonReturn = StartRoutine(DisableCannonModeDelayed());
}

engine::Routine CameraMover::DisableCannonModeDelayed() {
  co_await engine::WaitRealSeconds{kCannonReturnDelay};
  FocusOnPlayer();
}

void CameraMover::EnableCapsulePlayerMode(engine::Transform& cameraPoint) {
  _followingPlayer = false;
  engine::Transform& rig = GetTransform();
  const glm::vec3 d = rig.Position() - cameraPoint.Position();
  _cameraOffset += d;
  _cameraUpdatePos = true;
  engine::DoMove(rig, rig.Position() - d, kCapsuleFramingTime).OnComplete([this] {
    UpdateCameraComplete();
  });
}

void CameraMover::DisableCapsulePlayerMode() {
  _cameraOffset = _defaultCameraOffset;
  const GameData* hub = GameData::Instance;
  const engine::SceneObject* player = hub ? hub->PlayerObject.Get() : nullptr;
  if (!player) return;
  engine::DoMove(GetTransform(), player->GetTransform().Position() + _defaultCameraOffset,
                 kCapsuleReturnTime)
      .OnComplete([this] { UpdateCameraComplete(); });
}
