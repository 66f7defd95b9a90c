/*
 * Turns the command line into a checked set of options, or into an error text and an exit code.
 * ReadCommandLine wraps ParseSimOptions and does the printing, while the parser itself only fills
 * the error string. The parser works in two passes: a loop reads the arguments one by one, then
 * checks that involve several options run on the finished set, so the order of the arguments does
 * not matter to them. The data folder's default is filled in last. The first problem found ends
 * the parse.
 */
#include "app/common/SimOptions.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "engine/io/FloatChars.h"

namespace app {
namespace {

// Reads the whole text as one number, with no regard to the locale. Callers check the range
// themselves, because success here only means that the text is a number that fits the type.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<T>) {
    result = engine::FloatFromChars(first, last, out);
  } else {
    result = std::from_chars(first, last, out);
  }
  // Both halves are needed: "12x" parses as 12 without an error but stops at the x, so the pointer
  // test refuses it. Empty text and numbers too big for the type fail through the error code.
  return result.ec == std::errc() && result.ptr == last;
}

}  // namespace

const char* SimUsage() {
  // One string literal in pieces, so the pointer stays valid for the whole run and nobody frees
  // it.
  return "usage: monster-outpost [--sim] [options]\n"
         "  --sim               run headless (no window); without it the game opens a window\n"
         "  --scene NAME        scene to load first (default: Start, which loads Game;\n"
         "                      playground is the hero's test floor, FightBench the heaviest\n"
         "                      fight of the benchmarks, FightBenchTenTimes that fight ten\n"
         "                      times as big)\n"
         "  --data-dir DIR      save store and analytics folder (default: the user's data folder)\n"
         "  --frames N          frames to run headless (default 600); a window closes after them\n"
         "  --dt SECONDS        fixed frame time (default 1/60)\n"
         "  --seed N            seed of the random source (default 1)\n"
         "  --dev               developer keys and controls\n"
         "  --input FILE        replay an input script\n"
         "  --report FILE       write a JSON snapshot at exit\n"
         "  --content-dir DIR   read the game's data files from DIR\n"
         "  --ads MODE          rewarded videos: watch (to the end, default), skip (closed\n"
         "                      early, no reward) or unavailable (none ever loads)\n"
         "  --remote MODEL      capsules show as capsule or portal (the remote setting\n"
         "                      \"Capsule\"), over DIR/remote.json and MO_REMOTE_CAPSULE\n"
         "  --level N           start in level N (from 1; saved): levels 1 to 12 show the six\n"
         "                      environments two by two, so 1, 3, 5, 7, 9, 11 show each once\n"
         "  --screenshot FILE   window: draw --frames frames at the fixed frame time, save them\n"
         "                      as a PNG picture and exit\n"
         "  --fps               window: show the frame rate and frame time\n"
         "  --bot               a bot plays from what the screen shows, with the stick and taps\n"
         "  --mute              window: no sound (no audio device is opened); headless runs\n"
         "                      are always silent\n"
         "  --frame-cost N      headless: print the mean time of a game frame (drawing left\n"
         "                      out) over the frames after the first N\n"
         "  --frame-times FILE  headless: write the time of every game frame, in microseconds,\n"
         "                      one line per frame\n"
         "  --pause-every N     headless: the app pauses and resumes after every N frames\n"
         "  --hero-dies-every N headless: the hero, alive and carrying something, is struck\n"
         "                      down after every N frames\n"
         "  --samples FILE      headless: write one JSON line per level start (objects, pools,\n"
         "                      resident memory, frame cost) to FILE\n"
         "  --monkey SEED       headless: a monkey plays from its own seed (random sticks,\n"
         "                      drags, taps on points and buttons, app pauses, stretches of\n"
         "                      the bot); implies --check-invariants\n"
         "  --screen WxH        the game's screen in pixels (default: 1080x1920 headless, a\n"
         "                      540x960 window); a window opens at that size\n"
         "  --check-invariants  headless: test the game's invariants after every frame; the\n"
         "                      first broken one is printed with its frame and the game's state\n"
         "                      and ends the run with exit code 4\n";
}

