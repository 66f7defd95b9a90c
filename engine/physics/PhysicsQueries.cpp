// Overlap queries, line casts and ray casts.
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// A ray "without end" stops here; the grid clips it to the occupied cells anyway.
constexpr float kLongestRay = 1e7f;

// One NaN or infinite component is enough to fail.
bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// mat3_cast expects a unit quaternion, so one of length 2 is halved first. A zero, NaN or infinite
// length gives the unrotated axes; the negated comparison is what catches NaN.
glm::mat3 RotationAxes(glm::quat q) {
  const float len = glm::length(q);
  if (!(len > 1e-12f) || !std::isfinite(len)) return glm::mat3(1.f);
  return glm::mat3_cast(q / len);
}

}  // namespace

// Reads the layer from the object itself, not the one noted in the slot view for the step.
bool Physics::Queryable(const SlotView& v, LayerMask mask) {
  // An object destroyed earlier in the frame is already gone as far as the game can tell.
  const SceneObject& o = *v.object;
  return (Layers::Bit(o.Layer()) & mask) != 0 && !o.IsDestroyed();
}

// Shared by the overlap queries: filters candidates from cheap to costly and runs the exact shape
// test last. It appends to `out` and returns its whole size, so callers must clear it first.
template <class Test>
int Physics::Collect(const Aabb& area, LayerMask mask, bool includeTriggers, bool bruteForce,
                     std::vector<Collider*>& out, Test&& test) {
  auto consider = [&](uint32_t slot) {
    const SlotView& v = _views[slot];
    // The box first: most cell mates fail it.
    if (!v.collider || !v.bounds.Overlaps(area)) return;
    if ((!includeTriggers && v.collider->isTrigger) || !Queryable(v, mask) ||
        !test(_entries[slot].shape))
      return;
    out.push_back(v.collider);
  };
  if (bruteForce) {
    for (uint32_t slot = 0; slot < _views.size(); ++slot) consider(slot);
  } else {
    _grid.Query(area, consider);
  }
  // Sorting by id makes the result independent of the order in which the grid visits slots, and
  // equal in order to a brute force run.
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); });
  return static_cast<int>(out.size());
}

// A radius of 0 is allowed and tests a point. A negative, NaN or infinite radius, or a center that
// is not finite, gives an empty list and 0.
int Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                           std::vector<Collider*>& out, bool includeTriggers) {
  out.clear();
  if (!Finite(center) || !(radius >= 0.f) || !std::isfinite(radius)) return 0;
  const Aabb area{center - glm::vec3(radius), center + glm::vec3(radius)};
  return Collect(area, mask, includeTriggers, false, out,
                 [&](const WorldShape& s) { return geometry::OverlapSphere(s, center, radius); });
}

// Applies the same box and shape tests to every slot without the grid, so its answer can be held
// against that of OverlapSphere.
int Physics::OverlapSphereBruteForce(glm::vec3 center, float radius, LayerMask mask,
                                     std::vector<Collider*>& out, bool includeTriggers) {
  out.clear();
  if (!Finite(center) || !(radius >= 0.f) || !std::isfinite(radius)) return 0;
  const Aabb area{center - glm::vec3(radius), center + glm::vec3(radius)};
  return Collect(area, mask, includeTriggers, true, out,
                 [&](const WorldShape& s) { return geometry::OverlapSphere(s, center, radius); });
}

// Negative half extents count as positive. The candidates come from the axis-aligned bounds of the
// turned box, and the exact overlap then drops those that only touch its corners' surroundings.
int Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerMask mask,
                        std::vector<Collider*>& out, bool includeTriggers) {
  out.clear();
  if (!Finite(center) || !Finite(halfExtents)) return 0;
  const WorldShape box = WorldShape::Box(center, glm::abs(halfExtents), RotationAxes(rotation));
  return Collect(box.Bounds(), mask, includeTriggers, false, out,
                 [&](const WorldShape& s) { return geometry::Overlap(box, s); });
}

