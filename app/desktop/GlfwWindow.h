#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

struct GLFWwindow;

namespace engine {
class Input;
}

namespace app {

/// The desktop window with its OpenGL ES 3.0 context (made through EGL, as on phones), feeding
/// what the platform reports into the engine's input: the left mouse button and the cursor act
/// as the one finger on a touch screen (screen points in framebuffer pixels from the
/// bottom-left corner), and the keys the game reads go down and up as pressed. Losing the focus
/// lets go of every held key and of the pointer, since their releases would never arrive.
class GlfwWindow {
 public:
  /// How to open the window.
  struct Options {
    int width = 540;                        ///< client width in screen coordinates
    int height = 960;                       ///< client height
    bool visible = true;                    ///< false for off-screen work (screenshots)
    int samples = 4;                        ///< multisampling of a visible window, 0 for none
    const char* title = "Monster Outpost";  ///< the title bar
  };

  /// Leaves out the keyboard's compose sequences, which the window system's input method reads
  /// in full for the locale when GLFW starts (tens of milliseconds of the first frame's wait),
  /// unless the environment names a compose file of its own: the game takes no text. Changes
  /// the process's environment, so call it before any other thread runs.
  static void SkipComposeTable();
  /// Opens the window and makes its context current. On failure returns null with a one-line
  /// reason in `error`; `noDisplay` tells that no display server could be reached at all. It
  /// needs no game, so a game can be set up on another thread meanwhile; `FeedInto` names the
  /// input its events go to before they are first delivered.
  static std::unique_ptr<GlfwWindow> Open(const Options& options, std::string& error,
                                          bool& noDisplay);
  /// The engine input the window's events go to from now on.
  void FeedInto(engine::Input& input) { _input = &input; }
  /// Closes the window and shuts GLFW down.
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  /// Delivers the platform's events that arrived since the last call (after `FeedInto`).
  void PollEvents();
  /// Sleeps until an event arrives or `seconds` pass, then delivers it.
  void WaitEvents(double seconds);
  /// True once the user asked to close the window.
  bool ShouldClose() const;
  /// Shows the frame just drawn.
  void SwapBuffers();
  /// The drawable size in pixels (0 x 0 while minimised).
  glm::ivec2 FramebufferSize() const;
  /// True while the window has the keyboard focus.
  bool Focused() const { return _focused; }
  /// The focus change since the last call, if any: true when it was gained.
  std::optional<bool> TakeFocusChange();
  /// Replaces the title.
  void SetTitle(const char* title);
  /// Seconds since GLFW started, on a steady clock.
  static double Now();

 private:
  explicit GlfwWindow(GLFWwindow* window);
  static GlfwWindow& From(GLFWwindow* window);
  glm::vec2 ToScreen(double x, double y) const;
  void FlushMove();
  void ReleaseEverything();

  GLFWwindow* _window;
  engine::Input* _input = nullptr;  // set by FeedInto before the first events
  std::array<bool, engine::kKeyCount> _held{};
  bool _pressed = false;
  bool _moved = false;
  glm::vec2 _pointer{0.f};
  bool _focused = true;
  std::optional<bool> _focusChange;
};

}  // namespace app
