/*
 * Ties a collider's time in the simulation to its component being enabled, and answers questions
 * about its body and shape through the physics layer while it holds a slot there. A slot below 0
 * means it is outside.
 */
#include "engine/physics/Collider.h"

#include <atomic>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextColliderId{1};
}

Collider::Collider(ShapeType shape) : _id(g_nextColliderId++), _shape(shape) {}

Collider::~Collider() {
  if (_physics && _slot >= 0) _physics->ForgetCollider(*this);
}

int Collider::Layer() const {
  return Object().Layer();
}

RigidBody* Collider::AttachedBody() const {
  return _physics && _slot >= 0 ? _physics->BodyOf(*this) : nullptr;
}

WorldShape Collider::PlacedShape() const {
  // Inside the simulation this is the last placed shape, which can lag behind the transform;
  // outside, it is computed afresh.
  if (_physics && _slot >= 0) return _physics->ShapeOf(*this);
  return ComputeWorldShape(GetTransform().LocalToWorld());
}

void Collider::OnEnabled() {
  Physics& physics = Runtime::Current().GetPhysics();
  physics.AddCollider(*this);
}

void Collider::OnDisabled() {
  if (_physics && _slot >= 0) _physics->RemoveCollider(*this);
}

void Collider::Decompose(const glm::mat4& m, glm::mat3& axes, glm::vec3& scale) {
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 col(m[i]);
    const float len = glm::length(col);
    scale[i] = len;
    // Dividing by a near-zero length would give unusable axes; the scale still keeps the measured
    // length.
    if (len > 1e-12f) {
      axes[i] = col / len;
    } else {
      axes[i] = glm::vec3(0.f);
      axes[i][i] = 1.f;
    }
  }
}

}  // namespace engine
