#pragma once
#include <optional>

#include "engine/input/Key.h"

namespace app {

/// The engine key of a GLFW key code (letters, digits, arrows, space, enter, escape); empty for
/// keys the game does not read.
std::optional<engine::Key> KeyFromGlfw(int glfwKey);

}  // namespace app
