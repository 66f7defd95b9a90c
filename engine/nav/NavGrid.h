#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// A uniform grid over floor points that answers "which points lie in this box" without
/// testing every point. Cells are squares over the points' bounds, row by row, each cell's
/// points kept together (by index) in one array, so a box is a few runs of that array, one
/// per row. When the points are so spread that such cells would be many more than the points
/// (a stray far from the crowd), the cells are hashed into buckets instead and a box is
/// walked cell by cell. Points keep their index in the array given to `Build`; points at
/// non-finite places are left out. The arrays grow only when more points than ever before
/// are given, so rebuilding every step does not allocate.
class NavGrid {
 public:
  /// Sorts `points` (the first `count`) into square cells of side `cellSize` (at least a
  /// small minimum).
  void Build(const std::vector<glm::vec2>& points, size_t count, float cellSize);

  /// Calls `fn(first, last)` for runs of point indices that hold every point built whose
  /// place lies in the box from `lo` to `hi` (edges included), each once, and some others near
  /// it; callers test the distance. A box with a NaN corner finds nothing; one reaching to
  /// infinity finds all it spans. (Runs rather than points: the caller's loop stays its own.)
  template <class Fn>
  void ForEachRun(glm::vec2 lo, glm::vec2 hi, Fn&& fn) const {
    // One call of `fn` in the code, so that it is inlined here.
    Cursor c;
    if (!Start(lo, hi, c)) return;
    const int* first;
    const int* last;
    while (Next(c, first, last)) fn(first, last);
  }

  /// `ForEachRun` point by point: `fn(index)`.
  template <class Fn>
  void ForEachInBox(glm::vec2 lo, glm::vec2 hi, Fn&& fn) const {
    ForEachRun(lo, hi, [&](const int* first, const int* last) {
      for (; first != last; ++first) fn(*first);
    });
  }

  /// The side of a cell.
  float CellSize() const { return _cell; }
  /// True when the cells are hashed into buckets (the points are spread far apart).
  bool Hashed() const { return _buckets != 0; }

 private:
  // Where a search is: the box's cells, the next row (or cell, when hashed) to give.
  struct Cursor {
    int x0, x1, z1, x, z;
    bool all;  // hashed, and the box spans more cells than there are buckets
  };

  [[gnu::always_inline]] bool Start(glm::vec2 lo, glm::vec2 hi, Cursor& c) const {
    if (!(lo.x <= hi.x && lo.y <= hi.y) || _start.empty()) return false;
    // Cells are found by a monotonic map, clamped to the grid: a point in the box is in a
    // cell between those of the box's corners, wherever it lies.
    c.x0 = Column(lo.x);
    c.x1 = Column(hi.x);
    c.z = Row(lo.y);
    c.z1 = Row(hi.y);
    c.x = c.x0;
    c.all = false;
    if (_buckets != 0) {
      const uint64_t cells =
          static_cast<uint64_t>(c.x1 - c.x0 + 1) * static_cast<uint64_t>(c.z1 - c.z + 1);
      c.all = cells >= _buckets;
      // Cells of the box may share a bucket: each bucket is given once, marked with the
      // search's number.
      if (++_mark == 0) {
        std::fill(_marks.begin(), _marks.end(), 0u);
        _mark = 1;
      }
    }
    return true;
  }

  [[gnu::always_inline]] bool Next(Cursor& c, const int*& first, const int*& last) const {
    const int* items = _items.data();
    if (_buckets == 0) {
      if (c.z > c.z1) return false;
      const size_t row = static_cast<size_t>(c.z++ * _columns);
      first = items + _start[row + static_cast<size_t>(c.x0)];
      last = items + _start[row + static_cast<size_t>(c.x1) + 1];
      return true;
    }
    if (c.all) {
      if (c.z > c.z1) return false;
      c.z = c.z1 + 1;
      first = items;
      last = items + _start[_buckets];
      return true;
    }
    while (c.z <= c.z1) {
      const uint32_t b = Bucket(c.x, c.z);
      if (++c.x > c.x1) {
        c.x = c.x0;
        ++c.z;
      }
      if (_marks[b] == _mark) continue;
      _marks[b] = _mark;
      first = items + _start[b];
      last = items + _start[b + 1];
      return true;
    }
    return false;
  }

