#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

/// The broadphase of the physics layer: a uniform grid over the floor plane (x and z), hashed
/// into a table of buckets so the world needs no bounds. Each item (a small integer chosen by
/// the caller) is listed in every cell its box covers; an item covering more than
/// `kMaxCellsPerItem` cells is kept in a short list that every query visits instead. A query
/// visits each item at most once (a per-query stamp, no set) and only items whose cells meet
/// the queried area, so its cost follows the number of items near it. Visiting order is not
/// meaningful; callers sort what they keep.
class BroadphaseGrid {
 public:
  /// Items covering more cells than this are not binned.
  static constexpr int kMaxCellsPerItem = 64;

  /// A grid with square cells of `cellSize` world units.
  explicit BroadphaseGrid(float cellSize = 2.f);

  /// Empties the grid and sets its cell size; sizes below 0.01 are taken as 0.01.
  void Reset(float cellSize);
  /// The cell size in world units.
  float CellSize() const { return _cellSize; }
  /// Adds `item` covering `box` (an item already present is moved instead).
  void Insert(uint32_t item, const Aabb& box);
  /// Moves `item` to `box`; only a change of covered cells touches the buckets.
  void Update(uint32_t item, const Aabb& box);
  /// Removes `item`; nothing if absent.
  void Remove(uint32_t item);
  /// True when `item` is present.
  bool Contains(uint32_t item) const { return item < _items.size() && _items[item].live; }
  /// Number of items present.
  int ItemCount() const { return _liveCount; }

  /// Calls `visit(item)` once for every item whose cells meet `box` (a superset of the items
  /// whose boxes overlap it).
  template <class Visit>
  void Query(const Aabb& box, Visit&& visit);
  /// Calls `visit(item)` once for every item whose cells the segment `from`-`to` crosses,
  /// cell by cell from `from`. After each cell, `done(t)` is asked whether the walk may stop,
  /// with t the fraction of the segment at which it leaves that cell.
  template <class Visit, class Done>
  void QuerySegment(glm::vec3 from, glm::vec3 to, Visit&& visit, Done&& done);

 private:
  struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool Contains(int x, int z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    bool Overlaps(const CellRange& o) const {
      return x0 <= o.x1 && x1 >= o.x0 && z0 <= o.z1 && z1 >= o.z0;
    }
    long long Count() const { return (long long)(x1 - x0 + 1) * (long long)(z1 - z0 + 1); }
    friend bool operator==(const CellRange&, const CellRange&) = default;
  };
  struct ItemState {
    CellRange range;
    uint32_t stamp = 0;
    bool live = false;
    bool big = false;
  };

  // In the header: every query and every move asks it.
  int CellOf(float v) const {
    constexpr float kCellLimit = 1'000'000'000.f;
    const float c = std::floor(v * _invCellSize);
    if (!(c == c)) return 0;  // NaN
    return static_cast<int>(std::clamp(c, -kCellLimit, kCellLimit));
  }
  CellRange RangeOf(const Aabb& box) const {
    return {CellOf(box.min.x), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.z)};
  }
  uint32_t Bucket(int x, int z) const {
    const uint32_t h =
        static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(z) * 0xd8163841u;
    return (h ^ (h >> 15)) & _bucketMask;
  }
  void Bin(uint32_t item);
  void Unbin(uint32_t item);
  void Rehash(size_t bucketCount);
  uint32_t NextStamp();
  bool Visitable(uint32_t item, int x, int z, uint32_t stamp) {
    ItemState& s = _items[item];
    if (s.stamp == stamp || !s.range.Contains(x, z)) return false;
    s.stamp = stamp;
    return true;
  }

  float _cellSize;
  float _invCellSize;
  std::vector<ItemState> _items;
  std::vector<std::vector<uint32_t>> _buckets;
  uint32_t _bucketMask = 0;
  std::vector<uint32_t> _big;
  CellRange _occupied;  // every binned or big item's cells lie inside (never shrinks)
  size_t _cellEntries = 0;
  int _liveCount = 0;
  uint32_t _stamp = 0;
};

