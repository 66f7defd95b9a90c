#include "app/web/WebRunner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/audio/OpenAlAudioDevice.h"
#include "app/common/AudioSetup.h"
#include "app/common/GameRunSetup.h"
#include "app/desktop/FrameTimer.h"
#include "app/sim/GiantCounter.h"
#include "app/sim/MilestoneRecorder.h"
#include "app/sim/SimSummary.h"
#include "app/sim/SuitcaseCounter.h"
#include "app/web/BrowserHaptics.h"
#include "app/web/BrowserStorage.h"
#include "content/FightStage.h"
#include "engine/Runtime.h"
#include "engine/input/Key.h"
#include "engine/log/Log.h"
#include "engine/prefs/KeyValuePrefsStore.h"
#include "render/Renderer.h"

namespace {

// clang-format off
// The page's side (app/web/page/mo-page.js) defines these on window.MonsterOutpost.
EM_JS(void, mo_page_line, (const char* text), {
  window.MonsterOutpost.serviceLine(UTF8ToString(text));
});
EM_JS(void, mo_page_log, (int level, const char* text), {
  window.MonsterOutpost.logLine(level, UTF8ToString(text));
});
EM_JS(void, mo_page_failed, (const char* text), {
  window.MonsterOutpost.fail(UTF8ToString(text));
});
EM_JS(void, mo_page_first_frame, (), {
  window.MonsterOutpost.firstFrame();
});
EM_JS(void, mo_page_replay_done, (const char* report), {
  window.MonsterOutpost.replayDone(UTF8ToString(report));
});
// clang-format on

/// Everything the page's loop needs between animation frames.
struct WebGame {
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<render::Renderer> renderer;
  app::FrameTimer timer;
  int width = 540;
  int height = 960;
  bool hidden = false;
  long frames = 0;
  double tickMs = 0.0;  ///< the game's own time in `Tick`, summed over `frames`
  /// Above zero, every frame is this long whatever the browser's pace (see `RunWeb`).
  double fixedDt = 0.0;
  std::string report;              ///< the last report handed to the page, kept alive for it
  app::SuitcaseCounter suitcases;  ///< the suitcase popups of this run, for the report
  app::GiantCounter giant;         ///< the giant-mode capsule's uses, for the report
  const app::MilestoneRecorder* milestones = nullptr;  ///< the run's milestones, for the report
  long replayFrames = -1;  ///< 0 or more: the run ends after this many frames (a replay)
  bool ended = false;      ///< the replay has run its frames and quit
  bool drawn = false;      ///< a frame has been drawn
};

WebGame* game = nullptr;

app::SimSummary Summary(WebGame& web) {
  app::SimSummary summary = web.milestones
                                ? app::TakeSummary(*web.runtime, web.milestones->Reached())
                                : app::TakeSummary(*web.runtime);
  summary.suitcases = web.suitcases.Counts();
  summary.giantActivations = web.giant.Activations();
  return summary;
}

// A replay's end, as a headless run's: the game quits, and its report goes to the page. The
// last picture stays on the canvas.
void EndReplay(WebGame& web) {
  emscripten_cancel_main_loop();
  web.ended = true;
  web.runtime->AppQuit();
  web.report = Summary(web).Json();
  mo_page_replay_done(web.report.c_str());
}

// A replay runs this many game frames per animation frame and draws the last of them: its
// frames are fixed, so drawing each one (slow in a software-drawn browser) only slows it down.
constexpr int kReplayFramesPerDraw = 10;

void Frame() {
  if (!game || game->hidden || game->ended) return;
  const bool replay = game->replayFrames >= 0;
  engine::Runtime& runtime = *game->runtime;
  for (int i = 0; i < (replay ? kReplayFramesPerDraw : 1); ++i) {
    if (replay && game->frames >= game->replayFrames) {
      EndReplay(*game);
      return;
    }
    runtime.GetScreen().SetSize(game->width, game->height);
    const double start = emscripten_get_now();
    const double dt = game->timer.Lap(start / 1000.0);
    runtime.Tick(game->fixedDt > 0.0 ? game->fixedDt : dt);
    game->tickMs += emscripten_get_now() - start;
    ++game->frames;
  }
  game->renderer->Render(runtime.GetWorld(), runtime.GetScreen(), game->width, game->height);
  if (!game->drawn) {
    game->drawn = true;
    mo_page_first_frame();
  }
}

}  // namespace

