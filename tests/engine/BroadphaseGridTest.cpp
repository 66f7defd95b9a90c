#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "engine/physics/BroadphaseGrid.h"

namespace engine {
namespace {

// A crowd of items on a grid of small cells, wide ones among them, moved, removed and added
// again: every query visits each item at most once and never misses one whose box overlaps
// the queried one. The crowd is large enough for cells to share buckets and for the table to
// grow while items come and go.
TEST(BroadphaseGridTest, QueriesVisitEachOverlappingItemOnce) {
  BroadphaseGrid grid(0.5f);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(-30.f, 30.f);
  std::uniform_real_distribution<float> size(0.05f, 1.6f);
  std::vector<Aabb> boxes;
  std::vector<bool> present;
  auto boxAt = [&](float x, float z, float half) {
    return Aabb{{x - half, 0.f, z - half}, {x + half, 1.f, z + half * 0.5f}};
  };
  constexpr uint32_t kItems = 3000;
  for (uint32_t i = 0; i < kItems; ++i) {
    // One in a hundred is wider than the grid bins.
    const float half = i % 100 == 0 ? 3.f : size(random);
    boxes.push_back(boxAt(place(random), place(random), half));
    present.push_back(true);
    grid.Insert(i, boxes[i]);
  }
  // Move a third, take a sixth out, put some of those back elsewhere.
  for (uint32_t i = 0; i < kItems; i += 3) {
    boxes[i] = boxAt(place(random), place(random), size(random));
    grid.Update(i, boxes[i]);
  }
  for (uint32_t i = 1; i < kItems; i += 6) {
    grid.Remove(i);
    present[i] = false;
  }
  for (uint32_t i = 1; i < kItems; i += 12) {
    boxes[i] = boxAt(place(random), place(random), size(random));
    grid.Insert(i, boxes[i]);
    present[i] = true;
  }
  int expectedTotal = 0;
  for (int q = 0; q < 400; ++q) {
    const Aabb area = boxAt(place(random), place(random), q % 40 == 0 ? 8.f : size(random));
    std::map<uint32_t, int> visits;
    grid.Query(area, [&](uint32_t item) { ++visits[item]; });
    for (const auto& [item, count] : visits) {
      EXPECT_EQ(count, 1) << "item " << item << " in query " << q;
      EXPECT_TRUE(present[item]) << "removed item " << item << " in query " << q;
    }
    for (uint32_t i = 0; i < kItems; ++i) {
      if (!present[i] || !boxes[i].Overlaps(area)) continue;
      ++expectedTotal;
      EXPECT_EQ(visits.count(i), 1u) << "item " << i << " missed by query " << q;
    }
  }
  EXPECT_GT(expectedTotal, 400);  // the queries met the crowd
  EXPECT_EQ(grid.ItemCount(), static_cast<int>(std::count(present.begin(), present.end(), true)));
}

}  // namespace
}  // namespace engine