template <class Visit>
void BroadphaseGrid::Query(const Aabb& box, Visit&& visit) {
  const uint32_t stamp = NextStamp();
  CellRange r = RangeOf(box);
  // A query wider than the crowd it could meet walks the items instead of the cells.
  if (r.Count() > static_cast<long long>(_liveCount) + 16) {
    for (uint32_t i = 0; i < _items.size(); ++i) {
      ItemState& s = _items[i];
      if (s.live && s.range.Overlaps(r)) {
        s.stamp = stamp;
        visit(i);
      }
    }
    return;
  }
  for (uint32_t item : _big) {
    ItemState& s = _items[item];
    if (s.range.Overlaps(r)) {
      s.stamp = stamp;
      visit(item);
    }
  }
  for (int z = r.z0; z <= r.z1; ++z) {
    for (int x = r.x0; x <= r.x1; ++x) {
      const std::vector<uint32_t>& bucket = _buckets[Bucket(x, z)];
      for (size_t k = 0; k < bucket.size(); ++k) {
        const uint32_t item = bucket[k];
        if (Visitable(item, x, z, stamp)) visit(item);
      }
    }
  }
}

template <class Visit, class Done>
void BroadphaseGrid::QuerySegment(glm::vec3 from, glm::vec3 to, Visit&& visit, Done&& done) {
  const uint32_t stamp = NextStamp();
  for (uint32_t item : _big) {
    _items[item].stamp = stamp;
    visit(item);
  }
  if (_liveCount == 0 || _occupied.x1 < _occupied.x0) return;
  // Clip the segment to the occupied cells: nothing lies beyond them.
  const float dx = to.x - from.x, dz = to.z - from.z;
  float t0 = 0.f, t1 = 1.f;
  const float lo[2] = {_occupied.x0 * _cellSize, _occupied.z0 * _cellSize};
  const float hi[2] = {(_occupied.x1 + 1) * _cellSize, (_occupied.z1 + 1) * _cellSize};
  const float o[2] = {from.x, from.z}, d[2] = {dx, dz};
  for (int a = 0; a < 2; ++a) {
    if (std::abs(d[a]) < 1e-12f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return;
      continue;
    }
    float ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return;
  }
  // Walk the cells the clipped segment crosses, in order.
  const float sx = from.x + dx * t0, sz = from.z + dz * t0;
  int x = CellOf(sx), z = CellOf(sz);
  const int endX = CellOf(from.x + dx * t1), endZ = CellOf(from.z + dz * t1);
  const int stepX = dx > 0.f ? 1 : (dx < 0.f ? -1 : 0);
  const int stepZ = dz > 0.f ? 1 : (dz < 0.f ? -1 : 0);
  auto firstCross = [&](float start, float delta, int cell, int step) {
    if (step == 0) return INFINITY;
    const float edge = (step > 0 ? cell + 1 : cell) * _cellSize;
    return t0 + std::max(0.f, (edge - start) / delta);
  };
  float tNextX = firstCross(sx, dx, x, stepX);
  float tNextZ = firstCross(sz, dz, z, stepZ);
  const float tStepX = stepX ? _cellSize / std::abs(dx) : INFINITY;
  const float tStepZ = stepZ ? _cellSize / std::abs(dz) : INFINITY;
  const long long maxCells = std::llabs((long long)endX - x) + std::llabs((long long)endZ - z) + 3;
  for (long long n = 0; n < maxCells; ++n) {
    const std::vector<uint32_t>& bucket = _buckets[Bucket(x, z)];
    for (size_t k = 0; k < bucket.size(); ++k) {
      const uint32_t item = bucket[k];
      if (Visitable(item, x, z, stamp)) visit(item);
    }
    const float tExit = std::min({tNextX, tNextZ, t1});
    if (done(tExit) || tExit >= t1) return;
    if (tNextX < tNextZ) {
      x += stepX;
      tNextX += tStepX;
    } else {
      z += stepZ;
      tNextZ += tStepZ;
    }
  }
}

}  // namespace engine
