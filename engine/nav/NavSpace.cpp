#include "engine/nav/NavSpace.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/math/Trig.h"

namespace engine {
namespace {

// How far inside an inner corner of the area its path point sits.
constexpr float kInnerCornerInset = 0.05f;

// Slack on an obstacle's bounds, absolute and relative to the sizes involved, far more than
// the rounding of its shape's tests, so that a point outside the grown bounds is surely out of
// the obstacle's reach.
constexpr float kReachSlack = 1e-3f;
constexpr float kReachSlackPerUnit = 1e-5f;

// How far beyond its radius a body at `p` looks for obstacles that may push it.
float ReachOf(glm::vec2 p, float radius) {
  return radius + kReachSlack + kReachSlackPerUnit * (std::abs(p.x) + std::abs(p.y) + radius);
}

bool InRect(const NavSpace::Rect& r, glm::vec2 p) {
  return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y;
}

glm::vec2 ToLocal(const NavSpace::Obstacle& o, glm::vec2 p) {
  const glm::vec2 d = p - o.centre;
  return {d.x * o.cosYaw - d.y * o.sinYaw, d.x * o.sinYaw + d.y * o.cosYaw};
}

glm::vec2 ToWorld(const NavSpace::Obstacle& o, glm::vec2 l) {
  return o.centre + glm::vec2(l.x * o.cosYaw + l.y * o.sinYaw, -l.x * o.sinYaw + l.y * o.cosYaw);
}

float PointSegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  float t = len2 > 0.f ? glm::dot(p - a, ab) / len2 : 0.f;
  t = std::clamp(t, 0.f, 1.f);
  return glm::length(p - (a + ab * t));
}

// The part [t0, t1] of the segment a + (b - a) t, t in 0..1, inside the box [lo, hi]; false
// when they do not meet.
bool ClipSegment(glm::vec2 a, glm::vec2 b, glm::vec2 lo, glm::vec2 hi, float& t0, float& t1) {
  t0 = 0.f;
  t1 = 1.f;
  const glm::vec2 d = b - a;
  for (int k = 0; k < 2; ++k) {
    if (std::abs(d[k]) < 1e-9f) {
      if (a[k] < lo[k] || a[k] > hi[k]) return false;
      continue;
    }
    float ta = (lo[k] - a[k]) / d[k];
    float tb = (hi[k] - a[k]) / d[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

// Distance between a segment and an obstacle's outline; negative when the segment enters it.
float SegmentDistance(const NavSpace::Obstacle& o, glm::vec2 a, glm::vec2 b) {
  if (o.shape == NavSpace::Shape::Circle) return PointSegmentDistance(o.centre, a, b) - o.radius;
  const glm::vec2 la = ToLocal(o, a);
  const glm::vec2 lb = ToLocal(o, b);
  const glm::vec2 h = o.halfExtents;
  float t0, t1;
  if (ClipSegment(la, lb, -h, h, t0, t1)) return -1.f;
  auto boxDistance = [&](glm::vec2 p) { return glm::length(p - glm::clamp(p, -h, h)); };
  float d = std::min(boxDistance(la), boxDistance(lb));
  const glm::vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  for (const glm::vec2& c : corners) d = std::min(d, PointSegmentDistance(c, la, lb));
  return d;
}

// Signed distance from a point to an obstacle's outline, negative inside.
float SignedDistance(const NavSpace::Obstacle& o, glm::vec2 p) {
  if (o.shape == NavSpace::Shape::Circle) return glm::length(p - o.centre) - o.radius;
  const glm::vec2 q = glm::abs(ToLocal(o, p)) - o.halfExtents;
  const float outside = glm::length(glm::max(q, glm::vec2(0.f)));
  return outside > 0.f ? outside : std::max(q.x, q.y);
}

}  // namespace

int NavSpace::AddRect(glm::vec2 a, glm::vec2 b) {
  const int id = _nextId++;
  _rects.push_back(Rect{id, glm::min(a, b), glm::max(a, b)});
  RebuildInnerCorners();
  Changed();
  return id;
}

bool NavSpace::RemoveRect(int id) {
  auto it = std::find_if(_rects.begin(), _rects.end(), [&](const Rect& r) { return r.id == id; });
  if (it == _rects.end()) return false;
  _rects.erase(it);
  RebuildInnerCorners();
  Changed();
  return true;
}

int NavSpace::AddCircle(glm::vec2 centre, float radius) {
  const int id = _nextId++;
  radius = std::max(radius, 0.f);
  Obstacle o{id,
             Shape::Circle,
             centre,
             glm::vec2(radius),
             radius,
             1.f,
             0.f,
             centre - glm::vec2(radius),
             centre + glm::vec2(radius)};
  _obstacles.push_back(o);
  RebuildReaches();
  Changed();
  return id;
}

int NavSpace::AddBox(glm::vec2 centre, glm::vec2 halfExtents, float yawDegrees) {
  const int id = _nextId++;
  const glm::vec2 h = glm::max(halfExtents, glm::vec2(0.f));
  const float yaw = glm::radians(yawDegrees);
  const float c = engine::Cos(yaw);
  const float s = engine::Sin(yaw);
  const glm::vec2 reach(std::abs(c) * h.x + std::abs(s) * h.y,
                        std::abs(s) * h.x + std::abs(c) * h.y);
  _obstacles.push_back(
      Obstacle{id, Shape::Box, centre, h, 0.f, c, s, centre - reach, centre + reach});
  RebuildReaches();
  Changed();
  return id;
}

bool NavSpace::RemoveObstacle(int id) {
  auto it = std::find_if(_obstacles.begin(), _obstacles.end(),
                         [&](const Obstacle& o) { return o.id == id; });
  if (it == _obstacles.end()) return false;
  _obstacles.erase(it);
  RebuildReaches();
  Changed();
  return true;
}

void NavSpace::ClearArea() {
  _rects.clear();
  _innerCorners.clear();
  Changed();
}

void NavSpace::ClearObstacles() {
  _obstacles.clear();
  RebuildReaches();
  Changed();
}

bool NavSpace::InArea(glm::vec2 p) const {
  if (_rects.empty()) return true;
  for (const Rect& r : _rects) {
    if (InRect(r, p)) return true;
  }
  return false;
}

glm::vec2 NavSpace::ClampToArea(glm::vec2 p) const {
  // Nearly every point asked about is inside: a rectangle that holds it would end the walk
  // below with `p` itself, so the containment tests alone answer.
  if (InArea(p)) return p;
  glm::vec2 best = p;
  float bestDistance = INFINITY;
  for (const Rect& r : _rects) {
    const glm::vec2 q = glm::clamp(p, r.min, r.max);
    const float d = glm::dot(q - p, q - p);
    if (d == 0.f) return p;
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

bool NavSpace::SegmentInArea(glm::vec2 a, glm::vec2 b) const {
  if (_rects.empty()) return true;
  // Sweep along the segment: each round jumps to the farthest end of any rectangle's piece
  // that starts at or before the covered part. Rectangles are few, so rounds are cheap.
  constexpr float kGap = 1e-5f;
  float covered = 0.f;
  for (size_t round = 0; round <= _rects.size(); ++round) {
    float reach = covered;
    for (const Rect& r : _rects) {
      float t0, t1;
      if (ClipSegment(a, b, r.min, r.max, t0, t1) && t0 <= covered + kGap) {
        reach = std::max(reach, t1);
      }
    }
    if (reach >= 1.f - kGap) return true;
    if (reach <= covered) return false;
    covered = reach;
  }
  return false;
}

float NavSpace::Distance(const Obstacle& o, glm::vec2 p) {
  return std::max(SignedDistance(o, p), 0.f);
}

bool NavSpace::Blocked(glm::vec2 p, float radius) const {
  for (const Obstacle& o : _obstacles) {
    if (SignedDistance(o, p) < radius - kTolerance) return true;
  }
  return false;
}

bool NavSpace::SegmentClear(glm::vec2 a, glm::vec2 b, float radius) const {
  const glm::vec2 lo = glm::min(a, b) - glm::vec2(radius);
  const glm::vec2 hi = glm::max(a, b) + glm::vec2(radius);
  for (const Obstacle& o : _obstacles) {
    if (o.boundsMax.x < lo.x || o.boundsMin.x > hi.x || o.boundsMax.y < lo.y ||
        o.boundsMin.y > hi.y) {
      continue;
    }
    if (SegmentDistance(o, a, b) < radius - kTolerance) return false;
  }
  return SegmentInArea(a, b);
}

glm::vec2 NavSpace::PushOut(glm::vec2 p, float radius, bool& pushed) const {
  pushed = false;
  float reach = ReachOf(p, radius);
  // Most points are far from all the obstacles.
  if (p.x < _allReach.min.x - reach || p.x > _allReach.max.x + reach ||
      p.y < _allReach.min.y - reach || p.y > _allReach.max.y + reach) {
    return p;
  }
  for (size_t at = 0; at < _obstacles.size(); ++at) {
    // Out of the grown bounds the tests below leave `p` as it is: skipped unread.
    const Reach& b = _reaches[at];
    if (p.x < b.min.x - reach || p.x > b.max.x + reach || p.y < b.min.y - reach ||
        p.y > b.max.y + reach) {
      continue;
    }
    const Obstacle& o = _obstacles[at];
    if (o.shape == Shape::Circle) {
      const glm::vec2 d = p - o.centre;
      const float len = glm::length(d);
      if (len >= o.radius + radius) continue;
      const glm::vec2 n = len > 1e-6f ? d / len : glm::vec2(1.f, 0.f);
      p = o.centre + n * (o.radius + radius + kSkin);
      pushed = true;
      reach = ReachOf(p, radius);
      continue;
    }
    glm::vec2 q = ToLocal(o, p);
    const glm::vec2 h = o.halfExtents;
    if (std::abs(q.x) <= h.x && std::abs(q.y) <= h.y) {
      // Inside the box itself: leave through the nearest face.
      if (h.x - std::abs(q.x) <= h.y - std::abs(q.y)) {
        q.x = (q.x < 0.f ? -1.f : 1.f) * (h.x + radius + kSkin);
      } else {
        q.y = (q.y < 0.f ? -1.f : 1.f) * (h.y + radius + kSkin);
      }
    } else {
      const glm::vec2 k = glm::clamp(q, -h, h);
      const float len = glm::length(q - k);
      if (len >= radius) continue;
      q = k + (q - k) / len * (radius + kSkin);
    }
    p = ToWorld(o, q);
    pushed = true;
    reach = ReachOf(p, radius);
  }
  return p;
}

glm::vec2 NavSpace::Resolve(glm::vec2 p, float radius) const {
  p = ClampToArea(p);
  for (int round = 0; round < 4; ++round) {
    bool pushed = false;
    const glm::vec2 out = PushOut(p, radius, pushed);
    // `p` came from ClampToArea, which gives its own answers back unchanged: a point no
    // obstacle pushed is where the rounds end.
    if (!pushed) break;
    const glm::vec2 q = ClampToArea(out);
    if (q == p) break;
    p = q;
  }
  return p;
}

glm::vec2 NavSpace::Slide(glm::vec2 from, glm::vec2 offset, float radius) const {
  const float length = glm::length(offset);
  if (length <= 0.f) return Resolve(from, radius);
  const float maxStep = std::max(radius * 0.5f, 0.05f);
  const int steps = std::min(64, static_cast<int>(std::ceil(length / maxStep)));
  const glm::vec2 step = offset / static_cast<float>(steps);
  glm::vec2 p = from;
  for (int i = 0; i < steps; ++i) p = Resolve(p + step, radius);
  return p;
}

void NavSpace::RebuildReaches() {
  _reaches.clear();
  _allReach = Reach{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
  for (const Obstacle& o : _obstacles) {
    const glm::vec2 size = glm::abs(o.centre) + (o.boundsMax - o.boundsMin);
    const glm::vec2 slack = glm::vec2(kReachSlack) + kReachSlackPerUnit * size;
    _reaches.push_back(Reach{o.boundsMin - slack, o.boundsMax + slack});
    _allReach.min = glm::min(_allReach.min, _reaches.back().min);
    _allReach.max = glm::max(_allReach.max, _reaches.back().max);
  }
}

void NavSpace::RebuildInnerCorners() {
  _innerCorners.clear();
  std::vector<glm::vec2> candidates;
  for (const Rect& r : _rects) {
    candidates.push_back(r.min);
    candidates.push_back(r.max);
    candidates.push_back({r.min.x, r.max.y});
    candidates.push_back({r.max.x, r.min.y});
  }
  // Where an edge of one rectangle crosses an edge of another, the union may turn inwards.
  for (const Rect& v : _rects) {
    for (const Rect& h : _rects) {
      if (&v == &h) continue;
      for (float x : {v.min.x, v.max.x}) {
        for (float z : {h.min.y, h.max.y}) {
          if (x > h.min.x && x < h.max.x && z > v.min.y && z < v.max.y)
            candidates.push_back({x, z});
        }
      }
    }
  }
  constexpr float kProbe = 1e-3f;
  for (const glm::vec2& c : candidates) {
    int inside = 0;
    glm::vec2 outsideSign(0.f);
    for (float sx : {-1.f, 1.f}) {
      for (float sz : {-1.f, 1.f}) {
        if (InArea(c + glm::vec2(sx, sz) * kProbe)) {
          ++inside;
        } else {
          outsideSign = {sx, sz};
        }
      }
    }
    if (inside != 3) continue;
    const glm::vec2 point = c - outsideSign * kInnerCornerInset;
    if (!InArea(point)) continue;
    const bool known = std::any_of(_innerCorners.begin(), _innerCorners.end(), [&](glm::vec2 q) {
      return glm::dot(q - point, q - point) < 1e-8f;
    });
    if (!known) _innerCorners.push_back(point);
  }
}

}  // namespace engine
