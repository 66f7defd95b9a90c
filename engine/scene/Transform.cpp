/*
 * Computes world placement lazily from local values. Setters write a local value, take a new stamp
 * and mark kept results stale down the tree; getters recompute through the parent chain on demand.
 * World setters first convert into the parent's space, then store local values. Each refresh
 * clears the parent's `_belowStale`, so the parent's next change walks down to its children again.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/math/Trig.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// fmod keeps the sign, so -90 becomes 270; a tiny negative such as -1e-9 rounds to exactly 360
// when added, and the second test turns that into 0.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0.f) d += 360.f;
  if (d >= 360.f) d -= 360.f;
  return d;
}

}  // namespace

glm::quat QuatFromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return engine::AngleAxis(r.y, glm::vec3(0, 1, 0)) * engine::AngleAxis(r.x, glm::vec3(1, 0, 0)) *
         engine::AngleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(glm::quat q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto R = [&](int row, int col) { return m[col][row]; };
  // With yaw * pitch * roll, row 1, column 2 holds -sin(x); the clamp keeps rounding from leaving
  // the arcsine's range.
  const float sx = glm::clamp(-R(1, 2), -1.f, 1.f);
  float x = engine::Asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = engine::Atan2(R(0, 2), R(2, 2));
    z = engine::Atan2(R(1, 0), R(1, 1));
  } else {
    // Near x = 90 or -90, yaw and roll share an axis and only their combination survives, so roll
    // becomes 0: (90, 30, 10) comes back as about (90, 20, 0).
    y = engine::Atan2(-R(2, 0), R(0, 0));
    z = 0.f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const {
  return EulerFromQuat(_localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  Turn(QuatFromEuler(degrees));
}

void Transform::InvalidateBelow() {
  for (Transform* child : _children) child->Invalidate();
  _belowStale = true;
}

glm::mat4 Transform::LocalMatrix() const {
  // Translation * rotation * scale written out: the products with the unit and the diagonal
  // matrices only copy and scale columns, and this runs for every collider and drawn mesh.
  glm::mat4 local = glm::mat4_cast(_localRotation);
  local[0] = glm::vec4(glm::vec3(local[0]) * _localScale.x, 0.f);
  local[1] = glm::vec4(glm::vec3(local[1]) * _localScale.y, 0.f);
  local[2] = glm::vec4(glm::vec3(local[2]) * _localScale.z, 0.f);
  local[3] = glm::vec4(_localPosition, 1.f);
  return local;
}

void Transform::RefreshMatrix() const {
  glm::mat4 local = LocalMatrix();
  if (_parent) {
    local = _parent->LocalToWorld() * local;
    // A fresh matrix now hangs below the parent; with the flag still set, the parent's next move
    // would skip the walk that marks it stale.
    _parent->_belowStale = false;
  }
  // The same matrix again (a parent moved and came back) keeps its stamp.
  if (_matrixStamp == 0 || !SameBits(local, _localToWorld)) {
    // Reached on the first computation even when the result is the initial identity, so readers
    // never see stamp 0.
    _localToWorld = local;
    _matrixStamp = ++s_matrixStamps;
  }
  _matrixStale = false;
}

glm::mat4 Transform::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::Position() const {
  return _parent ? glm::vec3(_parent->LocalToWorld() * glm::vec4(_localPosition, 1.f))
                 : _localPosition;
}

// Undoes the parent's whole matrix, scale included: under an unrotated parent at x = 10 with scale
// 2, world x = 14 is stored as local 2.
void Transform::SetPosition(glm::vec3 p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

glm::quat Transform::Rotation() const {
  if (!_parent) {
    return _localRotation;
  }
  if (_rotationStale) {
    _rotation = _parent->Rotation() * _localRotation;
    _rotationStale = false;
    _parent->_belowStale = false;
  }
  return _rotation;
}

void Transform::SetRotation(glm::quat r) {
  r = glm::normalize(r);
  // World rotation is parent * local, so the parent's inverse goes on the left.
  Turn(_parent ? glm::normalize(glm::inverse(_parent->Rotation()) * r) : r);
}

glm::vec3 Transform::EulerAngles() const {
  return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
  return glm::vec3(LocalToWorld() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(WorldToLocal() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 d) const {
  return Rotation() * d;
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  SetRotation(LookRotation(target - Position(), Rotation(), worldUp));
}

glm::quat Transform::LookRotation(glm::vec3 direction, glm::quat fallback, glm::vec3 worldUp) {
  if (glm::dot(direction, direction) < 1e-12f) return fallback;
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 up = worldUp;
  // Within about 0.8 degrees of parallel, either way, the up vector no longer fixes the roll, so
  // +z replaces it.
  if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = {0, 0, 1};
  // quatLookAtLH builds a rotation whose +z is `forward`, matching our forward axis.
  return glm::quatLookAtLH(forward, up);
}

void Transform::Rotate(glm::vec3 degrees, bool worldSpace) {
  const glm::quat delta = QuatFromEuler(degrees);
  if (worldSpace) {
    SetRotation(delta * Rotation());
  } else {
    Turn(glm::normalize(_localRotation * delta));
  }
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == &other) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // `IsChildOf` counts the transform itself, so this refuses self-parenting as well as a cycle;
  // either would make walks up the parents endless.
  if (parent && parent->IsChildOf(*this)) return;
  // Read while the old parent is still linked; after relinking, the same calls would answer for
  // the new one.
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();
  const bool wasActive = _object->ActiveInHierarchy();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  ++s_hierarchyVersion;
  // The local values may stay as they are, and then no setter marks anything stale, so the change
  // of parent must do it here.
  InvalidateTree();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 6 under a parent scale of 3 becomes local 2; an axis where the parent's scale is
    // 0 cannot be divided out and stores the world value itself.
    const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.f);
    _localScale = {parentScale.x != 0.f ? worldScale.x / parentScale.x : worldScale.x,
                   parentScale.y != 0.f ? worldScale.y / parentScale.y : worldScale.y,
                   parentScale.z != 0.f ? worldScale.z / parentScale.z : worldScale.z};
    NoteLocalChange();
    InvalidateTree();
  }
  // Called once links and placement are settled, since it may run hooks that read them.
  _object->GetWorld().OnHierarchyActivationMaybeChanged(*_object, wasActive);
  // Below a destroyed object is destroyed: it goes with its new parent.
  if (_parent && _parent->Object().IsDestroyed() && !_object->IsDestroyed())
    _object->GetWorld().Destroy(*_object);
}

}  // namespace engine
