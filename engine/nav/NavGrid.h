#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// A uniform grid over floor points, hashed into buckets, that answers "which points are near
/// this one" without testing every pair. Points keep their index in the array given to `Build`.
/// The buckets grow only when more points than ever before are given, so rebuilding every step
/// does not allocate.
class NavGrid {
 public:
  /// Sorts `points` into square cells of side `cellSize` (at least a small minimum).
  void Build(const std::vector<glm::vec2>& points, size_t count, float cellSize);

  /// Calls `fn(index)` for every point in the cell of `p` and its eight neighbours, each point
  /// once. Points farther than one cell may be visited too; callers test the distance.
  template <class Fn>
  void ForEachNear(glm::vec2 p, Fn&& fn) const {
    const int cx = CellOf(p.x);
    const int cz = CellOf(p.y);
    // Neighbouring cells may share a bucket: each bucket is walked once, the first time, and
    // marked with the query's number (cheaper than comparing with the buckets walked before).
    const uint32_t mark = NextMark();
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        const uint32_t bucket = Bucket(cx + dx, cz + dz);
        if (_marks[bucket] == mark) continue;
        _marks[bucket] = mark;
        for (int i = _heads[bucket]; i >= 0; i = _next[static_cast<size_t>(i)]) fn(i);
      }
    }
  }

  /// True when `a` and `b` fall in the same cell, so moving a point between them leaves the
  /// grid as it is.
  bool SameCell(glm::vec2 a, glm::vec2 b) const {
    return CellOf(a.x) == CellOf(b.x) && CellOf(a.y) == CellOf(b.y);
  }

  /// The side of a cell.
  float CellSize() const { return _cell; }

 private:
  int CellOf(float v) const { return static_cast<int>(std::floor(v / _cell)); }
  uint32_t Bucket(int x, int z) const {
    const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
    return h & _mask;
  }

  uint32_t NextMark() const {
    if (++_mark == 0) {
      std::fill(_marks.begin(), _marks.end(), 0u);
      _mark = 1;
    }
    return _mark;
  }

  float _cell = 1.f;
  uint32_t _mask = 0;
  std::vector<int> _heads;
  std::vector<int> _next;
  // Per bucket, the last query that walked it.
  mutable std::vector<uint32_t> _marks;
  mutable uint32_t _mark = 0;
};

}  // namespace engine
