#pragma once
#include <glm/vec3.hpp>

namespace engine {

/// How one shape touches another, as the narrow phase finds it: moving the first shape by
/// `normal` × `depth` separates the two.
struct ContactManifold {
  /// The most contact points kept for one pair.
  static constexpr int kMaxPoints = 8;

  glm::vec3 normal{0.f, 1.f, 0.f};  ///< unit direction from the second shape towards the first
  float depth = 0.f;                ///< penetration; negative for a gap within the margin
  glm::vec3 points[kMaxPoints]{};   ///< where the shapes touch, in world space
  int count = 0;                    ///< number of points in use

  /// Adds a point unless the manifold is full.
  void AddPoint(glm::vec3 p) {
    if (count < kMaxPoints) points[count++] = p;
  }
};

}  // namespace engine
