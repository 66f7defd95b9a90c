/*
 * Checks that SetScreenPosition puts an element's pivot on a given screen pixel under a parent
 * with its own anchors, offset and scale. The first test builds a fresh Runtime with a root and a
 * child bar for each case, sets the position, and reads it back through both ScreenPosition and
 * ScreenRectangle. The second covers a parent scaled to zero on one axis.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

struct ScreenPositionCase {
  const char* name;
  glm::vec2 parentScale;
  glm::vec2 anchor;
  glm::vec2 pivot;
};

}  // namespace

// A screen element that follows a world point is placed by pixels, whatever its parents' anchors,
// offsets and scales are.
TEST(RectTransform, SetScreenPositionPutsThePivotOnThePointUnderScaledParents) {
  const ScreenPositionCase cases[] = {
      {"plain", {1.f, 1.f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {"scaled parent", {2.f, 0.5f}, {0.f, 0.f}, {0.5f, 0.5f}},
      {"stretched anchors, low pivot", {1.5f, 1.5f}, {0.25f, 0.75f}, {0.f, 1.f}},
  };
  for (const auto& c : cases) {
    Runtime rt;
    rt.GetScreen().SetSize(1000, 2000);
    World& world = rt.GetWorld();
    auto& root = world.CreateObject("root").AddComponent<RectTransform>();
    root.SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
    root.sizeDelta = {0.f, 0.f};
    root.anchoredPosition = {30.f, -40.f};
    root.GetTransform().SetLocalScale({c.parentScale, 1.f});
    auto& bar = world.CreateObject("bar", &root.GetTransform()).AddComponent<RectTransform>();
    // Both anchors get the same point, so the bar hangs from a single point of its parent in each
    // case; the root is the one spread between two.
    bar.SetAnchors(c.anchor, c.anchor);
    bar.pivot = c.pivot;
    bar.sizeDelta = {80.f, 20.f};
    bar.GetTransform().SetLocalScale({0.5f, 3.f, 1.f});  // its own scale turns about the pivot

    bar.SetScreenPosition({123.f, 1456.f});
    const glm::vec2 p = bar.ScreenPosition();
    EXPECT_NEAR(p.x, 123.f, 1e-3f) << c.name;
    EXPECT_NEAR(p.y, 1456.f, 1e-3f) << c.name;
    const ScreenRect r = bar.ScreenRectangle();
    // The rectangle must agree with the pivot's fraction of it: for pivot {0, 1} the point is r.x
    // across and r.y + r.height along y.
    EXPECT_NEAR(r.x + r.width * c.pivot.x, 123.f, 1e-3f) << c.name;
    EXPECT_NEAR(r.y + r.height * c.pivot.y, 1456.f, 1e-3f) << c.name;
  }
}

TEST(RectTransform, SetScreenPositionLeavesAnAxisAloneWhereAParentIsScaledToNothing) {
  Runtime rt;
  World& world = rt.GetWorld();
  auto& root = world.CreateObject("root").AddComponent<RectTransform>();
  root.GetTransform().SetLocalScale({0.f, 1.f, 1.f});
  auto& bar = world.CreateObject("bar", &root.GetTransform()).AddComponent<RectTransform>();
  // A start other than zero tells an x left alone from one reset to 0. No x offset can move the
  // bar under a zero x scale, while y is still solved.
  bar.anchoredPosition = {7.f, 0.f};
  bar.SetScreenPosition({500.f, 900.f});
  EXPECT_FLOAT_EQ(bar.anchoredPosition.x, 7.f);
  EXPECT_NEAR(bar.ScreenPosition().y, 900.f, 1e-3f);
  EXPECT_TRUE(std::isfinite(bar.anchoredPosition.x));
}
