/*
 * Finds contacts, overlaps and ray hits between boxes and round shapes, where a round shape is a
 * core segment `p0`-`p1` with a radius around it. `Collide` picks one of three pair routines by
 * `IsRound`, and those rest on the nearest-point helpers: segment to segment for two round shapes,
 * deepest point of a core for round against box, separating axes for two boxes. `SphereCast`
 * becomes a `Ray` against a grown copy of the shape. Results go to the caller's out parameters; no
 * state is kept between calls.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::geometry {
namespace {

// Guards divisions against both lengths and squared lengths; as a squared length it stands for
// about 3e-5 units.
constexpr float kEpsilon = 1e-9f;

// Dot products undo `FromBoxLocal` only while the box's axes are unit length and perpendicular to
// each other.
glm::vec3 ToBoxLocal(const WorldShape& box, glm::vec3 p) {
  const glm::vec3 d = p - box.center;
  return {glm::dot(box.axes[0], d), glm::dot(box.axes[1], d), glm::dot(box.axes[2], d)};
}

glm::vec3 FromBoxLocal(const WorldShape& box, glm::vec3 q) {
  return box.center + box.axes[0] * q.x + box.axes[1] * q.y + box.axes[2] * q.z;
}

// The outward direction of a box at a point, for a point outside (away from the nearest surface
// point) and inside (out through the nearest face).
glm::vec3 BoxNormalAt(const WorldShape& box, glm::vec3 p, float signedDistance) {
  // At or barely off the surface the offset to the nearest point is mostly rounding, and inside it
  // is zero because `ClosestOnBox` returns the point itself, so both cases take the face choice
  // below.
  if (signedDistance > 1e-6f) {
    const glm::vec3 n = p - ClosestOnBox(box, p);
    const float len = glm::length(n);
    if (len > kEpsilon) return n / len;
  }
  // The least negative gap marks the nearest face. With half extents 1 and q = (0.9, 0.2, 0) the
  // gaps are -0.1, -0.8 and -1, so the answer is the first axis, positive side.
  const glm::vec3 q = ToBoxLocal(box, p);
  int axis = 0;
  float best = -INFINITY;
  for (int i = 0; i < 3; ++i) {
    const float gap = std::abs(q[i]) - box.halfExtents[i];
    if (gap > best) {
      best = gap;
      axis = i;
    }
  }
  return box.axes[axis] * (q[axis] < 0.f ? -1.f : 1.f);
}

// Each bit of the index picks the side on one axis: corner 5 (binary 101) is +x, -y, +z.
void Corners(const WorldShape& box, glm::vec3 (&out)[8]) {
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
    out[i] = FromBoxLocal(box, sign * box.halfExtents);
  }
}

// Two round shapes touch as two spheres would, placed at the nearest points of their cores. With
// radii 0.5 and 0.5 and cores 0.9 apart the depth is 0.1; at 1.05 apart and a margin of 0.1 it is
// still a contact, with depth -0.05.
bool RoundRound(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out) {
  glm::vec3 ca, cb;
  ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
  const float reach = a.radius + b.radius;
  const glm::vec3 d = ca - cb;
  const float dist2 = glm::dot(d, d);
  if (dist2 > (reach + margin) * (reach + margin)) return false;
  const float dist = std::sqrt(dist2);
  glm::vec3 n;
  // Below this distance the direction between the cores is unreliable and dividing could give NaN.
  if (dist > 1e-6f) {
    n = d / dist;
  } else {
    // Cores cross: push apart along the line between centres, or straight up when they coincide.
    const glm::vec3 c = a.center - b.center;
    const float cl = glm::length(c);
    n = cl > 1e-6f ? c / cl : glm::vec3(0.f, 1.f, 0.f);
  }
  out.normal = n;
  out.depth = reach - dist;
  out.count = 0;
  // The point lies on the surface of `b`, not midway, so the points for the capsule's ends below
  // are placed on `b` too.
  out.AddPoint(cb + n * b.radius);
  // A capsule lying along another shape touches it at both ends.
  if (a.type == ShapeType::Capsule) {
    for (glm::vec3 end : {a.p0, a.p1}) {
      // This end is the nearest point already added; a second copy would use up a slot in the
      // manifold.
      if (glm::length(end - ca) < 1e-4f) continue;
      const glm::vec3 onB = ClosestOnSegment(b.p0, b.p1, end);
      const glm::vec3 e = end - onB;
      if (glm::dot(e, e) <= (reach + margin) * (reach + margin)) {
        const float el = glm::length(e);
        out.AddPoint(onB + (el > 1e-6f ? e / el : n) * b.radius);
      }
    }
  }
  return true;
}

// `round` against `box`, normal from the box towards the round shape.
bool RoundBox(const WorldShape& round, const WorldShape& box, float margin, ContactManifold& out) {
  // The core is reduced to the one point deepest in the box or nearest to it; from there the test
  // is that of a sphere.
  const float t = DeepestSegmentParamInBox(box, round.p0, round.p1);
  const glm::vec3 p = round.p0 + (round.p1 - round.p0) * t;
  const float sd = BoxSignedDistance(box, p);
  if (sd > round.radius + margin) return false;
  const glm::vec3 n = BoxNormalAt(box, p, sd);
  out.normal = n;
  // The signed distance covers both cases: with radius 0.5, a core point 0.4 outside gives depth
  // 0.1, and one 0.2 inside gives 0.7.
  out.depth = round.radius - sd;
  out.count = 0;
  // Stepping back along the normal by the signed distance lands on the box's surface from either
  // side.
  out.AddPoint(p - n * sd);
  if (round.type == ShapeType::Capsule) {
    for (glm::vec3 end : {round.p0, round.p1}) {
      if (glm::length(end - p) < 1e-4f) continue;
      const float sde = BoxSignedDistance(box, end);
      // The ends reuse the normal of the deepest point, since a manifold holds a single normal for
      // all its points.
      if (sde <= round.radius + margin) out.AddPoint(end - n * sde);
    }
  }
  return true;
}

// Separating axis test over 15 candidates: three face axes of each box and the nine cross products
// of their edges. One axis with a gap beyond the margin proves the boxes apart; otherwise the axis
// of least overlap gives normal and depth.
bool BoxBox(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out) {
  const glm::vec3 t = a.center - b.center;
  float best = INFINITY;
  glm::vec3 bestAxis(0.f, 1.f, 0.f);
  auto test = [&](glm::vec3 axis, bool face) {
    const float len = glm::length(axis);
    if (len < 1e-6f) return true;  // parallel edges: covered by the face axes
    axis /= len;
    float ra = 0.f, rb = 0.f;
    for (int i = 0; i < 3; ++i) {
      // Half the length of each box's shadow on the axis.
      ra += a.halfExtents[i] * std::abs(glm::dot(a.axes[i], axis));
      rb += b.halfExtents[i] * std::abs(glm::dot(b.axes[i], axis));
    }
    const float along = glm::dot(t, axis);
    const float overlap = ra + rb - std::abs(along);
    if (overlap < -margin) return false;
    // Face axes win ties so that resting boxes get a clean face normal.
    if (overlap < best - (face ? 0.f : 1e-3f)) {
      // An edge axis must beat the best by more than 0.001: at 0.0995 it does not replace a face
      // at 0.1. This relies on the face axes being tested first.
      best = overlap;
      // The sign turns the axis so that it points from `b` towards `a`.
      bestAxis = along < 0.f ? -axis : axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axes[i], true)) return false;
  for (int i = 0; i < 3; ++i)
    if (!test(b.axes[i], true)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(a.axes[i], b.axes[j]), false)) return false;

  out.normal = bestAxis;
  out.depth = best;
  out.count = 0;
  // Corners of either box inside or near the other become the points. Those of `a` go first, and
  // `AddPoint` drops what comes after the manifold is full.
  glm::vec3 corners[8];
  Corners(a, corners);
  for (const glm::vec3& c : corners)
    if (BoxSignedDistance(b, c) <= margin) out.AddPoint(c);
  Corners(b, corners);
  for (const glm::vec3& c : corners)
    if (BoxSignedDistance(a, c) <= margin) out.AddPoint(c);
  if (out.count == 0) {
    // Edge against edge: halfway between the two deepest corners.
    glm::vec3 sa = a.center, sb = b.center;
    // From each centre, step along every axis to the corner facing the other box: against the
    // normal for `a`, along it for `b`.
    for (int i = 0; i < 3; ++i) {
      sa -= a.axes[i] * (a.halfExtents[i] * (glm::dot(a.axes[i], bestAxis) < 0.f ? -1.f : 1.f));
      sb += b.axes[i] * (b.halfExtents[i] * (glm::dot(b.axes[i], bestAxis) < 0.f ? -1.f : 1.f));
    }
    out.AddPoint((sa + sb) * 0.5f);
  }
  return true;
}

// Solves t² + 2bt + cc = 0, which holds only for a unit `d`. From (0, 0, -3) along +z at a unit
// sphere in the origin, b = -3 and cc = 8, so disc = 1 and the hit is at 3 - 1 = 2. `t` is written
// only on a hit.
bool RaySphere(glm::vec3 c, float r, glm::vec3 o, glm::vec3 d, float maxT, float& t) {
  const glm::vec3 oc = o - c;
  const float b = glm::dot(oc, d);
  const float cc = glm::dot(oc, oc) - r * r;
  if (cc <= 0.f) return false;  // starts inside
  const float disc = b * b - cc;
  if (disc < 0.f) return false;
  const float hit = -b - std::sqrt(disc);
  if (hit < 0.f || hit > maxT) return false;
  t = hit;
  return true;
}

// A capsule is the union of two end spheres and a cylinder side, so its first hit is the earliest
// of the three.
bool RayRound(const WorldShape& s, glm::vec3 o, glm::vec3 d, float maxT, float& t,
              glm::vec3& normal) {
  const glm::vec3 ba = s.p1 - s.p0;
  const glm::vec3 onCore = ClosestOnSegment(s.p0, s.p1, o);
  // Starting inside or on the surface counts as no hit, for the capsule as a whole.
  if (glm::dot(o - onCore, o - onCore) <= s.radius * s.radius) return false;
  float best = INFINITY;
  float hit;
  if (RaySphere(s.p0, s.radius, o, d, maxT, hit)) best = std::min(best, hit);
  if (RaySphere(s.p1, s.radius, o, d, maxT, hit)) best = std::min(best, hit);
  const float baba = glm::dot(ba, ba);
  if (baba > kEpsilon) {
    // The side of the capsule: an infinite cylinder cut to the segment's length.
    const glm::vec3 oa = o - s.p0;
    const float bard = glm::dot(ba, d);
    const float baoa = glm::dot(ba, oa);
    const float A = baba - bard * bard;
    // A / baba is the squared sine of the angle between ray and core, so the limit doesn't depend
    // on the capsule's length. Nearly parallel rays skip the division and are left to the end
    // spheres.
    if (A > 1e-6f * baba) {
      const float B = baba * glm::dot(d, oa) - baoa * bard;
      const float C = baba * glm::dot(oa, oa) - baoa * baoa - s.radius * s.radius * baba;
      const float h = B * B - A * C;
      if (h >= 0.f) {
        const float tc = (-B - std::sqrt(h)) / A;
        // Position along the core, scaled by its length squared, so 0 to `baba` spans the segment.
        // Hits beyond it belong to the end spheres.
        const float y = baoa + tc * bard;
        if (tc >= 0.f && tc <= maxT && y > 0.f && y < baba) best = std::min(best, tc);
      }
    }
  }
  if (!(best <= maxT)) return false;
  t = best;
  const glm::vec3 p = o + d * t;
  const glm::vec3 n = p - ClosestOnSegment(s.p0, s.p1, p);
  const float len = glm::length(n);
  // With no usable offset from the core, as for a radius near zero, the normal faces back along
  // the ray.
  normal = len > kEpsilon ? n / len : -d;
  return true;
}

// Slab test: the ray is inside the box where its spans between the three pairs of faces overlap.
// The latest entry is the hit, and the axis it came from gives the normal.
bool RayBox(const WorldShape& s, glm::vec3 o, glm::vec3 d, float maxT, float& t,
            glm::vec3& normal) {
  const glm::vec3 ol = ToBoxLocal(s, o);
  const glm::vec3 dl{glm::dot(s.axes[0], d), glm::dot(s.axes[1], d), glm::dot(s.axes[2], d)};
  if (std::abs(ol.x) <= s.halfExtents.x && std::abs(ol.y) <= s.halfExtents.y &&
      std::abs(ol.z) <= s.halfExtents.z)
    return false;  // starts inside
  float tmin = 0.f, tmax = maxT;
  int enterAxis = -1;
  float enterSign = 1.f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces, the ray is either between them for its whole length or
    // never; dividing would give infinities or NaN.
    if (std::abs(dl[i]) < 1e-12f) {
      if (std::abs(ol[i]) > s.halfExtents[i]) return false;
      continue;
    }
    const float inv = 1.f / dl[i];
    float t1 = (-s.halfExtents[i] - ol[i]) * inv;
    float t2 = (s.halfExtents[i] - ol[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      enterAxis = i;
      // Moving in the positive direction enters by the negative face. From x = -3 towards +x with
      // half extent 1, t1 = 2, t2 = 4 and the normal is minus the axis.
      enterSign = dl[i] > 0.f ? -1.f : 1.f;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (enterAxis < 0) return false;
  t = tmin;
  normal = s.axes[enterAxis] * enterSign;
  return true;
}

}  // namespace

glm::vec3 ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p, float* t) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment of almost no length is treated as the point `a`.
  float u = len2 > kEpsilon ? glm::dot(p - a, ab) / len2 : 0.f;
  u = std::clamp(u, 0.f, 1.f);
  if (t) *t = u;
  return a + ab * u;
}

// Minimises the distance over both parameters: `s` is solved for the infinite lines and clamped,
// `t` follows from it, and if `t` had to be clamped `s` is solved again for that end.
void ClosestSegmentSegment(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, glm::vec3& c1,
                           glm::vec3& c2) {
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.f, t = 0.f;
  if (a <= kEpsilon && e <= kEpsilon) {
    s = t = 0.f;
  } else if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments have no single answer, so start at s = 0 and let the clamping of `t`
      // correct it. For (0,0,0)-(2,0,0) and (3,1,0)-(5,1,0), `t` comes out as -1.5, is set to 0,
      // and `s` becomes 1: the facing ends.
      s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

glm::vec3 ClosestOnBox(const WorldShape& box, glm::vec3 p) {
  const glm::vec3 q = glm::clamp(ToBoxLocal(box, p), -box.halfExtents, box.halfExtents);
  return FromBoxLocal(box, q);
}

// At most one of the two parts is nonzero. With half extents 1, local point (4, 5, 0) gives d =
// (3, 4, -1) and distance 5, while (0.5, 0, 0) gives -0.5, the way to the nearest face.
float BoxSignedDistance(const WorldShape& box, glm::vec3 p) {
  const glm::vec3 d = glm::abs(ToBoxLocal(box, p)) - box.halfExtents;
  const float outside = glm::length(glm::max(d, glm::vec3(0.f)));
  const float inside = std::min(std::max({d.x, d.y, d.z}), 0.f);
  return outside + inside;
}

namespace {

// The segment q0 + d t (0 <= t <= 1) in a box's frame against the box |q| <= h.
struct LocalSegment {
  glm::vec3 q0, d, h;
  glm::vec3 At(float t) const { return q0 + d * t; }
  // How far inside the point at t is: the largest of the six lines +-q_i(t) - h_i.
  float Gap(float t) const {
    const glm::vec3 q = At(t);
    return std::max({std::abs(q.x) - h.x, std::abs(q.y) - h.y, std::abs(q.z) - h.z});
  }
  // The squared distance from the point at t to the box (0 inside).
  float Outside2(float t) const {
    const glm::vec3 e = glm::max(glm::abs(At(t)) - h, glm::vec3(0.f));
    return glm::dot(e, e);
  }
};

// Slopes up to this size count as zero, so nearly constant coordinates are not divided by.
constexpr float kFlat = 1e-12f;

// The deepest point of the part [enter, leave] inside the box. The depth there is a convex
// polyline (the largest of six lines), so its lowest point is an end or where two lines cross.
float DeepestInside(const LocalSegment& s, float enter, float leave) {
  float bestT = enter;
  float best = s.Gap(enter);
  auto consider = [&](float t) {
    // Written as a negation so that a NaN parameter is rejected too.
    if (!(t >= enter && t <= leave)) return;
    const float g = s.Gap(t);
    if (g < best) {
      best = g;
      bestT = t;
    }
  };
  consider(leave);
  float slope[6], offset[6];
  for (int i = 0; i < 3; ++i) {
    slope[2 * i] = s.d[i];
    offset[2 * i] = s.q0[i] - s.h[i];
    slope[2 * i + 1] = -s.d[i];
    offset[2 * i + 1] = -s.q0[i] - s.h[i];
  }
  for (int k = 0; k < 6; ++k) {
    for (int l = k + 1; l < 6; ++l) {
      const float ds = slope[k] - slope[l];
      if (std::abs(ds) > kFlat) consider((offset[l] - offset[k]) / ds);
    }
  }
  return bestT;
}

// The point nearest to the box of a segment that misses it. Between the places where a
// coordinate crosses a face's plane the squared distance is one quadratic; the nearest point is
// the lowest of their lowest points.
float NearestOutside(const LocalSegment& s) {
  // Room for both ends and at most two face crossings per axis.
  float cuts[8];
  int count = 0;
  cuts[count++] = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(s.d[i]) <= kFlat) continue;
    for (float side : {-1.f, 1.f}) {
      const float t = (side * s.h[i] - s.q0[i]) / s.d[i];
      if (t > 0.f && t < 1.f) cuts[count++] = t;
    }
  }
  cuts[count++] = 1.f;
  std::sort(cuts, cuts + count);
  float bestT = 0.f;
  float best = s.Outside2(0.f);
  for (int k = 0; k + 1 < count; ++k) {
    // No face plane is crossed within a piece, so its midpoint tells which coordinates lie
    // outside, and on which side, for the whole piece.
    const glm::vec3 mid = s.At(0.5f * (cuts[k] + cuts[k + 1]));
    float num = 0.f, den = 0.f;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(mid[i]) <= s.h[i]) continue;
      const float e0 = s.q0[i] - (mid[i] > 0.f ? s.h[i] : -s.h[i]);
      num += e0 * s.d[i];
      den += s.d[i] * s.d[i];
    }
    // Setting the derivative to zero gives -num / den, clamped to the piece the quadratic holds
    // for. A zero `den` means the distance is constant there, so either end will do.
    const float t = den > kFlat ? std::clamp(-num / den, cuts[k], cuts[k + 1]) : cuts[k];
    for (float c : {t, cuts[k + 1]}) {
      const float o = s.Outside2(c);
      if (o < best) {
        best = o;
        bestT = c;
      }
    }
  }
  return bestT;
}

}  // namespace

float DeepestSegmentParamInBox(const WorldShape& box, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  // Covers a core that is a single point: any parameter gives the same place.
  if (glm::dot(ab, ab) < 1e-12f) return 0.f;
  LocalSegment s;
  s.q0 = ToBoxLocal(box, a);
  s.d = {glm::dot(box.axes[0], ab), glm::dot(box.axes[1], ab), glm::dot(box.axes[2], ab)};
  s.h = box.halfExtents;
  // The part of the segment inside every slab |q_i| <= h_i is the part inside the box.
  float enter = 0.f, leave = 1.f;
  for (int i = 0; i < 3 && enter <= leave; ++i) {
    if (std::abs(s.d[i]) <= kFlat) {
      // Parallel to the slab and outside it, so the segment misses the box; since `enter` never
      // drops below 0, this ends the loop and selects `NearestOutside`.
      if (std::abs(s.q0[i]) > s.h[i]) leave = -1.f;
      continue;
    }
    float t0 = (-s.h[i] - s.q0[i]) / s.d[i];
    float t1 = (s.h[i] - s.q0[i]) / s.d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  return enter <= leave ? DeepestInside(s, enter, leave) : NearestOutside(s);
}

bool Collide(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out) {
  if (a.IsRound() && b.IsRound()) return RoundRound(a, b, margin, out);
  if (a.IsRound()) return RoundBox(a, b, margin, out);
  if (b.IsRound()) {
    if (!RoundBox(b, a, margin, out)) return false;
    // `RoundBox` gives the normal from the box towards the round shape, which here is from `a` to
    // `b`; flipping it restores the promised direction. The points stay as they are.
    out.normal = -out.normal;
    return true;
  }
  return BoxBox(a, b, margin, out);
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  ContactManifold m;
  // The depth is checked as well because rounding in the pair tests can let a hair's gap through
  // at zero margin.
  return Collide(a, b, 0.f, m) && m.depth >= 0.f;
}

bool OverlapSphere(const WorldShape& s, glm::vec3 center, float radius) {
  if (s.IsRound()) {
    const glm::vec3 d = center - ClosestOnSegment(s.p0, s.p1, center);
    const float reach = radius + s.radius;
    return glm::dot(d, d) <= reach * reach;
  }
  // For a centre inside the box the nearest point is the centre itself, so the distance is 0 and
  // the test passes.
  const glm::vec3 d = center - ClosestOnBox(s, center);
  return glm::dot(d, d) <= radius * radius;
}

// The floor has no underside: a shape wholly below it still collides, with a depth reaching to its
// lowest point. The normal and the count are overwritten even when the answer is false.
bool CollideFloor(const WorldShape& a, float height, float margin, ContactManifold& out) {
  out.normal = {0.f, 1.f, 0.f};
  out.count = 0;
  if (a.IsRound()) {
    const float low = std::min(a.p0.y, a.p1.y) - a.radius;
    if (low - height > margin) return false;
    out.depth = height - low;
    const glm::vec3 ends[2] = {a.p0, a.p1};
    // Ends that coincide count as one, so a sphere gives one point rather than two equal ones.
    const int endCount = glm::length(a.p1 - a.p0) > 1e-4f ? 2 : 1;
    for (int i = 0; i < endCount; ++i) {
      if (ends[i].y - a.radius - height <= margin) out.AddPoint({ends[i].x, height, ends[i].z});
    }
    return true;
  }
  glm::vec3 corners[8];
  Corners(a, corners);
  float low = INFINITY;
  for (const glm::vec3& c : corners) low = std::min(low, c.y);
  if (low - height > margin) return false;
  out.depth = height - low;
  for (const glm::vec3& c : corners)
    if (c.y - height <= margin) out.AddPoint({c.x, height, c.z});
  return true;
}

bool Ray(const WorldShape& s, glm::vec3 origin, glm::vec3 dir, float maxT, float& t,
         glm::vec3& normal) {
  return s.IsRound() ? RayRound(s, origin, dir, maxT, t, normal)
                     : RayBox(s, origin, dir, maxT, t, normal);
}

bool SphereCast(const WorldShape& s, glm::vec3 from, glm::vec3 delta, float radius,
                float& fraction) {
  const float len = glm::length(delta);
  if (len < 1e-9f) return false;
  // Growing a copy by the sphere's radius lets the sphere's centre be traced as a plain ray.
  WorldShape grown = s;
  if (grown.IsRound()) {
    grown.radius += radius;
  } else {
    grown.halfExtents += glm::vec3(radius);
  }
  float t;
  glm::vec3 n;
  if (!Ray(grown, from, delta / len, len, t, n)) return false;
  // The ray was limited to `len`, so the fraction lies between 0 and 1: a hit at 1 on a move of 4
  // gives 0.25. It is left unwritten when nothing is met.
  fraction = t / len;
  return true;
}

}  // namespace engine::geometry
