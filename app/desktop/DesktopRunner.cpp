#include "app/desktop/DesktopRunner.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/audio/OpenAlAudioDevice.h"
#include "app/bot/Bot.h"
#include "app/common/AudioSetup.h"
#include "app/common/GameRunSetup.h"
#include "app/desktop/FrameTimer.h"
#include "app/desktop/GlfwWindow.h"
#include "app/desktop/Multisampling.h"
#include "app/desktop/PngFile.h"
#include "app/sim/GiantCounter.h"
#include "app/sim/MilestoneRecorder.h"
#include "app/sim/SimRunner.h"
#include "app/sim/SimSummary.h"
#include "app/sim/SuitcaseCounter.h"
#include "engine/Runtime.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

namespace app {
namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "monster-outpost: %s\n", message.c_str());
  return 1;
}

int RunScreenshot(engine::Runtime& runtime, render::Renderer& renderer,
                  const DesktopSettings& settings) {
  std::string error;
  render::RenderTarget target;
  if (!target.Create(settings.width, settings.height, error)) return Fail(error);
  engine::Screen& screen = runtime.GetScreen();
  screen.SetSize(settings.width, settings.height);
  screen.ClearSafeArea();
  target.Bind();
  std::optional<bot::Bot> player;
  if (settings.bot) player.emplace(settings.botSettings);
  // Every frame is drawn, as in play, so what builds up over frames (trails) shows; each is
  // finished before the next, or the driver would hold all of them until the read-back.
  for (int64_t i = 0; i < settings.frames; ++i) {
    if (player) player->Step(runtime);
    runtime.Tick(settings.dt);
    renderer.Render(runtime.GetWorld(), screen, target.Width(), target.Height());
    render::RenderTarget::FinishFrame();
  }
  if (settings.frames == 0)
    renderer.Render(runtime.GetWorld(), screen, target.Width(), target.Height());
  std::vector<uint8_t> pixels;
  target.ReadPixels(pixels);
  render::RenderTarget::BindWindow();
  runtime.AppQuit();
  if (!WritePng(settings.screenshot, target.Width(), target.Height(), pixels, error))
    return Fail(error);
  return 0;
}

int RunWindow(engine::Runtime& runtime, render::Renderer& renderer, GlfwWindow& window,
              const DesktopSettings& settings) {
  engine::Screen& screen = runtime.GetScreen();
  screen.ClearSafeArea();  // a desktop window has no notch or system bars
  FrameTimer timer;
  timer.Reset(GlfwWindow::Now());
  std::optional<bot::Bot> player;
  if (settings.bot) player.emplace(settings.botSettings);
  bool paused = false;
  bool audioPending = static_cast<bool>(settings.audio);
  char line[64];
  for (int64_t frame = 0;
       !window.ShouldClose() && (settings.frames == 0 || frame < settings.frames);) {
    if (paused)
      window.WaitEvents(0.25);  // nothing moves while paused: sleep instead of spinning
    else
      window.PollEvents();
    const std::optional<bool> gained = window.TakeFocusChange();
    if (gained && !settings.fixedStep) {
      paused = !*gained;
      runtime.AppPause(paused);
      if (!paused) timer.Reset(GlfwWindow::Now());  // the pause is not a frame
    }
    const glm::ivec2 size = window.FramebufferSize();
    if (size.x <= 0 || size.y <= 0) continue;  // minimised
    if (!paused) {
      screen.SetSize(size.x, size.y);
      if (player) player->Step(runtime);
      const double lap = timer.Lap(GlfwWindow::Now());
      runtime.Tick(settings.fixedStep ? settings.dt : lap);
      ++frame;
      if (settings.showFps && timer.TakeRefreshed()) {
        std::snprintf(line, sizeof line, "%.0f fps  %.1f ms", timer.FramesPerSecond(),
                      timer.FrameMilliseconds());
        renderer.SetOverlay(line);
      }
    }
    renderer.Render(runtime.GetWorld(), screen, size.x, size.y);
    window.SwapBuffers();
    // The sound card is opened once the first frame shows, so it never holds the window up.
    if (audioPending && frame > 0) {
      audioPending = false;
      InstallAudioDevice(runtime, settings.audio());
      timer.Reset(GlfwWindow::Now());  // opening it is not game time
    }
  }
  runtime.AppQuit();
  return 0;
}

