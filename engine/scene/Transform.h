#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

/// Placement of a scene object: local position, rotation and scale relative to its parent.
/// Conventions: y is up, +z is forward, +x is right; Euler angles are degrees applied about z,
/// then x, then y (yaw outermost); a positive yaw turns forward towards +x.
/// World values are computed from the parent chain on request and kept until a local value of
/// the object or of one above it changes, or the object moves to another parent. Setting a local
/// value to the one it already has changes nothing and keeps what was computed.
class Transform {
 public:
  /// The object this transform places.
  SceneObject& Object() const { return *_object; }

  /// Position relative to the parent.
  glm::vec3 LocalPosition() const { return _localPosition; }
  /// Sets the position relative to the parent.
  void SetLocalPosition(glm::vec3 p) {
    if (SameBits(p, _localPosition)) return;
    _localPosition = p;
    NoteLocalChange();
    Invalidate();
  }
  /// Rotation relative to the parent.
  glm::quat LocalRotation() const { return _localRotation; }
  /// Sets the rotation relative to the parent.
  void SetLocalRotation(glm::quat r) { Turn(glm::normalize(r)); }
  /// Scale relative to the parent.
  glm::vec3 LocalScale() const { return _localScale; }
  /// Sets the scale relative to the parent.
  void SetLocalScale(glm::vec3 s) {
    if (SameBits(s, _localScale)) return;
    _localScale = s;
    NoteLocalChange();
    Invalidate();
  }
  /// Local rotation as Euler angles in degrees.
  glm::vec3 LocalEulerAngles() const;
  /// Sets the local rotation from Euler angles in degrees.
  void SetLocalEulerAngles(glm::vec3 degrees);

  /// World position.
  glm::vec3 Position() const;
  /// Moves the object so that its world position is `p`.
  void SetPosition(glm::vec3 p);
  /// World rotation.
  glm::quat Rotation() const;
  /// Turns the object so that its world rotation is `r`.
  void SetRotation(glm::quat r);
  /// World rotation as Euler angles in degrees.
  glm::vec3 EulerAngles() const;
  /// Sets the world rotation from Euler angles in degrees.
  void SetEulerAngles(glm::vec3 degrees);
  /// World scale, ignoring any skew from rotated, non-uniformly scaled parents.
  glm::vec3 LossyScale() const;

