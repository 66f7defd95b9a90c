/*
 * Answers a path query with the straight segment if it is clear, and otherwise runs A* from start
 * to goal over candidate points around obstacles and area corners. The points depend only on the
 * body's radius and the space's version, so they are cached per pair, while the lines between them
 * are tested during the search. The search buffers are members reset by each `FindPath`, so one
 * instance cannot serve two searches at once.
 */
#include "engine/nav/NavPathfinder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/math/Trig.h"

namespace engine {

const std::vector<glm::vec2>& NavPathfinder::GraphPoints(float radius) {
  for (CacheEntry& e : _cache) {
    // The radius must match exactly, and a change to the space makes older entries miss.
    if (e.radius == radius && e.version == _space.Version()) return e.points;
  }
  // Entries are replaced in turn, so a returned reference holds its points only until its entry is
  // refilled.
  CacheEntry& e = _cache[_nextEntry];
  _nextEntry = (_nextEntry + 1) % _cache.size();
  e.radius = radius;
  e.version = _space.Version();
  e.points.clear();
  auto consider = [&](glm::vec2 p) {
    if (_space.InArea(p) && !_space.Blocked(p, radius)) e.points.push_back(p);
  };
  const float grow = radius + kCornerMargin;
  // A regular octagon around a circle, far enough out that its sides clear the grown circle.
  const float octagonRadius = 1.f / engine::Cos(3.14159265f / 8.f);
  for (const NavSpace::Obstacle& o : _space.Obstacles()) {
    if (o.shape == NavSpace::Shape::Circle) {
      // Dividing by cos(22.5 degrees) puts the sides' midpoints, not the corners, at the grown
      // radius: an obstacle of 1 and a body of 0.5 give 1.55 * 1.082, about 1.68.
      const float r = (o.radius + grow) * octagonRadius;
      for (int k = 0; k < 8; ++k) {
        const float a = 3.14159265f / 4.f * static_cast<float>(k) + 3.14159265f / 8.f;
        consider(o.centre + glm::vec2(engine::Cos(a), engine::Sin(a)) * r);
      }
      continue;
    }
    const glm::vec2 h = o.halfExtents + glm::vec2(grow);
    const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (const glm::vec2& l : local) {
      consider(o.centre +
               glm::vec2(l.x * o.cosYaw + l.y * o.sinYaw, -l.x * o.sinYaw + l.y * o.cosYaw));
    }
  }
  for (const glm::vec2& c : _space.InnerCorners()) consider(c);
  return e.points;
}

bool NavPathfinder::FindPath(glm::vec2 from, glm::vec2 to, float radius,
                             std::vector<glm::vec2>& corners) {
  corners.clear();
  if (_space.SegmentClear(from, to, radius)) {
    corners.push_back(to);
    return true;
  }
  const std::vector<glm::vec2>& graph = GraphPoints(radius);
  const size_t count = graph.size() + 2;  // 0 is the start, 1 the goal
  auto point = [&](size_t i) { return i == 0 ? from : (i == 1 ? to : graph[i - 2]); };
  _cost.assign(count, INFINITY);
  _parent.assign(count, -1);
  _closed.assign(count, 0);
  _open.clear();
  // Turns the standard max-heap into one that pops the lowest estimated total, with equal totals
  // going to the lower index.
  const auto later = std::greater<std::pair<float, int>>();
  _cost[0] = 0.f;
  _open.emplace_back(glm::distance(from, to), 0);
  size_t nearest = 0;
  float nearestDistance = glm::distance(from, to);
  bool reached = false;
  while (!_open.empty()) {
    std::pop_heap(_open.begin(), _open.end(), later);
    const size_t u = static_cast<size_t>(_open.back().second);
    _open.pop_back();
    // A point is pushed again each time its cost drops, so dearer leftovers are dropped here.
    if (_closed[u]) continue;
    _closed[u] = 1;
    if (u == 1) {
      reached = true;
      break;
    }
    const glm::vec2 pu = point(u);
    const float left = glm::distance(pu, to);
    // Tracks the closed point nearest to the goal, as the fallback end if the goal is never
    // reached.
    if (left < nearestDistance) {
      nearestDistance = left;
      nearest = u;
    }
    for (size_t v = 1; v < count; ++v) {
      if (_closed[v]) continue;
      const glm::vec2 pv = point(v);
      const float cost = _cost[u] + glm::distance(pu, pv);
      // The cheap cost comparison goes first, to spare the segment test for lines that could not
      // improve the way.
      if (cost >= _cost[v]) continue;
      if (!_space.SegmentClear(pu, pv, radius)) continue;
      _cost[v] = cost;
      _parent[v] = static_cast<int>(u);
      _open.emplace_back(cost + glm::distance(pv, to), static_cast<int>(v));
      std::push_heap(_open.begin(), _open.end(), later);
    }
  }
  const size_t end = reached ? 1 : nearest;
  _chain.clear();
  // Walks the parents back from the end and stops at index 0, so the start is left out of the
  // corners.
  for (int i = static_cast<int>(end); i > 0; i = _parent[static_cast<size_t>(i)]) {
    _chain.push_back(i);
  }
  for (auto it = _chain.rbegin(); it != _chain.rend(); ++it) {
    corners.push_back(point(static_cast<size_t>(*it)));
  }
  if (!reached) {
    // Go on from the nearest point straight towards the goal as far as the way is clear, so
    // the body ends against whatever cuts it off rather than short of it.
    const glm::vec2 last = point(end);
    // `lo` is the largest fraction found clear so far; 16 halvings narrow it to 1/65536 of the
    // remaining line.
    float lo = 0.f;
    float hi = 1.f;
    for (int i = 0; i < 16; ++i) {
      const float mid = (lo + hi) * 0.5f;
      (_space.SegmentClear(last, last + (to - last) * mid, radius) ? lo : hi) = mid;
    }
    const glm::vec2 edge = last + (to - last) * lo;
    // A negligible extension is dropped unless the list is empty, so a failed search still yields
    // at least one corner.
    if (glm::distance(edge, last) > 1e-3f || corners.empty()) corners.push_back(edge);
  }
  return reached;
}

}  // namespace engine
