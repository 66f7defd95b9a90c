#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>

#include "app/desktop/DesktopRunner.h"
#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputScript.h"
#include "engine/ui/FloatingJoystick.h"
#include "tests/engine/TempDir.h"
#include "tests/render/RenderTestScene.h"
#include "tests/render/TestDisplay.h"

using render_test::RenderTestScene;

namespace {

struct Rgb {
  int r, g, b;
};

/// A PNG read back for checks; points are pixels from the bottom-left, as the game counts them.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &_width, &_height, &channels, 3);
    if (data) _pixels.assign(data, data + size_t(_width) * size_t(_height) * 3);
    stbi_image_free(data);
  }
  int Width() const { return _width; }
  int Height() const { return _height; }
  Rgb At(glm::vec2 p) const {
    const int x = int(p.x), y = _height - 1 - int(p.y);
    const size_t i = (size_t(y) * size_t(_width) + size_t(x)) * 3;
    return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
  }

 private:
  int _width = 0, _height = 0;
  std::vector<uint8_t> _pixels;
};

std::string Show(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display.Start())
      GTEST_SKIP() << "no display server for the renderer: " << display.Reason();
    rt.GetWorld().RegisterScene("RenderTest", render_test::BuildRenderTestScene);
    ASSERT_TRUE(rt.GetWorld().LoadScene("RenderTest"));
  }

  // Renders `frames` fixed frames into a PNG and reads it back.
  Picture Shoot(int frames) {
    app::DesktopSettings settings;
    settings.screenshot = dir / "shot.png";
    settings.frames = frames;
    EXPECT_EQ(app::RunDesktop(rt, settings), 0);
    // MO_KEEP_SHOT=FILE keeps the picture, to look at when a check fails.
    if (const char* keep = std::getenv("MO_KEEP_SHOT"))
      std::filesystem::copy_file(settings.screenshot, keep,
                                 std::filesystem::copy_options::overwrite_existing);
    return Picture(settings.screenshot);
  }
  glm::vec2 OnScreen(glm::vec3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    EXPECT_NE(camera, nullptr);
    return glm::vec2(camera->WorldToScreenPoint(world, rt.GetScreen()));
  }

  render_test::TestDisplay display;
  testing_support::TempDir dir;
  engine::Runtime rt;
};

TEST_F(ScreenshotTest, TheTestSceneShowsItsFloorShapesAndTexts) {
  const Picture shot = Shoot(3);
  ASSERT_EQ(shot.Width(), 540);
  ASSERT_EQ(shot.Height(), 960);
  EXPECT_EQ(rt.GetScreen().Width(), 540);  // the front end sized the screen to the picture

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
  engine::SceneObject& stick = rt.GetWorld().CreateObject("Stick");
  stick.AddComponent<engine::FloatingJoystick>();
  engine::InputScript script;
  std::string error;
  ASSERT_TRUE(engine::InputScript::Parse("1 down 100 400\n", "drag.txt", script, error)) << error;
  rt.GetInput().SetScript(std::move(script));
  const Picture shot = Shoot(3);
  const Rgb base = shot.At({100, 400});
  const Rgb floor = shot.At({440, 400});
  // The handle sits on the press point: a whitened spot over the floor.
  EXPECT_GT(base.r + base.g + base.b, floor.r + floor.g + floor.b + 150)
      << Show(base) << " vs " << Show(floor);
}

}  // namespace
