/*
 * Keeps each item's stored cell range in step with the places it is listed: the hashed buckets, or
 * one list for wide items. Adding, moving and removing all go through Bin and Unbin. Unbin finds
 * the listings from the stored range and the big flag, so a range may change only between an Unbin
 * and the next Bin. Rehash rebuilds the buckets from those ranges alone.
 */
#include "engine/physics/BroadphaseGrid.h"

namespace engine {
namespace {
// A power of two, and growth by 4 keeps it one, because Bucket masks the hash with the count minus
// one.
constexpr size_t kInitialBuckets = 1024;
}  // namespace

BroadphaseGrid::BroadphaseGrid(float cellSize)
    : _cellSize(std::max(cellSize, 0.01f)), _invCellSize(1.f / _cellSize) {
  Rehash(kInitialBuckets);
}

void BroadphaseGrid::Reset(float cellSize) {
  _cellSize = std::max(cellSize, 0.01f);
  _invCellSize = 1.f / _cellSize;
  _items.clear();
  _big.clear();
  _occupied = {};
  _liveCount = 0;
  Rehash(kInitialBuckets);
}

void BroadphaseGrid::Insert(uint32_t item, const Aabb& box) {
  if (item >= _items.size()) _items.resize(item + 1);
  ItemState& s = _items[item];
  if (s.live) {
    Update(item, box);
    return;
  }
  // Set before Bin, which may rehash: Rehash skips items that are not live, so this one would be
  // lost.
  s.live = true;
  s.range = RangeOf(box);
  ++_liveCount;
  Bin(item);
}

void BroadphaseGrid::Update(uint32_t item, const Aabb& box) {
  if (!Contains(item)) return;
  const CellRange r = RangeOf(box);
  if (r == _items[item].range) return;
  Unbin(item);
  _items[item].range = r;
  Bin(item);
}

void BroadphaseGrid::Remove(uint32_t item) {
  if (!Contains(item)) return;
  Unbin(item);
  _items[item].live = false;
  --_liveCount;
}

void BroadphaseGrid::Bin(uint32_t item) {
  ItemState& s = _items[item];
  const CellRange& r = s.range;
  if (_occupied.x1 < _occupied.x0) {
    _occupied = r;
  } else {
    _occupied = {std::min(_occupied.x0, r.x0), std::min(_occupied.z0, r.z0),
                 std::max(_occupied.x1, r.x1), std::max(_occupied.z1, r.z1)};
  }
  // A range of 8 by 8 cells (64) is still binned; 9 by 8 (72) goes to the big list.
  s.big = r.Count() > kMaxCellsPerItem;
  if (s.big) {
    _big.push_back(item);
    return;
  }
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x) _buckets[Bucket(x, z)].push_back(item);
  _cellEntries += static_cast<size_t>(r.Count());
  // With 1024 buckets, passing 2048 entries grows the table to 4096. Rehash lists this item again
  // from its range and recounts the entries.
  if (_cellEntries > _buckets.size() * 2) Rehash(_buckets.size() * 4);
}

void BroadphaseGrid::Unbin(uint32_t item) {
  ItemState& s = _items[item];
  if (s.big) {
    auto it = std::find(_big.begin(), _big.end(), item);
    if (it != _big.end()) _big.erase(it);
    s.big = false;
    return;
  }
  const CellRange& r = s.range;
  for (int z = r.z0; z <= r.z1; ++z) {
    for (int x = r.x0; x <= r.x1; ++x) {
      std::vector<uint32_t>& bucket = _buckets[Bucket(x, z)];
      auto it = std::find(bucket.begin(), bucket.end(), item);
      // Cells that share a bucket list the item there once each, and each pass takes out one
      // listing.
      if (it == bucket.end()) continue;
      *it = bucket.back();
      bucket.pop_back();
    }
  }
  _cellEntries -= static_cast<size_t>(r.Count());
}

void BroadphaseGrid::Rehash(size_t bucketCount) {
  _buckets.assign(bucketCount, {});
  // Room for a few items in every bucket from the start: a collider walking into cells where
  // nothing has been yet then finds its place made, and a steady frame allocates nothing.
  constexpr size_t kItemsReserved = 16;
  for (std::vector<uint32_t>& bucket : _buckets) bucket.reserve(kItemsReserved);
  _bucketMask = static_cast<uint32_t>(bucketCount - 1);
  _cellEntries = 0;
  for (uint32_t i = 0; i < _items.size(); ++i) {
    const ItemState& s = _items[i];
    if (!s.live || s.big) continue;
    const CellRange& r = s.range;
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) _buckets[Bucket(x, z)].push_back(i);
    _cellEntries += static_cast<size_t>(r.Count());
  }
}

uint32_t BroadphaseGrid::NextStamp() {
  // When the counter wraps to 0, old stamps are cleared so that none can match a new query and
  // hide its item.
  if (++_stamp == 0) {
    for (ItemState& s : _items) s.stamp = 0;
    _stamp = 1;
  }
  return _stamp;
}

}  // namespace engine
