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
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(app::DesktopRunOptions(*options).scene, c.scene) << testing::PrintToString(c.args);
  }
  // The headless runner keeps its own default.
  std::string error;
  EXPECT_EQ(app::ParseSimOptions({"--sim"}, error)->scene, "Start");
}

}  // namespace