// An empty result means the program should end with exitCode, which is 2 for a bad command line
// and 0 after help. When options are returned, exitCode is left as the caller set it.
std::optional<SimOptions> ReadCommandLine(int argc, char** argv, int& exitCode) {
  // The program's own name in argv[0] is skipped, so argc must be at least 1.
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<SimOptions> options = ParseSimOptions(args, error);
  if (!options) {
    // The usage text goes in as an argument, not as the format, so a percent sign in it would
    // print as it stands.
    std::fprintf(stderr, "monster-outpost: %s\n%s", error.c_str(), SimUsage());
    exitCode = 2;
    return std::nullopt;
  }
  // Help is looked at only after a successful parse, so "--help --nonsense" reports the unknown
  // argument and ends with 2 rather than printing the help.
  if (options->help) {
    std::fputs(SimUsage(), stdout);
    exitCode = 0;
    return std::nullopt;
  }
  return options;
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the folder would land at the root
  // of the file system.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/monster-outpost";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/monster-outpost";
  // With neither variable to go by, the folder is relative to the working directory.
  return "monster-outpost-data";
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  SimOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    // The reference stays on the option's own name even after a value has been taken, which is why
    // the error texts below can still use it.
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves the loop's index onto it, so the
    // loop does not read it again as an option. Whatever comes next is taken, even if it looks
    // like an option: "--scene --sim" asks for a scene named "--sim".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // An empty path would quietly mean something else (the player's own save folder, no input
    // script, no report, the built-in content), so it is refused rather than guessed at.
    auto path = [&](std::string& out, const char* what) {
      if (!value(out)) return false;
      if (out.empty()) {
        error = a + ": the " + what + " is empty";
        return false;
      }
      return true;
    };
    std::string v;
    // Every option may be repeated. A later value replaces the earlier one, and switches simply
    // stay on.
    if (a == "--sim") {
      o.sim = true;
    } else if (a == "--fps") {
      o.showFps = true;
    } else if (a == "--screenshot") {
      if (!path(o.screenshot, "file name")) return std::nullopt;
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--dev") {
      o.developer = true;
    } else if (a == "--help" || a == "-h") {
      // Only noted here; the remaining arguments are still read and checked.
      o.help = true;
    } else if (a == "--scene") {
      // An empty name passes at this point and is refused after the loop, where a default would be
      // checked too.
      if (!value(o.scene)) return std::nullopt;
      o.sceneGiven = true;
    } else if (a == "--data-dir") {
      if (!path(o.dataDir, "folder name")) return std::nullopt;
    } else if (a == "--input") {
      if (!path(o.inputScript, "file name")) return std::nullopt;
    } else if (a == "--report") {
      if (!path(o.reportPath, "file name")) return std::nullopt;
    } else if (a == "--frame-times") {
      if (!path(o.frameTimesPath, "file name")) return std::nullopt;
    } else if (a == "--content-dir") {
      if (!path(o.contentDir, "folder name")) return std::nullopt;
    } else if (a == "--ads") {
      if (!value(v)) return std::nullopt;
      if (!engine::ParseAdViewer(v, o.ads)) {
        error = "--ads: '" + v + "' is not watch, skip or unavailable";
        return std::nullopt;
      }
    } else if (a == "--remote") {
      if (!value(v)) return std::nullopt;
      if (v == "capsule") {
        // The command line takes lower case, but the setting is stored with a capital, and
        // OpenGameRun puts it over the value loaded for "Capsule".
        o.remoteCapsule = "Capsule";
      } else if (v == "portal") {
        o.remoteCapsule = "Portal";
      } else {
        error = "--remote: '" + v + "' is not capsule or portal";
        return std::nullopt;
      }
    } else if (a == "--level") {
      if (!value(v)) return std::nullopt;
      // Zero is refused because OpenGameRun takes only a level above 0 as a request to overwrite
      // the saved progress.
      if (!ParseNumber(v, o.level) || o.level < 1) {
        error = "--level: '" + v + "' is not a whole number of 1 or more";
        return std::nullopt;
      }
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.frames) || o.frames < 0) {
        error = "--frames: '" + v + "' is not a whole number of 0 or more";
        return std::nullopt;
      }
      // Tells a number that was asked for from the default, even when the two are equal.
      o.framesGiven = true;
    } else if (a == "--frame-cost") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.frameCostWarmUp) || o.frameCostWarmUp < 0) {
        error = "--frame-cost: '" + v + "' is not a whole number of 0 or more";
        return std::nullopt;
      }
    } else if (a == "--pause-every") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.pauseEvery) || o.pauseEvery < 0) {
        error = "--pause-every: '" + v + "' is not a whole number of 0 or more";
        return std::nullopt;
      }
    } else if (a == "--hero-dies-every") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.heroDiesEvery) || o.heroDiesEvery < 0) {
        error = "--hero-dies-every: '" + v + "' is not a whole number of 0 or more";
        return std::nullopt;
      }
    } else if (a == "--samples") {
      if (!path(o.samplesPath, "file name")) return std::nullopt;
    } else if (a == "--check-invariants") {
      o.checkInvariants = true;
    } else if (a == "--monkey") {
      if (!value(v)) return std::nullopt;
      uint64_t seed = 0;
      // The type is unsigned, so "-1" fails in the parse and needs no range check.
      if (!ParseNumber(v, seed)) {
        error = "--monkey: '" + v + "' is not a whole number of 0 or more";
        return std::nullopt;
      }
      o.monkeySeed = seed;
      // Switching the checks on here also brings --monkey under the headless rule after the loop.
      o.checkInvariants = true;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed)) {
        error = "--seed: '" + v + "' is not a whole number of 0 or more";
        return std::nullopt;
      }
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      // Splits at the first x: "540x960" gives "540" and "960". In "540x960x2" the second part is
      // "960x2", which ParseNumber refuses, and "x960" fails on its empty first part.
      const size_t x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.screenWidth) ||
          !ParseNumber(v.substr(x + 1), o.screenHeight) || o.screenWidth < 1 ||
          o.screenHeight < 1 || o.screenWidth > 8192 || o.screenHeight > 8192) {
        error = "--screen: '" + v + "' is not a size WxH of 1 to 8192 pixels each, like 540x960";
        o.screenWidth = o.screenHeight = 0;
        return std::nullopt;
      }
    } else if (a == "--dt") {
      if (!value(v)) return std::nullopt;
      // Read as every other number is: no leading spaces, no hexadecimal.
      if (!ParseNumber(v, o.dt) || !(o.dt > 0.0) || o.dt > 1.0) {
        error = "--dt: '" + v + "' is not a number of seconds above 0 and at most 1";
        return std::nullopt;
      }
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  // From here on the checks see the complete set, so "--fps --sim" and "--sim --fps" get the same
  // answer.
  if (o.scene.empty()) {
    error = "--scene: the name is empty";
    return std::nullopt;
  }
  if (!o.sim && !o.frameTimesPath.empty()) {
    error = "--frame-times measures the headless run; add --sim";
    return std::nullopt;
  }
  if (!o.sim && o.checkInvariants) {
    // --monkey also sets checkInvariants, so the message names --monkey when it was given, rather
    // than an option the user may never have typed.
    error =
        std::string(o.monkeySeed ? "--monkey" : "--check-invariants") + " runs headless; add --sim";
    return std::nullopt;
  }
  if (o.monkeySeed && o.bot) {
    error = "--monkey plays stretches of the bot itself; drop --bot";
    return std::nullopt;
  }
  if (o.sim && (!o.screenshot.empty() || o.showFps)) {
    // When both window options are present, the message names --fps.
    error = std::string(o.showFps ? "--fps" : "--screenshot") + " needs the window; drop --sim";
    return std::nullopt;
  }
  // Still empty only if --data-dir was not given, because path refuses an empty folder name.
  // OpenGameRun will not start without a folder, so this has to be filled before the options are
  // returned.
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return o;
}

}  // namespace app