  /// The matrix from local to world space.
  const glm::mat4& LocalToWorld() const {
    if (_matrixStale) RefreshMatrix();
    return _localToWorld;
  }
  /// A number that changes whenever `LocalToWorld` does, and that no other transform's matrix
  /// ever had: a reader that kept what it made of the matrix knows it can keep it while this
  /// stays the same. Never 0.
  uint64_t MatrixStamp() const {
    if (_matrixStale) RefreshMatrix();
    return _matrixStamp;
  }
  /// The matrix from local space to the parent's: translation * rotation * scale.
  glm::mat4 LocalMatrix() const;
  /// A number that changes whenever a local value (position, rotation, scale) does, and that
  /// no other transform ever had; it only grows. A reader that kept what it made of the local
  /// values of a chain of transforms can keep it while their stamps and parents stay the same.
  uint64_t LocalStamp() const { return _localStamp; }
  /// The matrix from world to local space.
  glm::mat4 WorldToLocal() const;
  /// A local point in world space.
  glm::vec3 TransformPoint(glm::vec3 p) const;
  /// A world point in local space.
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  /// A local direction in world space (rotation only).
  glm::vec3 TransformDirection(glm::vec3 d) const;
  /// World forward (+z) direction.
  glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }
  /// World right (+x) direction.
  glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
  /// World up (+y) direction.
  glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }

  /// Turns the object so that its forward axis points at `target` with its up axis towards
  /// `worldUp`. Nothing happens when the target is at the object's position.
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
  /// The rotation whose forward axis (+z) points along `direction` with its up axis towards
  /// `worldUp` (towards +z when the two are parallel); `fallback` for a zero direction.
  static glm::quat LookRotation(glm::vec3 direction, glm::quat fallback,
                                glm::vec3 worldUp = {0, 1, 0});
  /// Turns the object to face the screen: its rotation becomes the camera's, so that text and
  /// bars drawn in its plane read straight on.
  void FaceScreen(const Transform& camera) { SetRotation(camera.Rotation()); }
  /// Rotates by Euler angles in degrees, about the local axes (or the world axes when
  /// `worldSpace`).
  void Rotate(glm::vec3 degrees, bool worldSpace = false);

  /// The parent transform, or null at the root.
  Transform* Parent() const { return _parent; }
  /// Moves the object under `parent` (null: to the root). With `worldPositionStays` the world
  /// position, rotation and scale are kept; otherwise the local values are kept, so the world
  /// placement becomes relative to the new parent. Re-parenting under a descendant is refused.
  /// Activation hooks fire when the move changes whether the object is active in the hierarchy.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  /// Number of children.
  int ChildCount() const { return static_cast<int>(_children.size()); }
  /// The child at `index` in sibling order.
  Transform* Child(int index) const { return _children.at(static_cast<size_t>(index)); }
  /// True when this transform is `other` or lies below it.
  bool IsChildOf(const Transform& other) const;
  /// Counts the changes of parent of every transform in the process, so that a cache of who
  /// lies below whom can tell that it went stale.
  static uint64_t HierarchyVersion() { return s_hierarchyVersion; }

 private:
  friend class SceneObject;
  friend class World;
  explicit Transform(SceneObject* object) : _object(object), _localStamp(++s_localStamps) {}

  // Marks the kept world values of this transform and every one below it as stale. A walk
  // below is needed only when something below was read since the last one.
  void Invalidate() {
    _matrixStale = true;
    _rotationStale = true;
    if (!_belowStale) InvalidateBelow();
  }
  void InvalidateTree() { Invalidate(); }
  void NoteLocalChange() { _localStamp = ++s_localStamps; }
  void InvalidateBelow();
  void RefreshMatrix() const;
  // Sets the local rotation to `r` as it is.
  void Turn(glm::quat r) {
    if (SameBits(r, _localRotation)) return;
    _localRotation = r;
    NoteLocalChange();
    Invalidate();
  }
  // Equal to the bit, so that a change of sign of a zero still counts as a change.
  template <class T>
  static bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }

  static inline uint64_t s_hierarchyVersion = 0;
  static inline uint64_t s_matrixStamps = 0;  // the last stamp handed out
  static inline uint64_t s_localStamps = 0;   // the last local stamp handed out

  // What reading a world value needs first (the parent, the matrix stamp, the flags, the local
  // values), then the kept matrix: a read of an object's position costs the fewest cache lines,
  // and so does asking whether its matrix changed (the physics' placing and the scene reader
  // ask it of every collider and mesh).
  SceneObject* _object;
  Transform* _parent = nullptr;
  mutable uint64_t _matrixStamp = 0;  // 0 until the matrix is first computed
  mutable bool _matrixStale = true;
  mutable bool _rotationStale = true;
  // Every transform below has stale kept values; cleared when a child refreshes one.
  mutable bool _belowStale = true;
  glm::vec3 _localPosition{0.f};
  glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 _localScale{1.f};
  uint64_t _localStamp;
  mutable glm::mat4 _localToWorld{1.f};
  mutable glm::quat _rotation{1.f, 0.f, 0.f, 0.f};
  std::vector<Transform*> _children;
};

/// Builds a rotation from Euler angles in degrees with the engine's convention.
glm::quat QuatFromEuler(glm::vec3 degrees);
/// Euler angles in degrees (each in 0..360) of a rotation, the inverse of `QuatFromEuler`.
glm::vec3 EulerFromQuat(glm::quat q);

}  // namespace engine
