#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/FontAtlas.h"

namespace render_test {

/// The game's built-in font atlas, loaded once for every test of a suite.
class FontFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (atlas) return;
    atlas = std::make_unique<render::FontAtlas>();
    std::string error;
    loaded = atlas->LoadBuiltIn(error);
    loadError = error;
  }
  void SetUp() override { ASSERT_TRUE(loaded) << loadError; }

  static inline std::unique_ptr<render::FontAtlas> atlas;  // kept to the end of the run
  static inline bool loaded = false;
  static inline std::string loadError;
};

}  // namespace render_test
