#pragma once
#include <glm/vec3.hpp>

#include "engine/physics/ContactManifold.h"
#include "engine/physics/WorldShape.h"

/// Shape tests of the physics layer, all in world space and single precision. Rays and casts
/// ignore a shape that they start inside, so a body resting on or sliding along a surface is not
/// stopped by it.
namespace engine::geometry {

/// The point of segment `a`-`b` nearest to `p`; `t` receives its parameter (0 at `a`).
glm::vec3 ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p, float* t = nullptr);
/// The nearest points `c1` on segment `p1`-`q1` and `c2` on segment `p2`-`q2`.
void ClosestSegmentSegment(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, glm::vec3& c1,
                           glm::vec3& c2);
/// The point of a box (surface or inside) nearest to `p`.
glm::vec3 ClosestOnBox(const WorldShape& box, glm::vec3 p);
/// Distance from `p` to a box's surface: positive outside, negative inside.
float BoxSignedDistance(const WorldShape& box, glm::vec3 p);
/// The parameter of the point of segment `a`-`b` deepest inside (or nearest to) a box.
float DeepestSegmentParamInBox(const WorldShape& box, glm::vec3 a, glm::vec3 b);

/// True when the two shapes overlap or touch.
bool Overlap(const WorldShape& a, const WorldShape& b);
/// True when the sphere overlaps or touches the shape (cheaper than `Overlap`).
bool OverlapSphere(const WorldShape& s, glm::vec3 center, float radius);

/// Contact of `a` against `b` when they are closer than `margin`; the manifold's normal points
/// from `b` towards `a`. Returns false when they are farther apart.
bool Collide(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out);
/// Contact of a shape against the infinite floor at `height` (normal straight up).
bool CollideFloor(const WorldShape& a, float height, float margin, ContactManifold& out);

/// The first hit of the ray `origin` + `dir` × t, 0 <= t <= `maxT`, with the shape; `dir` is a
/// unit vector. Gives the distance and the outward surface normal there.
bool Ray(const WorldShape& s, glm::vec3 origin, glm::vec3 dir, float maxT, float& t,
         glm::vec3& normal);
/// The first time, as a fraction of `delta`, at which a sphere of `radius` moving from `from`
/// by `delta` meets the shape. Boxes are grown by the radius on each side, so the time can be a
/// little early near their edges, never late.
bool SphereCast(const WorldShape& s, glm::vec3 from, glm::vec3 delta, float radius,
                float& fraction);

}  // namespace engine::geometry
