/*
 * Ticks a small scene that holds one panel with a SafeAreaFitter and checks the anchors it writes.
 * The screen's size and safe area are set before the first tick, because the fitter is expected to
 * read them once, when it starts. The anchors are the safe area's edges as fractions of the
 * screen, while the panel's own size and offset stay as they were.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "ui/SafeAreaFitter.h"

using namespace engine;

// In the portrait row the lower anchor is 100 / 2340 = 0.0427 and the upper one (100 + 2100) /
// 2340 = 0.9402.
TEST(SafeAreaFitter, AnchorsThePanelToTheSafeAreaOnceWhenItStarts) {
  const struct {
    const char* name;
    int width, height;
    std::optional<ScreenRect> safe;
    glm::vec2 min, max;
  } cases[] = {
      {"portrait with notch and home bar",
       1080,
       2340,
       ScreenRect{0, 100, 1080, 2100},
       {0.f, 0.0427f},
       {1.f, 0.9402f}},
      {"landscape with side notch",
       2340,
       1080,
       ScreenRect{132, 0, 2076, 1080},
       {0.0564f, 0.f},
       {0.9436f, 1.f}},
      {"no safe area reported", 720, 1280, std::nullopt, {0.f, 0.f}, {1.f, 1.f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    rt.GetScreen().SetSize(c.width, c.height);
    // Skipped when the row has no safe area, so the screen's own default has to lead to anchors 0
    // and 1.
    if (c.safe) rt.GetScreen().SetSafeArea(*c.safe);
    SceneObject& panel = rt.GetWorld().CreateObject("panel");
    RectTransform& rect = panel.AddComponent<RectTransform>();
    rect.sizeDelta = {0.f, 0.f};
    rect.anchoredPosition = {0.f, 0.f};
    panel.AddComponent<SafeAreaFitter>();
    rt.Tick(1.0 / 60.0);

    EXPECT_NEAR(rect.anchorMin.x, c.min.x, 1e-4f);
    EXPECT_NEAR(rect.anchorMin.y, c.min.y, 1e-4f);
    EXPECT_NEAR(rect.anchorMax.x, c.max.x, 1e-4f);
    EXPECT_NEAR(rect.anchorMax.y, c.max.y, 1e-4f);
    // Zero offsets stay zero, so the panel covers exactly the safe area.
    EXPECT_EQ(rect.sizeDelta, glm::vec2(0.f));
    const ScreenRect want = rt.GetScreen().SafeArea();
    const ScreenRect got = rect.ScreenRectangle();
    EXPECT_NEAR(got.x, want.x, 1e-2f);
    EXPECT_NEAR(got.y, want.y, 1e-2f);
    EXPECT_NEAR(got.width, want.width, 1e-2f);
    EXPECT_NEAR(got.height, want.height, 1e-2f);

    // A later change of the safe area is not followed.
    rt.GetScreen().SetSafeArea({0, 0, 10, 10});
    rt.Tick(1.0 / 60.0);
    EXPECT_NEAR(rect.anchorMax.x, c.max.x, 1e-4f);
    EXPECT_NEAR(rect.anchorMax.y, c.max.y, 1e-4f);
  }
}

TEST(SafeAreaFitter, KeepsThePanelsOwnOffsets) {
  Runtime rt;
  rt.GetScreen().SetSize(1000, 2000);
  rt.GetScreen().SetSafeArea({0, 100, 1000, 1800});
  SceneObject& panel = rt.GetWorld().CreateObject("panel");
  RectTransform& rect = panel.AddComponent<RectTransform>();
  rect.sizeDelta = {-40.f, -20.f};
  rect.anchoredPosition = {5.f, 7.f};
  panel.AddComponent<SafeAreaFitter>();
  rt.Tick(1.0 / 60.0);
  EXPECT_EQ(rect.sizeDelta, glm::vec2(-40.f, -20.f));
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(5.f, 7.f));
  const ScreenRect got = rect.ScreenRectangle();
  // The anchored area is 1000 by 1800 with its centre at (500, 1000). The offset moves the centre
  // to (505, 1007) and the size becomes 960 by 1780, so the left edge is 505 - 480 = 25 and the
  // lower one 1007 - 890 = 117.
  EXPECT_NEAR(got.x, 25.f, 1e-2f);
  EXPECT_NEAR(got.y, 117.f, 1e-2f);
  EXPECT_NEAR(got.width, 960.f, 1e-2f);
  EXPECT_NEAR(got.height, 1780.f, 1e-2f);
}
