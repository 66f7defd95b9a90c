#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/local/LocalAdOptions.h"

namespace app {

/// What the command line asked for, for every front end.
struct SimOptions {
  bool sim = false;             ///< run headless (no window)
  bool framesGiven = false;     ///< `--frames` was given (a window then closes after them)
  std::string screenshot;       ///< window: draw `frames` fixed frames, save a PNG here, exit
  bool showFps = false;         ///< window: show the frame rate and frame time
  std::string scene = "Start";  ///< the scene to load first
  bool sceneGiven = false;      ///< `--scene` was given (else each front end has its default)
  std::string dataDir;          ///< where the store and the analytics log live
  int64_t frames = 600;         ///< frames to run (headless, or for a screenshot)
  double dt = 1.0 / 60.0;       ///< fixed frame time in seconds
  uint64_t seed = 1;            ///< seed of the random source
  bool developer = false;       ///< developer keys and controls
  std::string inputScript;      ///< an input script to replay ("" for none)
  std::string reportPath;       ///< where to write the JSON report at exit ("" for none)
  std::string contentDir;       ///< overrides the content folder ("" keeps the default)
  /// What the local advert network's simulated viewer does with every rewarded video.
  engine::AdViewer ads = engine::AdViewer::Watch;
  bool bot = false;   ///< a bot plays, through the stick and taps only
  bool mute = false;  ///< no sound: no audio device is opened
  bool help = false;  ///< print usage and stop
  /// `--remote`: the remote "Capsule" value of the run, "Capsule" or "Portal", over remote.json
  /// and MO_REMOTE_CAPSULE ("" leaves it to them).
  std::string remoteCapsule;
  /// `--level N`: the player's level is set to N (saved, from 1) before the first scene loads,
  /// so a run starts in that level's environment (0: the saved level is kept).
  int level = 0;
  /// `--frame-cost N`: headless, print the mean time of the game's frame (`Tick`) over the frames
  /// after the first N (-1: not measured).
  int64_t frameCostWarmUp = -1;
  /// `--frame-times FILE`: headless, write the time of every game frame (`Tick`) to this file at
  /// exit, in microseconds, one line per frame ("" for none).
  std::string frameTimesPath;
  /// `--pause-every N`: headless, the app goes to the background after every N frames and comes
  /// back at once, as a phone's app does, so each pause saves the store (0: never).
  int64_t pauseEvery = 0;
  /// `--hero-dies-every N`: headless, after every N frames a hero that is alive and carries
  /// something is struck down, dying the game's own way (the kill harness uses it; 0: never).
  int64_t heroDiesEvery = 0;
  /// `--samples FILE`: headless, one JSON line per level start (and at the end) with the
  /// level, frame, scene object count, pool sizes, resident memory and the mean frame cost since
  /// the line before ("" for none).
  std::string samplesPath;
  /// `--monkey SEED`: headless, a monkey drives the game (random sticks, drags, taps, buttons,
  /// pauses and stretches of the bot) from its own seed, and the invariants are checked.
  std::optional<uint64_t> monkeySeed;
  /// `--check-invariants` (implied by `--monkey`): headless, the game's invariants are tested
  /// after every frame and the first broken one ends the run with exit code 4.
  bool checkInvariants = false;
  /// `--screen WxH`: the game's screen in pixels (headless; a window opens at that size); 0 x 0
  /// leaves each front end its own (1080 x 1920 headless, a 540 x 960 window).
  int screenWidth = 0;
  int screenHeight = 0;  ///< see `screenWidth`
};

/// Parses the arguments (without the program name). On a bad argument returns nothing and sets
/// `error` to a message naming the argument and the problem.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);

/// The usage text.
const char* SimUsage();

/// A program's command line read for its `main`: the options, or nothing when the program is
/// done, with `exitCode` set: 2 after printing the problem and the usage to standard error, 0
/// after printing the usage for --help.
std::optional<SimOptions> ReadCommandLine(int argc, char** argv, int& exitCode);

/// The user's data folder for the game: $XDG_DATA_HOME/monster-outpost, else
/// $HOME/.local/share/monster-outpost, else ./monster-outpost-data.
std::string DefaultDataDir();

}  // namespace app