extern "C" {

/// The canvas's drawing size and the safe area's insets, in device pixels.
EMSCRIPTEN_KEEPALIVE void mo_web_resize(int width, int height, int left, int top, int right,
                                        int bottom) {
  if (!game) return;
  game->width = width < 1 ? 1 : width;
  game->height = height < 1 ? 1 : height;
  engine::Screen& screen = game->runtime->GetScreen();
  screen.SetSize(game->width, game->height);
  // The screen counts from the bottom-left corner; insets larger than the screen leave no room
  // and are ignored.
  if (left + right >= game->width || top + bottom >= game->height ||
      (left | top | right | bottom) < 0) {
    screen.ClearSafeArea();
    return;
  }
  screen.SetSafeArea({float(left), float(bottom), float(game->width - left - right),
                      float(game->height - top - bottom)});
}

/// The game's touch: 0 down, 1 move, 2 up, at device pixels from the canvas's bottom-left.
EMSCRIPTEN_KEEPALIVE void mo_web_pointer(int kind, float x, float y) {
  if (!game) return;
  engine::Input& input = game->runtime->GetInput();
  if (kind == 0)
    input.QueuePointerDown(x, y);
  else if (kind == 1)
    input.QueuePointerMove(x, y);
  else
    input.QueuePointerUp(x, y);
}

/// A key by the name the input scripts use ("W", "Up", "Space"), pressed or released.
EMSCRIPTEN_KEEPALIVE void mo_web_key(const char* name, int down) {
  if (!game) return;
  const std::optional<engine::Key> key = engine::KeyFromName(name);
  if (!key) return;
  if (down)
    game->runtime->GetInput().QueueKeyDown(*key);
  else
    game->runtime->GetInput().QueueKeyUp(*key);
}

/// The page was hidden (1) or shown again (0): the game pauses, which also saves, or resumes.
EMSCRIPTEN_KEEPALIVE void mo_web_visibility(int hidden) {
  if (!game || game->ended || game->hidden == (hidden != 0)) return;
  game->hidden = hidden != 0;
  game->runtime->AppPause(game->hidden);
  if (!game->hidden) game->timer.Reset(emscripten_get_now() / 1000.0);  // the pause is no frame
}

/// The page is being left: commit the store.
EMSCRIPTEN_KEEPALIVE void mo_web_save() {
  if (game && !game->ended) game->runtime->Prefs().Save();
}

/// The run's report, the `--report` JSON of the headless runner, for the page's test hook.
EMSCRIPTEN_KEEPALIVE const char* mo_web_report() {
  if (!game) return "null";
  if (!game->ended) game->report = Summary(*game).Json();  // an ended replay keeps its report
  return game->report.c_str();
}

/// The frames run since the start.
EMSCRIPTEN_KEEPALIVE double mo_web_frames() {
  return game ? double(game->frames) : 0.0;
}

/// The milliseconds spent in the game's frames (`Tick`, drawing left out) since the start.
EMSCRIPTEN_KEEPALIVE double mo_web_tick_ms_total() {
  return game ? game->tickMs : 0.0;
}

/// The mean milliseconds of the game's frame (`Tick`, drawing left out) since the start.
EMSCRIPTEN_KEEPALIVE double mo_web_mean_tick_ms() {
  return game && game->frames > 0 ? game->tickMs / double(game->frames) : 0.0;
}

/// Runs `frames` of the game's frames one after another at the fixed frame time (1/60 s when
/// the scene has none), drawing none of them, and gives their mean cost in milliseconds: the
/// game's frame measured as the headless runner's `--frame-cost` measures it, without the
/// drawing of the page (done by the same CPU in a browser without a graphics processor) coming
/// between the frames. The frames are part of the run; the page's totals leave them out.
EMSCRIPTEN_KEEPALIVE double mo_web_run_frames(int frames) {
  if (!game || frames <= 0) return 0.0;
  engine::Runtime& runtime = *game->runtime;
  const double dt = game->fixedDt > 0.0 ? game->fixedDt : 1.0 / 60.0;
  const double start = emscripten_get_now();
  for (int i = 0; i < frames; ++i) runtime.Tick(dt);
  return (emscripten_get_now() - start) / frames;
}

}  // extern "C"

