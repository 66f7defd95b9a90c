#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/desktop/DesktopRunner.h"
#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "tests/engine/TempDir.h"
#include "tests/render/Picture.h"
#include "tests/render/TestDisplay.h"

namespace render_test {

/// Tests that draw a run into a PNG through the desktop front end's screenshot path and check
/// its pixels. Skipped, saying why, when no display server can be found or started. Subclasses
/// register and load their scene in `SetUp` after calling this one's. One run exists at a time:
/// `NewRun` ends the current one and starts another.
class ScreenshotFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display.Start())
      GTEST_SKIP() << "no display server for the renderer: " << display.Reason();
  }

  /// The current run.
  engine::Runtime& Rt() { return *_run; }
  /// Ends the current run and starts a fresh one with `options`.
  engine::Runtime& NewRun(engine::RuntimeOptions options = {}) {
    _run.reset();
    _run = std::make_unique<engine::Runtime>(std::move(options));
    return *_run;
  }

  /// Draws `frames` fixed frames of 1/60 s into a 540 x 960 PNG and reads it back.
  /// MO_KEEP_SHOT=FILE keeps the picture, to look at when a check fails.
  Picture Shoot(int frames) {
    app::DesktopSettings settings;
    settings.screenshot = dir / "shot.png";
    settings.frames = frames;
    EXPECT_EQ(app::RunDesktop(Rt(), settings), 0);
    const char* keep = std::getenv("MO_KEEP_SHOT");
    if (keep && std::filesystem::exists(settings.screenshot))
      std::filesystem::copy_file(settings.screenshot, keep,
                                 std::filesystem::copy_options::overwrite_existing);
    return Picture(settings.screenshot);
  }
  /// Where the main camera shows a world point, in pixels from the bottom-left.
  glm::vec2 OnScreen(glm::vec3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    EXPECT_NE(camera, nullptr);
    if (!camera) return glm::vec2(-1.f);
    return glm::vec2(camera->WorldToScreenPoint(world, Rt().GetScreen()));
  }

  TestDisplay display;
  testing_support::TempDir dir;

 private:
  std::unique_ptr<engine::Runtime> _run = std::make_unique<engine::Runtime>();
};

}  // namespace render_test
