#pragma once
#include <glm/vec3.hpp>

namespace engine {

class Collider;

/// What a line cast or ray cast hit first.
struct RaycastHit {
  Collider* collider = nullptr;     ///< the collider hit; null for the floor plane
  glm::vec3 point{0.f};             ///< where the line meets the surface, in world space
  glm::vec3 normal{0.f, 1.f, 0.f};  ///< the surface's outward unit normal there
  float distance = 0.f;             ///< distance from the start of the line to `point`
  int layer = 0;                    ///< the layer of what was hit
};

}  // namespace engine
