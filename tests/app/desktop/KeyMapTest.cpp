/*
 * Checks that app::KeyFromGlfw translates GLFW key codes into engine::Key values and returns an
 * empty optional for codes it does not map.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "app/desktop/KeyMap.h"

using app::KeyFromGlfw;
using engine::Key;

namespace {

TEST(KeyMap, TheKeysTheGameReadsMapAndOthersDoNot) {
  // The keypad's 7 is expected as plain Key::Digit7, so the engine key does not say which block
  // was pressed.
  const std::pair<int, Key> cases[] = {
      {GLFW_KEY_W, Key::W},           {GLFW_KEY_A, Key::A},         {GLFW_KEY_S, Key::S},
      {GLFW_KEY_D, Key::D},           {GLFW_KEY_G, Key::G},         {GLFW_KEY_Z, Key::Z},
      {GLFW_KEY_0, Key::Digit0},      {GLFW_KEY_9, Key::Digit9},    {GLFW_KEY_KP_7, Key::Digit7},
      {GLFW_KEY_UP, Key::Up},         {GLFW_KEY_DOWN, Key::Down},   {GLFW_KEY_LEFT, Key::Left},
      {GLFW_KEY_RIGHT, Key::Right},   {GLFW_KEY_SPACE, Key::Space}, {GLFW_KEY_ENTER, Key::Enter},
      {GLFW_KEY_ESCAPE, Key::Escape},
  };
  for (const auto& [glfw, key] : cases) {
    ASSERT_TRUE(KeyFromGlfw(glfw).has_value()) << glfw;
    EXPECT_EQ(*KeyFromGlfw(glfw), key) << glfw;
  }
  // GLFW_KEY_UNKNOWN is -1, so the lookup has to cope with a negative code too.
  for (int other : {GLFW_KEY_F1, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_TAB, GLFW_KEY_UNKNOWN})
    EXPECT_FALSE(KeyFromGlfw(other).has_value()) << other;
}

}  // namespace
