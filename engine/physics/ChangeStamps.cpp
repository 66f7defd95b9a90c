#include "engine/physics/ChangeStamps.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr uint32_t kSlots = 16384;  // the least, a power of two
constexpr size_t kSlotsPerCollider = 16;
}  // namespace

ChangeStamps::ChangeStamps() : _cells(kSlots, 0), _slotMask(kSlots - 1) {}

void ChangeStamps::Fit(size_t colliders) {
  if (colliders * kSlotsPerCollider <= _cells.size()) return;
  size_t slots = _cells.size();
  while (slots < colliders * kSlotsPerCollider) slots *= 2;
  // Changes marked so far are not moved to their new slots: every cell counts as changed now,
  // which only makes each sleeping body look round itself once more.
  _cells.assign(slots, _clock);
  _slotMask = static_cast<uint32_t>(slots - 1);
}

bool ChangeStamps::Unplaceable(const Aabb& box, const Range& r) {
  // Not a box (not finite, reversed) or a very wide one.
  return !std::isfinite(box.min.x) || !std::isfinite(box.min.z) || !std::isfinite(box.max.x) ||
         !std::isfinite(box.max.z) || r.x1 < r.x0 || r.z1 < r.z0 || r.Count() > kMaxCells;
}

void ChangeStamps::Mark(const Aabb& box) {
  const Range r = RangeOf(box);
  // Anything may have changed.
  if (Unplaceable(box, r)) {
    MarkEverywhere();
    return;
  }
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x) _cells[Slot(x, z)] = _clock;
}

bool ChangeStamps::ChangedSince(const Aabb& box, uint64_t since) const {
  if (_everywhere >= since) return true;
  const Range r = RangeOf(box);
  if (Unplaceable(box, r)) return true;
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x)
      if (_cells[Slot(x, z)] >= since) return true;
  return false;
}

}  // namespace engine
