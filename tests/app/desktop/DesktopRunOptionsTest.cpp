/*
 * Parses command lines with app::ParseSimOptions and checks what the desktop window makes of the
 * result: which scene app::DesktopRunOptions opens, and whether app::WindowStepsFixed picks the
 * fixed frame step. Both tests walk a table of argument lists and print the list that failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/common/SimOptions.h"
#include "app/desktop/DesktopRunner.h"

namespace {

TEST(DesktopRunOptions, AWindowOpensOnTheGamesStartUnlessASceneIsAskedFor) {
  const struct {
    std::vector<std::string> args;
    const char* scene;
  } cases[] = {
      {{}, "Start"},
      {{"--screenshot", "a.png"}, "Start"},
      {{"--scene", "playground"}, "playground"},
      {{"--scene", "Game", "--fps"}, "Game"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto options = app::ParseSimOptions(c.args, error);
    // A failed parse ends the test here, since the next line dereferences the optional.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(app::DesktopRunOptions(*options).scene, c.scene) << testing::PrintToString(c.args);
  }
  // The headless runner keeps its own default.
  std::string error;
  EXPECT_EQ(app::ParseSimOptions({"--sim"}, error)->scene, "Start");
}

TEST(DesktopRunOptions, AWindowStepsByTheFixedFrameTimeWhenItReplaysARunOfSomeFrames) {
  const struct {
    std::vector<std::string> args;
    bool fixed;
  } cases[] = {
      {{}, false},
      {{"--frames", "60"}, false},  // a window closed after a while: play at the window's pace
      {{"--input", "walk.txt"}, false},
      {{"--report", "r.json"}, false},
      {{"--frames", "60", "--input", "walk.txt"}, true},
      {{"--frames", "60", "--report", "r.json"}, true},
      {{"--frames", "60", "--bot", "--report", "r.json", "--seed", "3"}, true},
  };
  // In the table --frames, --input and --report each give false alone; the true rows pair --frames
  // with at least one of the other two.
  for (const auto& c : cases) {
    std::string error;
    const auto options = app::ParseSimOptions(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(app::WindowStepsFixed(*options), c.fixed) << testing::PrintToString(c.args);
  }
}

}  // namespace
