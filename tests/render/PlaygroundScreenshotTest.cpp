#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/PlaygroundScene.h"
#include "core/Consumable.h"
#include "core/GameData.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/render/ScreenshotFixture.h"

using render_test::Picture;
using render_test::Rgb;
using render_test::Show;

namespace {

bool BaseGreen(Rgb c) {
  return c.g > c.r + 30 && c.g > c.b + 30;
}
bool EnemyBrown(Rgb c) {
  return c.r > c.g + 25 && c.r > c.b + 25;
}
bool HeroBlue(Rgb c) {
  return c.b > c.r + 60 && c.b > c.g + 40;
}
bool TextWhite(Rgb c) {
  return c.r > 200 && c.g > 200 && c.b > 200;
}

// Up from the start into the heap of money in front of the hero (it can be taken from frame
// 78), then standing still.
constexpr const char* kWalkIntoTheMoney =
    "90 stick 0 1\n"
    "150 stick 0 0\n";

class PlaygroundScreenshotTest : public render_test::ScreenshotFixture {
 protected:
  void SetUp() override {
    ScreenshotFixture::SetUp();
    if (IsSkipped()) return;
    Start(nullptr);
  }

  // A fresh run of the playground on the phone's screen, with `script` playing along if given.
  void Start(const char* script) {
    engine::Runtime& run = NewRun();
    run.GetScreen().SetSize(540, 960);  // the screen is laid out for it from the start
    if (script) {
      engine::InputScript input;
      std::string error;
      ASSERT_TRUE(engine::InputScript::Parse(script, "walk.txt", input, error)) << error;
      run.GetInput().SetScript(std::move(input));
    }
    std::string error;
    ASSERT_TRUE(content::RegisterGameContent(run, error)) << error;
    ASSERT_TRUE(run.GetWorld().LoadScene("playground"));
  }
  glm::vec3 Hero() {
    const engine::SceneObject* hero = Rt().GetWorld().FindObject("Player");
    EXPECT_NE(hero, nullptr);
    return hero ? hero->GetTransform().Position() : glm::vec3(0.f);
  }
  int Money() {
    return GameData::Instance && GameData::Instance->Money() ? GameData::Instance->Money()->Count()
                                                             : -1;
  }
  // The money counter's number box on the screen.
  engine::ScreenRect MoneyText() {
    const engine::SceneObject* label = Rt().GetWorld().FindObject("MoneyCounterText");
    EXPECT_NE(label, nullptr);
    if (!label) return {};
    return label->GetComponent<engine::RectTransform>()->ScreenRectangle(Rt().GetScreen());
  }

  engine::LogCapture quiet;  // the hero's debug lines
};

TEST_F(PlaygroundScreenshotTest, TheFloorSidesAndTheHeroShowWhereTheCameraPutsThem) {
  const Picture shot = Shoot(100);
  ASSERT_EQ(shot.Height(), 960);

  // Open floor on the base side, beside the hero's start and away from the heaps.
  const glm::vec3 start = content::PlaygroundScene::kHeroStart;
  const glm::vec2 base = OnScreen(start + glm::vec3(-2.5f, 0.f, 1.5f));
  ASSERT_TRUE(shot.Contains(base)) << base.x << ", " << base.y;
  EXPECT_TRUE(BaseGreen(shot.At(base))) << Show(shot.At(base));
  // The enemy side beyond the middle line, at the top of the screen.
  const glm::vec2 enemy = OnScreen({3.f, 0.f, 1.5f});
  ASSERT_TRUE(shot.Contains(enemy)) << enemy.x << ", " << enemy.y;
  EXPECT_TRUE(EnemyBrown(shot.At(enemy))) << Show(shot.At(enemy));

  // The hero's blue body, where the camera projects it, a little below the middle.
  const glm::vec2 hero = OnScreen(Hero() + glm::vec3(0.f, 0.6f, 0.f));
  ASSERT_TRUE(shot.Contains(hero)) << hero.x << ", " << hero.y;
  EXPECT_TRUE(HeroBlue(shot.At(hero))) << Show(shot.At(hero)) << " at " << hero.x << ", " << hero.y;
  EXPECT_GT(hero.y, 960.f * 0.3f);
  EXPECT_LT(hero.y, 960.f * 0.6f);
  // Big enough to read on a phone: its body fills a good patch of the screen.
  const int body = shot.Count(hero - glm::vec2(60.f), hero + glm::vec2(60.f), HeroBlue);
  EXPECT_GT(body, 2500) << "blue hero pixels around its body";
}

TEST_F(PlaygroundScreenshotTest, TheMoneyCounterShowsWhatTheHeroPickedUp) {
  const Picture still = Shoot(200);
  ASSERT_EQ(Money(), 0);
  const engine::ScreenRect box = MoneyText();
  const glm::vec2 lo = box.Min(), hi = box.Min() + glm::vec2(box.width, box.height);
  EXPECT_GT(still.Count(lo, hi, TextWhite), 20) << "the counter shows its 0";

  Start(kWalkIntoTheMoney);
  const Picture walked = Shoot(200);
  ASSERT_GE(Money(), 5) << "the walk should take most of the heap";
  EXPECT_GT(walked.Count(lo, hi, TextWhite), 20);
  // Where one picture has the number's white and the other not: another number is drawn.
  const int changed = walked.Count(
      lo, hi, [&still](Rgb c, glm::vec2 p) { return TextWhite(c) != TextWhite(still.At(p)); });
  EXPECT_GT(changed, 40) << "the counter's number did not change after " << Money()
                         << " bills were picked up";
}

}  // namespace
