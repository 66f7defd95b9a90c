#pragma once
#include <string>

#include <sys/types.h>

namespace render_test {

/// A display server for tests that open windows: the one in DISPLAY when it is a live local
/// one, else a private Xvfb on a free display number, stopped again when the object goes.
class TestDisplay {
 public:
  TestDisplay() = default;
  /// Stops the Xvfb this object started, if any.
  ~TestDisplay();
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;

  /// Finds or starts a display and points DISPLAY at it. On failure returns false with the
  /// reason in `Reason()`.
  bool Start();
  /// Why `Start` failed.
  const std::string& Reason() const { return _reason; }

 private:
  pid_t _server = -1;
  std::string _reason;
};

}  // namespace render_test
