#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

/// Where on the floor plane solid colliders last changed: a grid of fine cells (x and z),
/// hashed into a fixed table, each holding the clock of the latest change of a collider whose
/// box met it, and one clock for changes too wide to mark cell by cell. A sleeping body asks it
/// whether anything round it changed since it last looked, and if not, meets the same
/// neighbours again without a broadphase query. Two cells sharing a slot of the table only make
/// a change look nearer than it is, never hide one.
class ChangeStamps {
 public:
  /// Side of a cell in world units: about a pickup's size, so a body's surroundings are a few
  /// cells and a change far from it is not seen there.
  static constexpr float kCellSize = 0.5f;
  /// A box meeting more cells than this is marked (or asked about) everywhere at once.
  static constexpr int kMaxCells = 64;

  /// No change anywhere yet.
  ChangeStamps();

  /// Moves the clock on and returns it: what is looked at now is up to date as of this value,
  /// and every change marked from now on carries it or a later one.
  uint64_t Tick() { return ++_clock; }
  /// Marks a change of a collider whose box is (or was) `box`.
  void Mark(const Aabb& box);
  /// Marks a change that may concern every body (a rule of who meets whom changed).
  void MarkEverywhere() { _everywhere = _clock; }
  /// Makes room for `colliders` colliders' changes: the table grows (never shrinks) to keep
  /// about 16 slots for each, so that a crowd marking cells every step does not fill it with
  /// changes that seem to lie everywhere. A larger table starts with every cell changed now.
  void Fit(size_t colliders);
  /// True when a change was marked in a cell that `box` meets at clock `since` or later, or
  /// when `box` is too wide to tell.
  bool ChangedSince(const Aabb& box, uint64_t since) const;

 private:
  struct Range {
    int x0, z0, x1, z1;
    long long Count() const { return (long long)(x1 - x0 + 1) * (long long)(z1 - z0 + 1); }
  };
  // In the header: every sleeping body asks them each step.
  static int CellOf(float v) {
    constexpr float kCellLimit = 1'000'000'000.f;
    const float c = std::floor(v * (1.f / kCellSize));
    if (!(c == c)) return 0;  // NaN
    return static_cast<int>(std::clamp(c, -kCellLimit, kCellLimit));
  }
  static Range RangeOf(const Aabb& box) {
    return {CellOf(box.min.x), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.z)};
  }
  uint32_t Slot(int x, int z) const {
    const uint32_t h =
        static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(z) * 0xd8163841u;
    return (h ^ (h >> 15)) & _slotMask;
  }
  static bool Unplaceable(const Aabb& box, const Range& r);

  std::vector<uint64_t> _cells;
  uint32_t _slotMask = 0;
  uint64_t _everywhere = 0;
  uint64_t _clock = 1;
};

}  // namespace engine
