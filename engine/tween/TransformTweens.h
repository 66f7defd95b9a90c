#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

/// How an Euler-angle rotation tween turns.
enum class RotateMode {
  /// Along the shorter arc from the current rotation to the target, at most half a turn; a
  /// target equal to the current rotation modulo a full turn does not move.
  Shortest,
  /// Each angle runs from its current value (taken in -180..180) to the target as given, so
  /// (0, 360, 0) from rest is one full turn about y. For spins.
  Exact,
};

// Transform tweens belong to the transform's object: destroying it drops them, and
// `KillTweens(&transform.Object())` stops them where they are. See `Tween` for timing.

/// Tweens the world position to `to` over `d` seconds.
Tween DoMove(Transform& t, glm::vec3 to, float d);
/// Tweens the world x coordinate, leaving y and z as they are each frame.
Tween DoMoveX(Transform& t, float to, float d);
/// Tweens the world y coordinate, leaving x and z as they are each frame.
Tween DoMoveY(Transform& t, float to, float d);
/// Tweens the world z coordinate, leaving x and y as they are each frame.
Tween DoMoveZ(Transform& t, float to, float d);
/// Tweens the local position.
Tween DoLocalMove(Transform& t, glm::vec3 to, float d);
/// Tweens the local x coordinate.
Tween DoLocalMoveX(Transform& t, float to, float d);
/// Tweens the local y coordinate.
Tween DoLocalMoveY(Transform& t, float to, float d);
/// Tweens the local z coordinate.
Tween DoLocalMoveZ(Transform& t, float to, float d);
/// Tweens the world rotation to Euler angles in degrees (the engine's convention, see
/// `Transform`).
Tween DoRotate(Transform& t, glm::vec3 eulerDegrees, float d,
               RotateMode mode = RotateMode::Shortest);
/// Tweens the local rotation to Euler angles in degrees.
Tween DoLocalRotate(Transform& t, glm::vec3 eulerDegrees, float d,
                    RotateMode mode = RotateMode::Shortest);
/// Tweens the world rotation to `to` along the shorter arc.
Tween DoRotateQuaternion(Transform& t, glm::quat to, float d);
/// Tweens the local scale.
Tween DoScale(Transform& t, glm::vec3 to, float d);
/// Tweens the local scale to `uniform` on all three axes.
Tween DoScale(Transform& t, float uniform, float d);

}  // namespace engine
