#pragma once
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"

namespace engine {

class Physics;
class RigidBody;

/// A shape that the physics layer knows about while the component is active and enabled. Its
/// layer is its object's layer; its placement is the object's world position, rotation and
/// scale, read at each physics step (and by `Physics::SyncTransforms`).
///
/// A solid collider blocks rigid bodies and reports `OnContact` when a body starts touching it.
/// A trigger (`isTrigger`) blocks nothing and reports `OnZoneEnter`, `OnZoneStay` and
/// `OnZoneExit` for every other collider that overlaps it: bodies, kinematic bodies, colliders
/// without a body that are moved by other code (such as a navigation agent's) and scenery
/// alike. Hooks go to the enabled components of both objects. Colliders of one object, of one
/// rigid body, or of objects above or below each other in the hierarchy never touch or
/// occupy each other.
///
/// When a collider leaves the simulation (disabled, its object deactivated or destroyed) every
/// zone it was in, and every collider inside it, gets `OnZoneExit` at once, so no zone keeps a
/// stale occupant. If the collider alone was disabled, its own object hears the exits too; if
/// its object is going inactive or away, only the other side does.
///
/// Each collider gets an id from a counter when it is constructed; queries return colliders in
/// increasing id order, which is their creation order.
class alignas(64) Collider : public Component {
  // First, so that what the physics step's placing reads of every collider each step (the
  // centre, the trigger flag, the kind and the kind's sizes after it) fills the second cache
  // line of the collider alone; the component's own fields fill the first.
  Physics* _physics = nullptr;
  uint64_t _id;

 public:
  ~Collider() override;

  /// Offset of the shape's centre from the object's origin, in the object's local space.
  glm::vec3 center{0.f};
  /// True for a trigger volume, false for a solid collider.
  bool isTrigger = false;

  /// The kind of shape.
  ShapeType Shape() const { return _shape; }
  /// The collider's id: unique in the process and increasing in creation order.
  uint64_t Id() const { return _id; }
  /// The object's layer.
  int Layer() const;
  /// True while the physics layer simulates and queries this collider.
  bool InSimulation() const { return _slot >= 0; }
  /// The rigid body that moves this collider (the nearest enabled one on its object or above),
  /// as of the last physics step; null for a collider without one.
  RigidBody* AttachedBody() const;
  /// The shape in world space where the physics layer last placed it.
  WorldShape PlacedShape() const;
  /// The shape in world space for a given object-to-world matrix.
  virtual WorldShape ComputeWorldShape(const glm::mat4& localToWorld) const = 0;

  /// Joins the simulation.
  void OnEnabled() override;
  /// Leaves the simulation (see the class comment for the exits it reports).
  void OnDisabled() override;

 protected:
  /// A collider of the given kind.
  explicit Collider(ShapeType shape);
  /// Splits a matrix into unit axes (columns) and the scale along each; a zero axis keeps the
  /// identity axis.
  static void Decompose(const glm::mat4& m, glm::mat3& axes, glm::vec3& scale);

 private:
  friend class Physics;

  ShapeType _shape;
  int _slot = -1;
};

}  // namespace engine