  int Cell(float v, float origin, int cells) const {
    // Clamped as a float first: monotonic, and defined for any finite value.
    const float c = std::clamp((v - origin) * _inverse, 0.f, static_cast<float>(cells - 1));
    return static_cast<int>(c);
  }
  int Column(float x) const { return Cell(x, _origin.x, _columns); }
  int Row(float z) const { return Cell(z, _origin.y, _rows); }
  uint32_t Bucket(int x, int z) const {
    const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
    return h & (_buckets - 1);
  }

  float _cell = 1.f;
  float _inverse = 1.f;
  glm::vec2 _origin{0.f};
  int _columns = 0;
  int _rows = 0;
  // 0 for a grid of rows; else the number of buckets (a power of two).
  uint32_t _buckets = 0;
  // Per cell (row by row) or bucket, where its points begin in `_items`; one more at the end.
  std::vector<int> _start;
  // Point indices, cell by cell.
  std::vector<int> _items;
  // Per point, its cell or bucket (-1 when left out).
  std::vector<int> _cellOf;
  // Per bucket, the last query that walked it.
  mutable std::vector<uint32_t> _marks;
  mutable uint32_t _mark = 0;
};

/// The order in which a walk over a hashed grid meets the points near a place: cells of side
/// `cell` hashed into a power-of-two number of buckets (twice the points at least, never
/// fewer than before), the buckets of the place's cell and its eight neighbours taken row by
/// row, each bucket once (the first time), each bucket's points by index. The crowd's pushes
/// and steering add up what each agent meets in this order, the one the game's runs were
/// recorded with: sums taken in another order round differently. Finding the few points that
/// count by another grid and ordering them here keeps the same sums to the bit.
class NavWalkOrder {
 public:
  /// The cell of a place and the buckets of it and its neighbours, row by row (a bucket can
  /// come more than once: the walk takes it the first time).
  struct Around {
    int x = 0;
    int z = 0;
    uint32_t bucket[9];
  };

  /// Sets the side of the cells and the number of points the buckets are sized for.
  void Reset(float cellSize, size_t count) {
    _cell = std::max(cellSize, 0.01f);
    uint32_t buckets = 16;
    while (buckets < count * 2) buckets *= 2;
    _buckets = std::max(_buckets, buckets);
  }

  /// The walk from `p`.
  void Near(glm::vec2 p, Around& around) const {
    around.x = CellOf(p.x);
    around.z = CellOf(p.y);
    for (int dz = 0; dz < 3; ++dz) {
      for (int dx = 0; dx < 3; ++dx) {
        around.bucket[dz * 3 + dx] = Bucket(around.x + dx - 1, around.z + dz - 1);
      }
    }
  }

  /// Where the walk described by `around` meets point `q`: walks meet points in the order of
  /// these numbers, points of one number by index. -1 when the walk does not meet `q`.
  int Place(const Around& around, glm::vec2 q) const {
    const uint32_t b = Bucket(CellOf(q.x), CellOf(q.y));
    for (int k = 0; k < 9; ++k) {
      if (around.bucket[k] == b) return k;
    }
    return -1;
  }

  /// True when the walk from `p` meets `q` (cheaper than `Place` when `q` is in a cell next
  /// to that of `p`, as nearly every point asked about is).
  bool Meets(glm::vec2 p, glm::vec2 q) const {
    const int px = CellOf(p.x);
    const int pz = CellOf(p.y);
    const int qx = CellOf(q.x);
    const int qz = CellOf(q.y);
    if (std::abs(qx - px) <= 1 && std::abs(qz - pz) <= 1) return true;
    Around around;
    Near(p, around);
    return Place(around, q) >= 0;
  }

 private:
  int CellOf(float v) const { return static_cast<int>(std::floor(v / _cell)); }
  uint32_t Bucket(int x, int z) const {
    const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
    return h & (_buckets - 1);
  }

  float _cell = 1.f;
  uint32_t _buckets = 0;
};

}  // namespace engine
