/*
 * Checks the sample count app::WindowMultisamples picks from two inputs: whether there is a render
 * node, and the text of a software-drawing setting.
 */
#include <gtest/gtest.h>

#include "app/desktop/Multisampling.h"

namespace {

TEST(Multisampling, OnlyAGraphicsProcessorDrawsWithFourSamples) {
  const struct {
    bool renderNode;
    const char* alwaysSoftware;
    int samples;
  } cases[] = {
      {true, nullptr, 4}, {true, "", 4},       {true, "0", 4},  {true, "1", 0},
      {true, "true", 0},  {false, nullptr, 0}, {false, "0", 0},
  };
  for (const auto& c : cases) {
    // A null pointer cannot serve as trace text, so the unset case gets a label.
    SCOPED_TRACE(c.alwaysSoftware ? c.alwaysSoftware : "(unset)");
    EXPECT_EQ(app::WindowMultisamples(c.renderNode, c.alwaysSoftware), c.samples) << c.renderNode;
  }
}

}  // namespace