// The gridless counterpart of OverlapBox, with the same checks and the same exact test.
int Physics::OverlapBoxBruteForce(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                  LayerMask mask, std::vector<Collider*>& out,
                                  bool includeTriggers) {
  out.clear();
  if (!Finite(center) || !Finite(halfExtents)) return 0;
  const WorldShape box = WorldShape::Box(center, glm::abs(halfExtents), RotationAxes(rotation));
  return Collect(box.Bounds(), mask, includeTriggers, true, out,
                 [&](const WorldShape& s) { return geometry::Overlap(box, s); });
}

// Turns the two points into a unit direction and a length: (0,0,0) to (0,0,4) becomes (0,0,1) and
// 4. Points closer than 1e-9 give no usable direction and count as a miss.
bool Physics::Linecast(glm::vec3 from, glm::vec3 to, LayerMask mask, RaycastHit& hit,
                       bool includeTriggers) {
  if (!Finite(from) || !Finite(to)) return false;
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length < 1e-9f) return false;
  return CastSegment(from, d / length, length, mask, includeTriggers, hit);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                      RaycastHit& hit, bool includeTriggers) {
  // The negated comparison also refuses a NaN distance. Infinity passes and is cut to kLongestRay
  // below.
  if (!Finite(origin) || !Finite(direction) || !(maxDistance > 0.f)) return false;
  const float len = glm::length(direction);
  if (len < 1e-12f) return false;
  return CastSegment(origin, direction / len, std::min(maxDistance, kLongestRay), mask,
                     includeTriggers, hit);
}

// Finds the nearest hit among colliders, then lets the floor plane compete with it. `dir` must be
// of unit length, because hit distances are measured along it in world units.
bool Physics::CastSegment(glm::vec3 from, glm::vec3 dir, float length, LayerMask mask,
                          bool includeTriggers, RaycastHit& hit) {
  // Infinity keeps the early stop of the grid walk from holding before something is hit. That test
  // scales the cell's exit fraction by the length: 0.3 of a 10 unit segment is 3 units.
  float best = INFINITY;
  uint64_t bestId = 0;
  const Collider* bestCollider = nullptr;
  glm::vec3 bestNormal(0.f, 1.f, 0.f);
  auto visit = [&](uint32_t slot) {
    const SlotView& v = _views[slot];
    if (!v.collider || (!includeTriggers && v.collider->isTrigger)) return;
    if (!Queryable(v, mask)) return;
    float t;
    glm::vec3 n;
    if (!geometry::Ray(_entries[slot].shape, from, dir, length, t, n)) return;
    // On equal distance the lower id wins, so the result does not depend on the order of the
    // cells.
    if (t < best || (t == best && v.id < bestId)) {
      best = t;
      bestId = v.id;
      bestCollider = v.collider;
      bestNormal = n;
    }
  };
  // A hit no farther than where the walk leaves a cell cannot be beaten by later cells.
  _grid.QuerySegment(from, from + dir * length, visit,
                     [&](float tExit) { return best <= tExit * length; });
  bool floorHit = false;
  // The floor is hit only from above and on the way down, which also rules out dividing by zero.
  // From height 5 to a floor at 0 with dir.y = -0.5, t is -5 / -0.5 = 10.
  if (_hasFloor && (Layers::Bit(_floorLayer) & mask) != 0 && dir.y < 0.f && from.y > _floorHeight) {
    const float t = (_floorHeight - from.y) / dir.y;
    // The floor has id 0, so it wins a tie.
    if (t <= length && t <= best) {
      best = t;
      floorHit = true;
    }
  }
  // `hit` is written only past this point, so a miss leaves the caller's value as it was.
  if (!floorHit && !bestCollider) return false;
  hit.collider = floorHit ? nullptr : const_cast<Collider*>(bestCollider);
  hit.point = from + dir * best;
  hit.normal = floorHit ? glm::vec3(0.f, 1.f, 0.f) : bestNormal;
  hit.distance = best;
  hit.layer = floorHit ? _floorLayer : bestCollider->Object().Layer();
  return true;
}

}  // namespace engine
