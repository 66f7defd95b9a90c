#pragma once
#include <span>

#include <glm/vec3.hpp>

#include "engine/physics/ContactManifold.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class RigidBody;

/// A solid contact that began, as `Component::OnContact` receives it: seen from the object whose
/// hook runs. Pointers are valid during the hook only; keep a `Ref` beyond it.
struct Contact {
  /// The most points one contact carries.
  static constexpr int kMaxPoints = ContactManifold::kMaxPoints;

  Collider* thisCollider = nullptr;  ///< this object's collider that touched
  Collider* collider = nullptr;      ///< the other collider; null for the floor plane
  RigidBody* body = nullptr;         ///< the other collider's rigid body, or null
  int otherLayer = 0;               ///< the layer of what was touched (the floor plane's own layer)
  glm::vec3 normal{0.f, 1.f, 0.f};  ///< unit direction from the other collider towards this one
  glm::vec3 relativeVelocity{0.f};  ///< this side's velocity minus the other's, before impact
  ContactPoint points[kMaxPoints]{};  ///< the points where they touch
  int pointCount = 0;                 ///< number of points in use (at least 1)

  /// The points in use.
  std::span<const ContactPoint> Points() const { return {points, static_cast<size_t>(pointCount)}; }
};

}  // namespace engine
