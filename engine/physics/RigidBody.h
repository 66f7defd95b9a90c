#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/SlotList.h"
#include "engine/scene/Component.h"

namespace engine {

class Physics;

/// Moves its object by physics: gravity, forces, impulses and contacts with solid colliders.
/// It carries the colliders on its object and on objects below it that have no body of their
/// own. Bodies move without turning (there is no angular motion): the object keeps whatever
/// rotation other code gives it.
///
/// A kinematic body is not moved by physics; other code moves its object, and it pushes
/// dynamic bodies and occupies zones like any moved collider. A dynamic body that stays almost
/// still for half a second falls asleep: it is no longer moved, only checked for what it rests
/// on, until something wakes it: an impulse, a force, a new velocity, a change of kind or
/// gravity, its object being moved by other code, anything pushing into it (a moving body, a
/// kinematic body or scenery moved by code; not a body that lies still in it, asleep or not), or
/// losing what it rests on.
///
/// Disabling the body (or deactivating its object) drops its velocity and pending forces, so a
/// pooled object comes back at rest.
class alignas(64) RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  /// Mass in kilograms (default 1).
  float Mass() const { return _mass; }
  /// Sets the mass; a value that is not positive is refused with a warning.
  void SetMass(float mass);
  /// Velocity in world units per second.
  glm::vec3 Velocity() const { return _velocity; }
  /// Sets the velocity (ignored while kinematic) and wakes the body.
  void SetVelocity(glm::vec3 velocity);
  /// Changes the velocity at once by impulse ÷ mass (ignored while kinematic); wakes the body.
  void AddImpulse(glm::vec3 impulse);
  /// Adds a force (newtons) that acts during the next physics step only (ignored while
  /// kinematic); wakes the body.
  void AddForce(glm::vec3 force);

  /// True when gravity pulls the body (default true).
  bool UseGravity() const { return _useGravity; }
  /// Switches gravity on or off; wakes the body.
  void SetUseGravity(bool useGravity);
  /// True when physics does not move the body (default false).
  bool IsKinematic() const { return _kinematic; }
  /// Makes the body kinematic (its velocity and forces are dropped) or dynamic again (it wakes).
  void SetKinematic(bool kinematic);

  /// Linear drag: the velocity shrinks by a factor 1 / (1 + drag × step) each step (default 0).
  float Drag() const { return _drag; }
  /// Sets the drag; negative is taken as 0.
  void SetDrag(float drag);
  /// Share of the approach speed kept when bouncing, 0 to 1 (default 0.3). Impacts slower than
  /// `Physics::BounceThreshold` never bounce, so a body comes to rest.
  float Bounciness() const { return _bounciness; }
  /// Sets the bounciness, clamped to 0..1.
  void SetBounciness(float bounciness);
  /// Coulomb friction against what it slides on (default 0.6).
  float Friction() const { return _friction; }
  /// Sets the friction; negative is taken as 0.
  void SetFriction(float friction);

  /// True while asleep.
  bool IsSleeping() const { return _sleeping; }
  /// Wakes the body.
  void WakeUp();
  /// Puts the body to sleep now (its velocity becomes zero).
  void Sleep();
  /// Seconds it has been still (slow, or hardly moved in a step) while awake; 0 once it moves.
  float RestTime() const { return _restTime; }

  /// Unique in the process and increasing in creation order; bodies are stepped in this order.
  uint64_t Id() const { return _id; }

  /// Joins the simulation.
  void OnEnabled() override;
  /// Leaves the simulation, at rest.
  void OnDisabled() override;

 private:
  friend class Physics;

  bool IsDynamic() const { return !_kinematic; }

  // What every step reads of a body at rest (placing it, looking round it, seeing that it did
  // not move) fills the end of the component's first cache line and the second; the rest of
  // its state, read while it moves, lies after.
  float _innerRadius = 0.f;  // the thinnest of its solid shapes, kept by Physics
  glm::vec3 _position{0.f};  // world position during a step, kept by Physics
  bool _kinematic = false;
  bool _sleeping = false;
  bool _moved = false;  // physics moved it this step
  bool _useGravity = true;
  // Kept by Physics.
  glm::vec3 _lastWritten{0.f};  // world position physics last left the object at
  glm::vec3 _stepMove{0.f};     // how far the last step moved it
  bool _registered = false;
  bool _innerStale = true;  // a collider of it came, went, changed shape or turned solid or not
  SlotList _colliders;

  uint64_t _id;
  float _mass = 1.f;
  float _drag = 0.f;
  float _bounciness = 0.3f;
  float _friction = 0.6f;
  float _restTime = 0.f;
  glm::vec3 _velocity{0.f};
  glm::vec3 _force{0.f};
  Physics* _physics = nullptr;
};

}  // namespace engine
