/*
 * Translates GLFW key codes into the engine's keys, by offset for letters and digits and by a
 * switch for the rest.
 */
#include "app/desktop/KeyMap.h"

#include <GLFW/glfw3.h>

namespace app {

std::optional<engine::Key> KeyFromGlfw(int glfwKey) {
  using engine::Key;
  // The offset needs Key::A onwards to run in alphabetical order without gaps: C is 2 past A in
  // GLFW, so it becomes Key::A + 2.
  if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (glfwKey - GLFW_KEY_A));
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (glfwKey - GLFW_KEY_0));
  if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (glfwKey - GLFW_KEY_KP_0));
  switch (glfwKey) {
    case GLFW_KEY_UP:
      return Key::Up;
    case GLFW_KEY_DOWN:
      return Key::Down;
    case GLFW_KEY_LEFT:
      return Key::Left;
    case GLFW_KEY_RIGHT:
      return Key::Right;
    case GLFW_KEY_SPACE:
      return Key::Space;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
      return Key::Enter;
    case GLFW_KEY_ESCAPE:
      return Key::Escape;
    // The window's key callback ignores a key that yields nothing.
    default:
      return std::nullopt;
  }
}

}  // namespace app
