#pragma once
#include <glm/vec3.hpp>

namespace engine {

class Collider;

/// One point where two colliders touch, seen from one of them ("this" collider).
struct ContactPoint {
  glm::vec3 point{0.f};               ///< the point, in world space
  glm::vec3 normal{0.f, 1.f, 0.f};    ///< unit direction from the other collider towards this one
  float separation = 0.f;             ///< gap between the shapes; negative while they overlap
  Collider* thisCollider = nullptr;   ///< the collider whose hook receives the contact
  Collider* otherCollider = nullptr;  ///< the collider touched; null for the floor plane
  int otherLayer = 0;  ///< the layer of what was touched (the floor plane's own layer)
};

}  // namespace engine
