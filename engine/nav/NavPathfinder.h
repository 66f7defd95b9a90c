#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/nav/NavSpace.h"

namespace engine {

/// Finds paths for bodies of a given radius through a `NavSpace`: a straight line when it is
/// clear, otherwise the shortest way over a visibility graph whose points sit just outside the
/// obstacles' corners (grown by the radius) and just inside the walkable area's inner corners.
/// A* searches the graph lazily, testing a line only when it could shorten a way, so a search
/// costs little when the obstacles are few. Results are deterministic: ties go to the point
/// added first. Scratch buffers are kept and reused, so steady searching does not allocate.
class NavPathfinder {
 public:
  /// How far outside an obstacle (beyond the body's radius) graph points are placed.
  static constexpr float kCornerMargin = 0.05f;

  /// A pathfinder over `space`, which must outlive it.
  explicit NavPathfinder(const NavSpace& space) : _space(space) {}

  /// Fills `corners` with the way points after `from`, the last being `to`. When `to` cannot
  /// be reached, the way ends at the reachable graph point nearest to it (just `from` when none
  /// is nearer) and the result is false. `from` and `to` should already be free places
  /// (`NavSpace::Resolve`).
  bool FindPath(glm::vec2 from, glm::vec2 to, float radius, std::vector<glm::vec2>& corners);

  /// The graph points for bodies of `radius` (built on first use, then cached until the space
  /// changes). Exposed for tests and debug drawing.
  const std::vector<glm::vec2>& GraphPoints(float radius);

 private:
  struct CacheEntry {
    float radius = -1.f;
    uint32_t version = 0;
    std::vector<glm::vec2> points;
  };

  const NavSpace& _space;
  std::array<CacheEntry, 8> _cache;
  size_t _nextEntry = 0;
  std::vector<float> _cost;
  std::vector<int> _parent;
  std::vector<uint8_t> _closed;
  std::vector<std::pair<float, int>> _open;
  std::vector<int> _chain;
};

}  // namespace engine
