#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

/// The kinds of collider shape.
enum class ShapeType { Sphere, Box, Capsule };

/// A collider's shape placed in world space, with its object's position, rotation and scale
/// already applied. Spheres and capsules are both "round" shapes: every point within `radius`
/// of the segment `p0`-`p1` (a sphere's segment has no length).
struct WorldShape {
  // A round shape's fields first: a query or a zone testing one reads half a cache line.
  ShapeType type = ShapeType::Sphere;  ///< which fields below are meaningful
  float radius = 0.f;                  ///< sphere and capsule radius
  glm::vec3 p0{0.f};                   ///< sphere and capsule: one end of the core segment
  glm::vec3 p1{0.f};                   ///< sphere and capsule: the other end
  glm::vec3 center{0.f};               ///< centre of the shape
  glm::vec3 halfExtents{0.f};          ///< box: half size along each of its axes
  glm::mat3 axes{1.f};                 ///< box: its local x, y and z axes as columns

  /// True for spheres and capsules.
  bool IsRound() const { return type != ShapeType::Box; }
  /// The radius of the largest sphere that fits inside the shape around its core.
  float InnerRadius() const;
  /// The world box around the shape.
  Aabb Bounds() const;
  /// The same shape moved by `delta`.
  void Translate(glm::vec3 delta);

  /// A sphere.
  static WorldShape Sphere(glm::vec3 center, float radius);
  /// A box; `axes` holds its unit axes as columns.
  static WorldShape Box(glm::vec3 center, glm::vec3 halfExtents, const glm::mat3& axes);
  /// A capsule around the segment `a`-`b`.
  static WorldShape Capsule(glm::vec3 a, glm::vec3 b, float radius);
};

}  // namespace engine