std::unique_ptr<GlfwWindow> OpenWindow(const DesktopSettings& settings, std::string& error,
                                       bool& noDisplay) {
  GlfwWindow::Options windowOptions;
  windowOptions.width = settings.width;
  windowOptions.height = settings.height;
  windowOptions.visible = settings.screenshot.empty();
  windowOptions.samples =
      WindowMultisamples(RenderNodeFound(), std::getenv("LIBGL_ALWAYS_SOFTWARE"));
  return GlfwWindow::Open(windowOptions, error, noDisplay);
}

int WindowFailure(const std::string& error, bool noDisplay) {
  if (!noDisplay) return Fail(error);
  std::fprintf(stderr,
               "monster-outpost: no display to open a window on (%s); run `xvfb-run ./play` "
               "for a virtual one, or `./play --sim` to play headless\n",
               error.c_str());
  return kNoDisplayExitCode;
}

// Draws `runtime` in `window`, which feeds it its input from now on.
int RunInWindow(engine::Runtime& runtime, GlfwWindow& window, const DesktopSettings& settings) {
  window.FeedInto(runtime.GetInput());
  std::string error;
  int code = 0;
  {
    render::Renderer renderer;
    if (!renderer.Init(error)) return Fail(error);
    code = settings.screenshot.empty() ? RunWindow(runtime, renderer, window, settings)
                                       : RunScreenshot(runtime, renderer, settings);
  }  // the renderer frees its GL objects while the context still exists
  return code;
}

}  // namespace

SimOptions DesktopRunOptions(SimOptions options) {
  if (!options.sceneGiven) options.scene = kDesktopScene;
  return options;
}

bool WindowStepsFixed(const SimOptions& options) {
  return options.framesGiven && (!options.inputScript.empty() || !options.reportPath.empty());
}

int RunDesktop(const SimOptions& given) {
  const SimOptions options = DesktopRunOptions(given);
  DesktopSettings settings;
  if (options.screenWidth > 0 && options.screenHeight > 0) {
    settings.width = options.screenWidth;
    settings.height = options.screenHeight;
  }
  settings.screenshot = options.screenshot;
  settings.frames = options.screenshot.empty() && !options.framesGiven ? 0 : options.frames;
  settings.dt = options.dt;
  settings.showFps = options.showFps;
  settings.bot = options.bot;
  settings.botSettings = BotSettings(options);
  settings.fixedStep = WindowStepsFixed(options);
  settings.audio = [options] { return ChooseAudioDevice(options, &OpenAlAudioDevice::Open); };

  // The window system, the driver and the context take most of the wait for the first frame,
  // and need no game: the game is set up on a thread of its own meanwhile, and handed to this
  // one when both are ready. Its failure is told first, as when it came first.
  GlfwWindow::SkipComposeTable();
  int exitCode = 0;
  std::unique_ptr<engine::Runtime> runtime;
  std::thread setup([&] {
    runtime = OpenGameRun(options, exitCode, {settings.width, settings.height});
  });
  std::string windowError;
  bool noDisplay = false;
  std::unique_ptr<GlfwWindow> window = OpenWindow(settings, windowError, noDisplay);
  setup.join();
  if (!runtime) return exitCode;
  if (!window) return WindowFailure(windowError, noDisplay);

  // What the report counts is counted from the start, as in a headless run.
  const MilestoneRecorder& milestones = *MilestoneRecorder::Of(*runtime);
  const SuitcaseCounter suitcases;
  const GiantCounter giant;
  const int code = RunInWindow(*runtime, *window, settings);
  if (code != 0 || options.reportPath.empty()) return code;
  SimSummary summary = TakeSummary(*runtime, milestones.Reached());
  summary.suitcases = suitcases.Counts();
  summary.giantActivations = giant.Activations();
  return WriteReport(summary, options.reportPath) ? 0 : 1;
}

int RunDesktop(engine::Runtime& runtime, const DesktopSettings& settings) {
  std::string error;
  bool noDisplay = false;
  std::unique_ptr<GlfwWindow> window = OpenWindow(settings, error, noDisplay);
  if (!window) return WindowFailure(error, noDisplay);
  return RunInWindow(runtime, *window, settings);
}

}  // namespace app
