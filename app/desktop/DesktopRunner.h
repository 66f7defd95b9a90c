#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/bot/Brain.h"
#include "app/common/SimOptions.h"
#include "engine/audio/AudioDevice.h"

namespace engine {
class Runtime;
}

namespace app {

/// How the desktop loop runs.
struct DesktopSettings {
  int width = 540;         ///< window width: a phone held upright
  int height = 960;        ///< window height
  int64_t frames = 0;      ///< close after this many frames (0: when the user closes it)
  std::string screenshot;  ///< draw `frames` frames off-screen at `dt`, save this PNG, exit
  double dt = 1.0 / 60.0;  ///< the fixed frame time of a screenshot run and of a fixed-step run
  /// Every frame lasts `dt` of real time, whatever the window's pace, and the focus is not
  /// followed (no pause): a window replaying a script repeats the headless run frame for frame.
  bool fixedStep = false;
  bool showFps = false;              ///< show the frame rate and frame time
  bool bot = false;                  ///< a bot plays (the mouse and keys still work alongside it)
  bot::Brain::Settings botSettings;  ///< how the bot plays
  /// Makes the window's audio device, called once the first frame is on screen (empty: the
  /// run keeps the device it has).
  std::function<std::unique_ptr<engine::AudioDevice>()> audio;
};

/// The exit code when no display server can be reached.
inline constexpr int kNoDisplayExitCode = 3;

/// The scene a window opens on when no `--scene` is given: the start, which loads the game.
inline constexpr const char* kDesktopScene = "Start";

/// The options a window run uses: `options` with `kDesktopScene` unless a scene was asked for.
SimOptions DesktopRunOptions(SimOptions options);

/// True when a window run with these options steps by the fixed `dt`, as headless runs do: a
/// number of frames was given together with an input script or a report.
bool WindowStepsFixed(const SimOptions& options);

/// Sets the game up as `RunSim` does, on `DesktopRunOptions(options)`, and runs it in a window
/// (see the other overload), at `--screen`'s size when given; with `--report` it writes the
/// report, as a headless run does, once the window has closed.
int RunDesktop(const SimOptions& options);

/// Runs `runtime` in a 540 x 960 resizable window until it is closed: real frame times (capped
/// for long frames), the mouse as the touch screen, the keys the game reads, the screen size
/// following the window; losing the focus pauses the game (`AppPause(true)`), regaining it
/// resumes it, closing it quits (`AppQuit`, which saves the store); after the first frame it
/// installs `settings.audio`'s device. With a screenshot path it
/// instead draws `frames` fixed frames into an off-screen picture of the window's size, writes
/// it as a PNG and returns. Without a display it prints one line saying so and returns
/// `kNoDisplayExitCode`; other failures print why and return 1.
int RunDesktop(engine::Runtime& runtime, const DesktopSettings& settings);

}  // namespace app
