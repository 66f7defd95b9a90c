/*
 * Wraps one GLFW window and turns its callbacks into queued engine input. Open starts GLFW,
 * creates the OpenGL ES context and registers the callbacks, which find their object through the
 * window's user pointer. They run inside PollEvents and WaitEvents, so FeedInto has to come before
 * either. Cursor moves and focus changes are held in the object: moves go out merged, and a focus
 * change waits until TakeFocusChange collects it. The destructor destroys the window and then
 * terminates GLFW.
 */
#include "app/desktop/GlfwWindow.h"

#include <cassert>
#include <cstdlib>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/desktop/KeyMap.h"
#include "engine/input/Input.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace app {
namespace {

std::string& LastGlfwError() {
  static std::string text;
  return text;
}

void OnGlfwError(int code, const char* description) {
  LastGlfwError() = description ? description : ("GLFW error " + std::to_string(code));
}

#if defined(__SANITIZE_ADDRESS__)
// Shutting GLFW down unloads the GL driver, and the leak checker cannot name the code of an
// unloaded library, so the driver's own leftovers would show up as anonymous leaks that no
// suppression can match. Keeping every library loaded so far in memory lets the suppressions of
// the test set-up name the driver instead.
void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // An entry with an empty name, such as the main program, is skipped. RTLD_NOLOAD loads
        // nothing new; with RTLD_NODELETE it only pins what is already there.
        if (info->dlpi_name && info->dlpi_name[0])
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#endif

}  // namespace

void GlfwWindow::SkipComposeTable() {
  // An empty file is a compose table without sequences; keys still come through as keys.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
}

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const Options& options, std::string& error,
                                             bool& noDisplay) {
  noDisplay = false;
  glfwSetErrorCallback(OnGlfwError);
  // An error left from an earlier attempt must not be reported as the reason for this one.
  LastGlfwError().clear();
  if (!glfwInit()) {
    noDisplay = true;
    error = LastGlfwError().empty() ? "the window system cannot be reached" : LastGlfwError();
    return nullptr;
  }
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_SAMPLES, options.visible ? options.samples : 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
  GLFWwindow* window =
      glfwCreateWindow(options.width, options.height, options.title, nullptr, nullptr);
  if (!window) {
    error = "cannot open an OpenGL ES 3.0 window: " +
            (LastGlfwError().empty() ? std::string("no reason given") : LastGlfwError());
    // No GlfwWindow exists yet whose destructor would do this, so the failed path shuts GLFW down
    // itself.
    glfwTerminate();
    return nullptr;
  }
  glfwMakeContextCurrent(window);
  // SwapBuffers then waits for the display's refresh, which paces the frame loop.
  glfwSwapInterval(1);

  std::unique_ptr<GlfwWindow> self(new GlfwWindow(window));
  // The address stays valid when the unique_ptr is handed to the caller, since only the pointer
  // moves, not the object.
  glfwSetWindowUserPointer(window, self.get());
  glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    GlfwWindow& me = From(w);
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    me._pointer = me.ToScreen(x, y);
    // The press or release below carries the newest position, so a pending move is dropped.
    me._moved = false;
    if (action == GLFW_PRESS) {
      me._pressed = true;
      me._input->QueuePointerDown(me._pointer.x, me._pointer.y);
    } else if (action == GLFW_RELEASE && me._pressed) {
      // A release counts only after a press: losing the focus may already have lifted the pointer,
      // and a second up must not follow.
      me._pressed = false;
      me._input->QueuePointerUp(me._pointer.x, me._pointer.y);
    }
  });
  glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
    // Moves are merged until the next press, release or frame, so a fast mouse cannot flood
    // the input queue.
    GlfwWindow& me = From(w);
    me._pointer = me.ToScreen(x, y);
    me._moved = true;
  });
  glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
    const std::optional<engine::Key> k = KeyFromGlfw(key);
    // Auto-repeat is dropped so that a held key goes down once.
    if (!k || action == GLFW_REPEAT) return;
    GlfwWindow& me = From(w);
    const size_t i = static_cast<size_t>(*k);
    if (action == GLFW_PRESS) {
      me._held[i] = true;
      me._input->QueueKeyDown(*k);
    } else if (action == GLFW_RELEASE) {
      me._held[i] = false;
      me._input->QueueKeyUp(*k);
    }
  });
  glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
    GlfwWindow& me = From(w);
    // _focused starts true, so a first event that reports the focus as gained leaves no change to
    // collect.
    if (me._focused == (focused == GLFW_TRUE)) return;
    me._focused = focused == GLFW_TRUE;
    me._focusChange = me._focused;
    if (!me._focused) me.ReleaseEverything();
  });
  return self;
}

GlfwWindow::GlfwWindow(GLFWwindow* window) : _window(window) {}

GlfwWindow::~GlfwWindow() {
  glfwDestroyWindow(_window);
#if defined(__SANITIZE_ADDRESS__)
  KeepLoadedLibraries();
#endif
  glfwTerminate();
}

GlfwWindow& GlfwWindow::From(GLFWwindow* window) {
  return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
}

glm::vec2 GlfwWindow::ToScreen(double x, double y) const {
  // The cursor comes in window coordinates from the top; the game wants framebuffer pixels
  // from the bottom (they differ on high-density screens).
  int w = 0, h = 0, fw = 0, fh = 0;
  glfwGetWindowSize(_window, &w, &h);
  glfwGetFramebufferSize(_window, &fw, &fh);
  // A window size of zero would divide by zero, so the scale falls back to 1.
  const double sx = w > 0 ? double(fw) / double(w) : 1.0;
  const double sy = h > 0 ? double(fh) / double(h) : 1.0;
  // For a 540 x 960 window with a 1080 x 1920 framebuffer both scales are 2, so the cursor at
  // (100, 200) becomes (200, 1520).
  return {float(x * sx), float(double(fh) - y * sy)};
}

void GlfwWindow::FlushMove() {
  if (!_moved) return;
  _moved = false;
  _input->QueuePointerMove(_pointer.x, _pointer.y);
}

void GlfwWindow::ReleaseEverything() {
  // The pending move goes first so that the pointer's up follows it in the queue.
  FlushMove();
  for (size_t i = 0; i < _held.size(); ++i) {
    if (!_held[i]) continue;
    _held[i] = false;
    _input->QueueKeyUp(static_cast<engine::Key>(i));
  }
  if (_pressed) {
    _pressed = false;
    _input->QueuePointerUp(_pointer.x, _pointer.y);
  }
}

void GlfwWindow::PollEvents() {
  assert(_input && "FeedInto comes before the first events");
  glfwPollEvents();
  FlushMove();
}

void GlfwWindow::WaitEvents(double seconds) {
  assert(_input && "FeedInto comes before the first events");
  glfwWaitEventsTimeout(seconds);
  FlushMove();
}

bool GlfwWindow::ShouldClose() const {
  return glfwWindowShouldClose(_window) == GLFW_TRUE;
}

void GlfwWindow::SwapBuffers() {
  glfwSwapBuffers(_window);
}

glm::ivec2 GlfwWindow::FramebufferSize() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(_window, &w, &h);
  return {w, h};
}

// Only the latest change is kept: a loss and a regain between two calls come out as one gain.
std::optional<bool> GlfwWindow::TakeFocusChange() {
  std::optional<bool> change = _focusChange;
  _focusChange.reset();
  return change;
}

void GlfwWindow::SetTitle(const char* title) {
  glfwSetWindowTitle(_window, title);
}

double GlfwWindow::Now() {
  return glfwGetTime();
}

}  // namespace app
