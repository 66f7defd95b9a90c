#pragma once
#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

/// Shakes its object (a child of the camera rig resting at local position zero) by moving its
/// local position in x and y with a displacement that shrinks step by step, then puts it back at
/// rest. Reached through the hub as `GameData.Instance.CameraShaker`.
class CameraShaker : public engine::Component {
 public:
  // Scene data; `Shake` and `ShakeLight` set their own values before each shake.
  /// How long a shake lasts, counted in frame time: each step adds one frame's game time.
  float _duration = 0.25f;
  /// Largest displacement in world units, on the first step; step n moves by 1/n of it.
  float _magnitude = 0.45f;
  /// Seconds of real time between two steps.
  float _frequency = 0.05f;

  /// The running shake routine, or an empty handle.
  engine::RoutineHandle ShakeRoutine() const { return _shakeRoutine; }

  /// The heavy shake of a cannon ball's explosion (0.25, 0.45, 0.05). An interrupted shake's
  /// displacement is dropped first, so the new one starts from rest.
  void Shake();
  /// The light shake of the giant hero's foot-step attack (0.15, 0.3, 0.03). Always puts the
  /// object back at the stored rest position first.
  void ShakeLight();
  /// Puts the object back at the stored rest position.
  void ResetPosition();

 private:
  void StartShake(float duration, float magnitude, float frequency);
  engine::Routine ShakeCoroutine();

  engine::RoutineHandle _shakeRoutine;
  glm::vec3 _originalPos{0.f};
};
