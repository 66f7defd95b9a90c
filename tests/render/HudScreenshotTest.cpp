#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/render/HudTestScene.h"
#include "tests/render/ScreenshotFixture.h"

using render_test::HudTestScene;
using render_test::Picture;
using render_test::Rgb;
using render_test::Show;

namespace {

bool Red(Rgb c) {
  return c.r > 180 && c.g < 90 && c.b < 90;
}
bool Green(Rgb c) {
  return c.g > c.r + 60 && c.g > c.b + 60;
}
bool Dark(Rgb c) {
  return c.r < 70 && c.g < 70 && c.b < 70;
}
bool Gold(Rgb c) {
  return c.r > 180 && c.g > 140 && c.b < 90;
}

class HudScreenshotTest : public render_test::ScreenshotFixture {
 protected:
  // How far the first pointer's arrow sits from the pointer's pivot, towards where it points.
  float ArrowOffset() {
    const engine::SceneObject* pointer = Rt().GetWorld().FindObject("LootPointer0");
    if (!pointer) return 0.f;
    const engine::Transform& t = pointer->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
      const engine::SceneObject& child = t.Child(i)->Object();
      if (child.Name() == "Arrow")
        return child.GetComponent<engine::RectTransform>()->anchoredPosition.y;
    }
    return 0.f;
  }

  void SetUp() override {
    ScreenshotFixture::SetUp();
    if (IsSkipped()) return;
    Rt().GetScreen().SetSize(540, 960);  // the bars and the pointer are placed on this screen
    Rt().GetWorld().RegisterScene("HudTest", render_test::BuildHudTestScene);
    ASSERT_TRUE(Rt().GetWorld().LoadScene("HudTest"));
  }
};

TEST_F(HudScreenshotTest, HealthBarsPointersAndWorldTextsShow) {
  const Picture shot = Shoot(30);  // the bars have faded in
  ASSERT_EQ(shot.Height(), 960);

  // The hero's bar, whole and green, sits on the point above it.
  const glm::vec2 hero =
      OnScreen(HudTestScene::kHeroPosition + glm::vec3(0.f, HudTestScene::kBarHeight, 0.f));
  EXPECT_TRUE(Green(shot.At(hero))) << Show(shot.At(hero)) << " at " << hero.x << ", " << hero.y;
  EXPECT_TRUE(Green(shot.At(hero + glm::vec2(HudTestScene::kBarWidth * 0.4f, 0.f))));

  // The enemy's bar is red on its left half and shows its dark back on the right.
  const glm::vec2 enemy =
      OnScreen(HudTestScene::kEnemyPosition + glm::vec3(0.f, HudTestScene::kBarHeight, 0.f));
  const glm::vec2 quarter{HudTestScene::kBarWidth / 4, 0.f};
  EXPECT_TRUE(Red(shot.At(enemy - quarter))) << Show(shot.At(enemy - quarter));
  EXPECT_TRUE(Dark(shot.At(enemy + quarter))) << Show(shot.At(enemy + quarter));

  // The loot lies below the screen's bottom band, straight below the hero: the pointer sits
  // on the band's edge, turned half round, so its arrow points down with the head lowest.
  const glm::vec2 loot = OnScreen(HudTestScene::kLootPosition);
  ASSERT_LT(loot.y, 168.f) << "the loot should be below the band";
  const glm::vec2 pointer{loot.x, 168.f};
  const float arrow = ArrowOffset();
  ASSERT_GT(arrow, 0.f) << "the arrowhead pokes out of the marker the way it points";
  const Rgb head = shot.At(pointer + glm::vec2(10.f, -arrow - 8.f));
  EXPECT_TRUE(Red(head)) << "the head's wide part, below the marker: " << Show(head);
  EXPECT_TRUE(Red(shot.At(pointer))) << "the round marker: " << Show(shot.At(pointer));
  EXPECT_FALSE(Red(shot.At(pointer + glm::vec2(10.f, arrow + 8.f)))) << "no head above it";
  EXPECT_FALSE(Red(shot.At(pointer + glm::vec2(0.f, arrow + 18.f)))) << "nor its tip";
  EXPECT_TRUE(Red(shot.At(pointer + glm::vec2(0.f, -arrow - 18.f)))) << "the tip points down";

  // The gold world text stands where its object is.
  const glm::vec2 text = OnScreen(HudTestScene::kTextPosition);
  const glm::vec2 box{130.f, 70.f};
  const int gold = shot.Count(text - box, text + box, Gold);
  EXPECT_GT(gold, 300) << "gold text pixels around " << text.x << ", " << text.y;
  EXPECT_EQ(shot.Count({0.f, 0.f}, {540.f, 960.f}, Gold), gold) << "and nowhere else";
}

}  // namespace
