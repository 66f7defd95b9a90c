#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "engine/ui/FloatingJoystick.h"
#include "tests/render/RenderTestScene.h"
#include "tests/render/ScreenshotFixture.h"

using render_test::Picture;
using render_test::RenderTestScene;
using render_test::Rgb;
using render_test::Show;

namespace {

class ScreenshotTest : public render_test::ScreenshotFixture {
 protected:
  void SetUp() override {
    ScreenshotFixture::SetUp();
    if (IsSkipped()) return;
    Rt().GetWorld().RegisterScene("RenderTest", render_test::BuildRenderTestScene);
    ASSERT_TRUE(Rt().GetWorld().LoadScene("RenderTest"));
  }
};

TEST_F(ScreenshotTest, TheTestSceneShowsItsFloorShapesAndTexts) {
  const Picture shot = Shoot(3);
  ASSERT_EQ(shot.Width(), 540);
  ASSERT_EQ(shot.Height(), 960);
  EXPECT_EQ(Rt().GetScreen().Width(), 540);  // the front end sized the screen to the picture

  // The floor fills the lower middle of the screen, green.
  const Rgb floor = shot.At({270, 150});
  EXPECT_GT(floor.g, floor.r + 40) << Show(floor);
  EXPECT_GT(floor.g, floor.b + 40) << Show(floor);

  // The red box and the blue ball are where the camera projects them.
  const glm::vec2 crate = OnScreen(RenderTestScene::kCratePosition);
  ASSERT_GT(crate.x, 0.f);
  const Rgb red = shot.At(crate);
  EXPECT_GT(red.r, red.g + 80) << Show(red) << " at " << crate.x << ", " << crate.y;
  EXPECT_GT(red.r, red.b + 80) << Show(red);
  const glm::vec2 ball = OnScreen(RenderTestScene::kBallPosition);
  const Rgb blue = shot.At(ball);
  EXPECT_GT(blue.b, blue.r + 80) << Show(blue) << " at " << ball.x << ", " << ball.y;
  EXPECT_GT(blue.b, blue.g + 40) << Show(blue);

  // The ball's shadow darkens the floor beside it, away from the light.
  const glm::vec2 beside = OnScreen(RenderTestScene::kBallPosition + glm::vec3(0.f, -0.69f, -0.5f));
  const Rgb shade = shot.At(beside);
  EXPECT_LT(shade.g, floor.g - 10) << Show(shade) << " vs the open floor " << Show(floor);

  // The white title lies on its dark band: bright pixels in the band's middle, dark ones at its
  // rounded-off corner... the band spans the width, so its corners are cut out of the sky.
  int bright = 0;
  for (int x = 120; x < 420; ++x) {
    const Rgb c = shot.At({float(x), 960.f - RenderTestScene::kTitleHeight / 2});
    if (c.r > 200 && c.g > 200 && c.b > 200) ++bright;
  }
  EXPECT_GT(bright, 20) << "no title text across the band";
  const Rgb band = shot.At({4.f, 960.f - RenderTestScene::kTitleHeight / 2});
  EXPECT_LT(band.r + band.g + band.b, 150) << Show(band);
  const Rgb corner = shot.At({0.5f, 959.5f});
  EXPECT_GT(corner.b, 150) << "the band's corner should be rounded off: " << Show(corner);

  // The panel inside the fully transparent group never shows.
  for (int y = 0; y < 288; y += 7) {
    for (int x = 0; x < 540; x += 7) {
      const Rgb c = shot.At({float(x), float(y)});
      ASSERT_FALSE(c.r > 200 && c.g < 60 && c.b > 200) << "magenta at " << x << ", " << y;
    }
  }
}

TEST_F(ScreenshotTest, AScriptedPressShowsTheJoystickUnderIt) {
  engine::SceneObject& stick = Rt().GetWorld().CreateObject("Stick");
  stick.AddComponent<engine::FloatingJoystick>();
  engine::InputScript script;
  std::string error;
  ASSERT_TRUE(engine::InputScript::Parse("1 down 100 400\n", "drag.txt", script, error)) << error;
  Rt().GetInput().SetScript(std::move(script));
  const Picture shot = Shoot(3);
  const Rgb base = shot.At({100, 400});
  const Rgb floor = shot.At({440, 400});
  // The handle sits on the press point: a whitened spot over the floor.
  EXPECT_GT(base.r + base.g + base.b, floor.r + floor.g + floor.b + 150)
      << Show(base) << " vs " << Show(floor);
}

}  // namespace
