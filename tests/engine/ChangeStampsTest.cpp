#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ChangeStamps.h"

namespace engine {
namespace {

Aabb At(float x, float z, float half = 0.1f) {
  return {{x - half, 0.f, z - half}, {x + half, 0.2f, z + half}};
}

// Changes are seen where they were marked, from the clock they carry on, and not elsewhere.
TEST(ChangeStampsTest, SeesChangesMarkedNearAfterTheLook) {
  ChangeStamps stamps;
  const uint64_t looked = stamps.Tick();
  EXPECT_FALSE(stamps.ChangedSince(At(0.f, 0.f), looked));

  stamps.Mark(At(5.f, 5.f));  // far away
  EXPECT_FALSE(stamps.ChangedSince(At(0.f, 0.f), looked));
  EXPECT_TRUE(stamps.ChangedSince(At(5.f, 5.f), looked));

  // A box that only touches the looked-at one counts.
  stamps.Mark({{0.1f, 0.f, -0.3f}, {0.6f, 1.f, 0.3f}});
  EXPECT_TRUE(stamps.ChangedSince(At(0.f, 0.f), looked));

  // A look after the change is up to date.
  const uint64_t later = stamps.Tick();
  EXPECT_FALSE(stamps.ChangedSince(At(0.f, 0.f), later));
  EXPECT_FALSE(stamps.ChangedSince(At(-3.f, -7.f), later));
}

// What cannot be told cell by cell counts as a change everywhere.
TEST(ChangeStampsTest, WideOrBrokenBoxesCountEverywhere) {
  struct Case {
    const char* name;
    Aabb marked;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"wide", {{-50.f, 0.f, -50.f}, {50.f, 1.f, 50.f}}},
      {"not a number", {{nan, 0.f, nan}, {nan, 1.f, nan}}},
      {"infinite", {{-INFINITY, 0.f, 0.f}, {INFINITY, 1.f, 0.f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChangeStamps stamps;
    const uint64_t looked = stamps.Tick();
    stamps.Mark(c.marked);
    EXPECT_TRUE(stamps.ChangedSince(At(123.f, -77.f), looked));
  }
  ChangeStamps stamps;
  const uint64_t looked = stamps.Tick();
  // Asking about a wide area cannot be answered "unchanged".
  EXPECT_TRUE(stamps.ChangedSince({{-50.f, 0.f, -50.f}, {50.f, 1.f, 50.f}}, looked));
  stamps.MarkEverywhere();
  EXPECT_TRUE(stamps.ChangedSince(At(0.f, 0.f), looked));
  EXPECT_FALSE(stamps.ChangedSince(At(0.f, 0.f), stamps.Tick()));
}

}  // namespace
}  // namespace engine
