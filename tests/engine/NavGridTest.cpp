#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/nav/NavGrid.h"

using namespace engine;

namespace {

struct Layout {
  const char* name;
  int crowd;  // points spread over a square of side `spread`
  float spread;
  int strays;      // points thousands of units away
  bool nonFinite;  // a few points at NaN and infinite places
  float cell;
};

std::vector<glm::vec2> Points(const Layout& l, std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-0.5f * l.spread, 0.5f * l.spread);
  std::vector<glm::vec2> points;
  for (int i = 0; i < l.crowd; ++i) points.emplace_back(u(rng), u(rng));
  for (int i = 0; i < l.strays; ++i) points.emplace_back(4000.f * (i % 2 ? 1.f : -1.f), 2500.f);
  if (l.nonFinite) {
    points.insert(points.begin() + 3, glm::vec2(NAN, 0.f));
    points.emplace_back(INFINITY, 1.f);
    points.emplace_back(0.f, -INFINITY);
  }
  return points;
}

bool Inside(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

// Every point in a box is found, and no point twice, whether the grid is kept in rows or
// hashed (spread-out points), for boxes inside, across and beyond the points' bounds.
TEST(NavGridTest, FindsEveryPointInABoxOnce) {
  const Layout layouts[] = {
      {"crowd", 400, 30.f, 0, false, 1.f},
      {"line", 50, 0.f, 0, false, 0.5f},
      {"crowd and strays", 300, 20.f, 4, false, 1.f},
      {"tiny cells", 200, 10.f, 0, false, 0.001f},
      {"not finite", 100, 10.f, 0, true, 1.f},
      {"one", 1, 0.f, 0, false, 1.f},
  };
  std::mt19937 rng(3);
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    const std::vector<glm::vec2> points = Points(l, rng);
    NavGrid grid;
    grid.Build(points, points.size(), l.cell);
    std::uniform_real_distribution<float> at(-0.7f * l.spread - 1.f, 0.7f * l.spread + 1.f);
    std::uniform_real_distribution<float> size(0.f, 6.f);
    std::vector<int> seen(points.size());
    for (int q = 0; q < 300; ++q) {
      glm::vec2 lo(at(rng), at(rng));
      glm::vec2 hi = lo + glm::vec2(size(rng), size(rng));
      if (q % 50 == 0) hi = glm::vec2(INFINITY);  // reaching out to the strays
      if (q % 50 == 1) lo = glm::vec2(-INFINITY);
      std::fill(seen.begin(), seen.end(), 0);
      grid.ForEachInBox(lo, hi, [&](int i) { ++seen[static_cast<size_t>(i)]; });
      for (size_t i = 0; i < points.size(); ++i) {
        ASSERT_LE(seen[i], 1) << "point " << i << " found twice";
        const bool finite = std::isfinite(points[i].x) && std::isfinite(points[i].y);
        if (!finite) {
          ASSERT_EQ(seen[i], 0) << "point " << i;
        } else if (Inside(points[i], lo, hi)) {
          ASSERT_EQ(seen[i], 1) << "point " << i;
        }
      }
    }
  }
}

TEST(NavGridTest, StraysFarAwayHashTheCellsInsteadOfWideningThem) {
  std::mt19937 rng(5);
  const Layout l{"crowd and strays", 300, 20.f, 2, false, 1.f};
  const std::vector<glm::vec2> points = Points(l, rng);
  NavGrid grid;
  grid.Build(points, points.size(), 1.f);
  EXPECT_TRUE(grid.Hashed());
  EXPECT_EQ(grid.CellSize(), 1.f);
  // A small box in the crowd sees few points besides its own, as in rows.
  int seen = 0;
  grid.ForEachInBox({-1.f, -1.f}, {1.f, 1.f}, [&](int) { ++seen; });
  EXPECT_LT(seen, 40);
  grid.Build(points, points.size() - 2, 1.f);  // without the strays
  EXPECT_FALSE(grid.Hashed());
}

// The walk that `NavWalkOrder` describes, done the plain way: the nine cells around a place,
// row by row, their buckets each once, every point of a bucket by index.
std::vector<int> Walk(const std::vector<glm::vec2>& points, float cell, uint32_t buckets,
                      glm::vec2 p) {
  auto cellOf = [&](float v) { return static_cast<int>(std::floor(v / cell)); };
  auto bucket = [&](int x, int z) {
    return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u) &
           (buckets - 1);
  };
  std::vector<uint32_t> walked;
  std::vector<int> met;
  for (int dz = -1; dz <= 1; ++dz) {
    for (int dx = -1; dx <= 1; ++dx) {
      const uint32_t b = bucket(cellOf(p.x) + dx, cellOf(p.y) + dz);
      if (std::find(walked.begin(), walked.end(), b) != walked.end()) continue;
      walked.push_back(b);
      for (size_t i = 0; i < points.size(); ++i) {
        if (bucket(cellOf(points[i].x), cellOf(points[i].y)) == b) met.push_back(int(i));
      }
    }
  }
  return met;
}

// The points near a place, ordered by `Place` and index, come in the walk's order, and the
// walk meets exactly those with a place; with many buckets and with so few that far cells and
// neighbouring cells share them.
TEST(NavGridTest, WalkOrderPlacesPointsAsTheHashedWalkMeetsThem) {
  struct Case {
    int points;
    float spread;
  };
  // 16 buckets for 5 points: cells far apart and next to each other share buckets.
  for (const Case c : {Case{5, 12.f}, Case{60, 12.f}, Case{400, 40.f}}) {
    SCOPED_TRACE(c.points);
    std::mt19937 rng(static_cast<unsigned>(c.points));
    std::uniform_real_distribution<float> u(-0.5f * c.spread, 0.5f * c.spread);
    std::vector<glm::vec2> points;
    for (int i = 0; i < c.points; ++i) points.emplace_back(u(rng), u(rng));
    const float cell = 1.5f;
    NavWalkOrder order;
    order.Reset(cell, points.size());
    uint32_t buckets = 16;
    while (buckets < points.size() * 2) buckets *= 2;
    for (int q = 0; q < 200; ++q) {
      const glm::vec2 p(u(rng), u(rng));
      // What the walk meets within reach (the walk meets some far points too).
      const float reach = q % 2 ? cell : 3.f * cell;
      std::vector<int> expected;
      for (int i : Walk(points, cell, buckets, p)) {
        if (glm::distance(points[size_t(i)], p) <= reach) expected.push_back(i);
      }
      NavWalkOrder::Around around;
      order.Near(p, around);
      std::vector<std::pair<int, int>> placed;
      for (size_t i = 0; i < points.size(); ++i) {
        const int place = order.Place(around, points[i]);
        ASSERT_EQ(order.Meets(p, points[i]), place >= 0);
        if (place >= 0 && glm::distance(points[i], p) <= reach) placed.emplace_back(place, int(i));
      }
      std::sort(placed.begin(), placed.end());
      std::vector<int> got;
      for (const auto& [place, i] : placed) got.push_back(i);
      ASSERT_EQ(got, expected);
    }
  }
}

}  // namespace
