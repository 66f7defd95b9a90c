/*
 * Keeps a body's settings and motion state and ties its life to the simulation. Setters refuse or
 * clamp values out of range, and changes of velocity, force, gravity or kind wake the body.
 * Enabling adds it to the current runtime's physics; disabling clears its motion and takes it out.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {
// Atomic, so bodies created on different threads still get distinct ids.
std::atomic<uint64_t> g_nextBodyId{1};
}

RigidBody::RigidBody() : _id(g_nextBodyId++) {}

RigidBody::~RigidBody() {
  if (_physics && _registered) _physics->RemoveBody(*this);
}

void RigidBody::SetMass(float mass) {
  // Written so that NaN fails too; AddImpulse divides by the mass.
  if (!(mass > 0.f) || !std::isfinite(mass)) {
    Log::Warning("rigid body mass must be a positive number; " + DebugName() + " keeps " +
                 std::to_string(_mass));
    return;
  }
  _mass = mass;
}

void RigidBody::SetVelocity(glm::vec3 velocity) {
  if (_kinematic) return;
  _velocity = velocity;
  WakeUp();
}

void RigidBody::AddImpulse(glm::vec3 impulse) {
  if (_kinematic) return;
  // An impulse of 6 on a mass of 2 adds 3 to the velocity.
  _velocity += impulse / _mass;
  WakeUp();
}

void RigidBody::AddForce(glm::vec3 force) {
  if (_kinematic) return;
  _force += force;
  WakeUp();
}

void RigidBody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  WakeUp();
}

void RigidBody::SetKinematic(bool kinematic) {
  // Setting the same kind again must not wake a sleeping body.
  if (kinematic == _kinematic) return;
  _kinematic = kinematic;
  if (kinematic) {
    _velocity = glm::vec3(0.f);
    _force = glm::vec3(0.f);
  }
  WakeUp();
}

void RigidBody::SetDrag(float drag) {
  _drag = std::max(drag, 0.f);
}

void RigidBody::SetBounciness(float bounciness) {
  _bounciness = std::clamp(bounciness, 0.f, 1.f);
}

void RigidBody::SetFriction(float friction) {
  _friction = std::max(friction, 0.f);
}

void RigidBody::WakeUp() {
  _sleeping = false;
  _restTime = 0.f;
}

void RigidBody::Sleep() {
  _sleeping = true;
  _velocity = glm::vec3(0.f);
  _force = glm::vec3(0.f);
}

void RigidBody::OnEnabled() {
  Runtime::Current().GetPhysics().AddBody(*this);
}

void RigidBody::OnDisabled() {
  _velocity = glm::vec3(0.f);
  _force = glm::vec3(0.f);
  // Clears the sleep state, so the body is awake when enabled again.
  WakeUp();
  if (_physics && _registered) _physics->RemoveBody(*this);
}

}  // namespace engine
