/*
 * Runs one shake at a time as a routine that jitters the local position around a stored rest
 * position. Each shake takes its rest position from where the object stands when it begins, so a
 * displaced object must be reset before StartShake.
 */
#include "modes/CameraShaker.h"

#include "engine/Runtime.h"

void CameraShaker::Shake() {
  if (GetWorld().Routines().IsRunning(_shakeRoutine)) ResetPosition();
  StartShake(0.25f, 0.45f, 0.05f);
}

void CameraShaker::ShakeLight() {
  ResetPosition();
  StartShake(0.15f, 0.3f, 0.03f);
}

void CameraShaker::ResetPosition() {
  GetTransform().SetLocalPosition(_originalPos);
}

void CameraShaker::StartShake(float duration, float magnitude, float frequency) {
  _duration = duration;
  _magnitude = magnitude;
  _frequency = frequency;
  // Two routines left running would both write the position.
  StopRoutine(_shakeRoutine);
  _shakeRoutine = StartRoutine(ShakeCoroutine());
}

engine::Routine CameraShaker::ShakeCoroutine() {
  engine::Transform& transform = GetTransform();
  _originalPos = transform.LocalPosition();
  float elapsed = 0.f;
  int counter = 1;
  // With a duration of 0.25 at 60 frames a second this makes about 15 steps; a magnitude of 0.45
  // allows 0.45, 0.225, then 0.15.
  while (_duration > elapsed) {
    const float rx = engine::GameRandom().Range(-1.f, 1.f);
    const float ry = engine::GameRandom().Range(-1.f, 1.f);
    const float step = static_cast<float>(counter);
    transform.SetLocalPosition({_originalPos.x + rx * _magnitude / step,
                                _originalPos.y + ry * _magnitude / step, _originalPos.z});
    // Frame time, not the wait below: the shake lasts about _duration / frame time steps.
    elapsed += engine::GameClock().DeltaTime();
    ++counter;
    co_await engine::WaitRealSeconds{_frequency};
  }
  transform.SetLocalPosition(_originalPos);
}
