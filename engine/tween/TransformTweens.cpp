/*
 * Builds each transform tween from a getter and setter pair on the transform, owned by its scene
 * object. Positions, scales and exact Euler turns interpolate as vectors, and the other rotations
 * as quaternions. The getter runs when the tween starts, and the setter on each step after that.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The tweens capture the transform's address: it lives inside its scene object, which does not
// move, and a tween never outlives its object's destruction.

template <int Axis>
Tween MoveAxis(Transform& t, float to, float d) {
  Transform* p = &t;
  return TweenFloat(
      &t.Object(), [p] { return p->Position()[Axis]; },
      [p](float v) {
        // The whole position is read again on every step and only one component replaced, so
        // DoMoveX and DoMoveY can run side by side without undoing each other.
        glm::vec3 pos = p->Position();
        pos[Axis] = v;
        p->SetPosition(pos);
      },
      to, d);
}

template <int Axis>
Tween LocalMoveAxis(Transform& t, float to, float d) {
  Transform* p = &t;
  return TweenFloat(
      &t.Object(), [p] { return p->LocalPosition()[Axis]; },
      [p](float v) {
        // Same read, replace and write as in MoveAxis, but in local space, so movement of a parent
        // does not disturb the tweened coordinate.
        glm::vec3 pos = p->LocalPosition();
        pos[Axis] = v;
        p->SetLocalPosition(pos);
      },
      to, d);
}

// Brings an angle into the range above -180 up to and including 180. fmod keeps the sign and
// leaves less than a full turn, so one correction is enough: 270 becomes -90, 725 becomes 5 and
// -180 becomes 180.
float Signed180(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a > 180.f) a -= 360.f;
  if (a <= -180.f) a += 360.f;
  return a;
}

glm::vec3 Signed180(glm::vec3 degrees) {
  return {Signed180(degrees.x), Signed180(degrees.y), Signed180(degrees.z)};
}

}  // namespace

Tween DoMove(Transform& t, glm::vec3 to, float d) {
  Transform* p = &t;
  return TweenVec3(
      &t.Object(), [p] { return p->Position(); }, [p](glm::vec3 v) { p->SetPosition(v); }, to, d);
}

Tween DoMoveX(Transform& t, float to, float d) {
  return MoveAxis<0>(t, to, d);
}
Tween DoMoveY(Transform& t, float to, float d) {
  return MoveAxis<1>(t, to, d);
}
Tween DoMoveZ(Transform& t, float to, float d) {
  return MoveAxis<2>(t, to, d);
}

Tween DoLocalMove(Transform& t, glm::vec3 to, float d) {
  Transform* p = &t;
  return TweenVec3(
      &t.Object(), [p] { return p->LocalPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); },
      to, d);
}

Tween DoLocalMoveX(Transform& t, float to, float d) {
  return LocalMoveAxis<0>(t, to, d);
}
Tween DoLocalMoveY(Transform& t, float to, float d) {
  return LocalMoveAxis<1>(t, to, d);
}
Tween DoLocalMoveZ(Transform& t, float to, float d) {
  return LocalMoveAxis<2>(t, to, d);
}

Tween DoRotate(Transform& t, glm::vec3 eulerDegrees, float d, RotateMode mode) {
  Transform* p = &t;
  // Exact mode interpolates the three angles as plain numbers, which keeps full turns that a
  // quaternion cannot hold. The start is made signed so that a transform at 350 degrees turns to 0
  // through 10 degrees and not back through 350.
  if (mode == RotateMode::Exact) {
    return TweenVec3(
        &t.Object(), [p] { return Signed180(p->EulerAngles()); },
        [p](glm::vec3 v) { p->SetEulerAngles(v); }, eulerDegrees, d);
  }
  // As a quaternion a target of 360 degrees equals 0, so the shorter arc applies.
  return DoRotateQuaternion(t, QuatFromEuler(eulerDegrees), d);
}

Tween DoLocalRotate(Transform& t, glm::vec3 eulerDegrees, float d, RotateMode mode) {
  Transform* p = &t;
  if (mode == RotateMode::Exact) {
    return TweenVec3(
        &t.Object(), [p] { return Signed180(p->LocalEulerAngles()); },
        [p](glm::vec3 v) { p->SetLocalEulerAngles(v); }, eulerDegrees, d);
  }
  return TweenQuat(
      &t.Object(), [p] { return p->LocalRotation(); }, [p](glm::quat q) { p->SetLocalRotation(q); },
      QuatFromEuler(eulerDegrees), d);
}

Tween DoRotateQuaternion(Transform& t, glm::quat to, float d) {
  Transform* p = &t;
  return TweenQuat(
      &t.Object(), [p] { return p->Rotation(); }, [p](glm::quat q) { p->SetRotation(q); }, to, d);
}

Tween DoScale(Transform& t, glm::vec3 to, float d) {
  Transform* p = &t;
  return TweenVec3(
      &t.Object(), [p] { return p->LocalScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, to,
      d);
}

Tween DoScale(Transform& t, float uniform, float d) {
  return DoScale(t, glm::vec3(uniform), d);
}

}  // namespace engine
