#pragma once
#include <glm/vec3.hpp>

namespace engine {

/// A half-line in world space: points origin + t * direction for t >= 0.
struct Ray {
  glm::vec3 origin{0.f};               ///< where it starts
  glm::vec3 direction{0.f, 0.f, 1.f};  ///< unit length

  /// The point at distance `t` along the ray.
  glm::vec3 GetPoint(float t) const { return origin + direction * t; }
};

}  // namespace engine
