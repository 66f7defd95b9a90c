#pragma once
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// An axis-aligned box in world space, given by its lowest and highest corners.
struct Aabb {
  glm::vec3 min{0.f};  ///< lowest corner
  glm::vec3 max{0.f};  ///< highest corner

  /// True when the two boxes overlap or touch.
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  /// The box grown by `margin` on every side.
  Aabb Expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
  /// The smallest box holding both.
  Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  /// The box moved by `delta`.
  Aabb Translated(glm::vec3 delta) const { return {min + delta, max + delta}; }
};

}  // namespace engine