namespace app {

namespace {

// Where a replay's input script is written for the game to read, in the page's memory.
constexpr const char* kReplayScriptPath = "/tmp/replay-input.txt";

bool WriteReplayScript(const std::string& text) {
  std::ofstream out(kReplayScriptPath, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int RunWeb(const std::vector<std::string>& args, const std::string* script) {
  engine::Log::SetSink([](const engine::LogRecord& record) {
    mo_page_log(static_cast<int>(record.level), record.text.c_str());
  });

  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.antialias = true;
  attributes.depth = true;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0) {
    mo_page_failed("This browser cannot draw the game: it has no WebGL2.");
    return 1;
  }
  emscripten_webgl_make_context_current(context);

  std::string error;
  std::optional<SimOptions> parsed = ParseSimOptions(args, error);
  if (!parsed) {
    mo_page_failed(("The address asks for what the game cannot do: " + error + ".").c_str());
    return 2;
  }
  SimOptions options = *parsed;
  options.dataDir = "/data";  // the page's memory: ads.json or remote.json never exist there
  if (script) {
    if (!WriteReplayScript(*script)) {
      mo_page_failed("The game could not keep the address's input script.");
      return 1;
    }
    options.inputScript = kReplayScriptPath;
  }
  RunPlatform platform;
  platform.prefs = std::make_unique<engine::KeyValuePrefsStore>(std::make_unique<BrowserStorage>());
  platform.analyticsLines = [](std::string_view line) { mo_page_line(std::string(line).c_str()); };
  platform.haptics = std::make_unique<BrowserHaptics>();
  // The Web Audio context starts suspended; the page starts it on the player's first touch.
  platform.audio = ChooseAudioDevice(options, &OpenAlAudioDevice::Open);

  auto* web = new WebGame();  // lives as long as the page
  int exitCode = 0;
  web->runtime = OpenGameRun(options, exitCode, {web->width, web->height}, std::move(platform));
  if (!web->runtime) {
    mo_page_failed("The game could not start: its data did not load (see the console).");
    return exitCode;
  }
  web->milestones = MilestoneRecorder::Of(*web->runtime);
  web->renderer = std::make_unique<render::Renderer>();
  if (!web->renderer->Init(error)) {
    mo_page_failed(("The game could not start drawing: " + error).c_str());
    return 1;
  }
  // The staged fights are there to be measured against the native fight benchmark, which runs
  // 1/60 s frames: a slower page (the fight is heavy to draw) must not make each frame cover
  // more game time, so more physics steps, than the benchmark's.
  if (content::StagedFightNamed(options.scene)) web->fixedDt = 1.0 / 60.0;
  // A replay repeats the headless run of the same options frame for frame: fixed frames of
  // `--dt`, as many as asked for.
  if (options.framesGiven) {
    web->fixedDt = options.dt;
    web->replayFrames = static_cast<long>(options.frames);
  }
  web->timer.Reset(emscripten_get_now() / 1000.0);
  game = web;
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}

}  // namespace app
