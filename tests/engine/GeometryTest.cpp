#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/Geometry.h"

namespace {

using engine::WorldShape;
namespace geometry = engine::geometry;

// The lowest signed distance along the segment, by sampling it finely: the answer has to be
// at least as deep as every sample, within the sampling's own step.
float SampledLowest(const WorldShape& box, glm::vec3 a, glm::vec3 b) {
  constexpr int kSamples = 20000;
  float lowest = INFINITY;
  for (int i = 0; i <= kSamples; ++i) {
    const float t = static_cast<float>(i) / kSamples;
    lowest = std::min(lowest, geometry::BoxSignedDistance(box, a + (b - a) * t));
  }
  return lowest;
}

struct SegmentCase {
  const char* name;
  glm::vec3 a, b;
  float expectedT;  // where the deepest (or nearest) point is, when only one point is
};

void PrintTo(const SegmentCase& c, std::ostream* os) {
  *os << c.name;
}

class DeepestSegmentParamTest : public ::testing::TestWithParam<SegmentCase> {};

// A box of half sizes (1, 0.5, 2) at the origin, unturned.
WorldShape UnitBox() {
  return WorldShape::Box(glm::vec3(0.f), {1.f, 0.5f, 2.f}, glm::mat3(1.f));
}

TEST_P(DeepestSegmentParamTest, FindsTheDeepestOrNearestPoint) {
  const SegmentCase& c = GetParam();
  const WorldShape box = UnitBox();
  const float t = geometry::DeepestSegmentParamInBox(box, c.a, c.b);
  ASSERT_GE(t, 0.f);
  ASSERT_LE(t, 1.f);
  if (!std::isnan(c.expectedT)) {
    EXPECT_NEAR(t, c.expectedT, 1e-4f);
  }
  EXPECT_LE(geometry::BoxSignedDistance(box, c.a + (c.b - c.a) * t),
            SampledLowest(box, c.a, c.b) + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, DeepestSegmentParamTest,
    ::testing::Values(
        // Through the box along x: as deep (0.5, the half height) all along the middle.
        SegmentCase{"ThroughTheMiddle", {-3.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, NAN},
        // Ending inside: deepest where the end is, nearer the middle than anywhere before.
        SegmentCase{"EndsInside", {-4.f, 0.1f, 0.f}, {-0.7f, 0.1f, 0.f}, 1.f},
        // Passing above the top face, sloping down: nearest at the lower end.
        SegmentCase{"AboveSloping", {-0.5f, 2.f, 0.f}, {0.5f, 0.8f, 0.f}, 1.f},
        // Passing by a vertical edge, outside two faces: nearest where it passes the edge.
        SegmentCase{"PastAnEdge", {0.f, 0.f, 4.f}, {4.f, 0.f, 0.f}, 0.375f},
        // Crossing past a corner diagonally without entering.
        SegmentCase{"PastACorner", {3.f, 3.f, -1.f}, {3.f, -1.f, 5.f}, NAN},
        // Lying in the box from end to end, nearer the top face than the bottom.
        SegmentCase{"LyingAlongTheTop", {-0.8f, 0.3f, -1.f}, {0.8f, 0.3f, 1.f}, NAN},
        // Straight down through the box: deepest half way through its height.
        SegmentCase{"Vertical", {0.2f, 3.f, 0.1f}, {0.2f, -2.f, 0.1f}, 0.6f},
        // A point, not a segment.
        SegmentCase{"NoLength", {5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, 0.f}));

// Turned boxes and segments in every direction, the answer against the samples.
TEST(DeepestSegmentParam, TurnedBoxesMatchTheSampledLowest) {
  uint32_t state = 12345u;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
  };
  for (int k = 0; k < 300; ++k) {
    const glm::quat turn = glm::normalize(glm::quat(next(), next(), next(), next()));
    const glm::vec3 half(0.1f + std::abs(next()), 0.1f + std::abs(next()), 0.1f + std::abs(next()));
    const WorldShape box = WorldShape::Box({next(), next(), next()}, half, glm::mat3_cast(turn));
    const glm::vec3 a = glm::vec3(next(), next(), next()) * 2.5f;
    const glm::vec3 b = glm::vec3(next(), next(), next()) * 2.5f;
    const float t = geometry::DeepestSegmentParamInBox(box, a, b);
    ASSERT_GE(t, 0.f) << "case " << k;
    ASSERT_LE(t, 1.f) << "case " << k;
    EXPECT_LE(geometry::BoxSignedDistance(box, a + (b - a) * t), SampledLowest(box, a, b) + 2e-4f)
        << "case " << k;
  }
}

}  // namespace
