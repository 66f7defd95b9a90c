#pragma once
#include <string>
#include <vector>

namespace app {

/// Starts the game in the page with the command-line options `args` (those the page passes:
/// `--scene NAME`, a scene's name or the heaviest fight's of content/FightStage.h; `--seed N`;
/// `--frames N`), and `script`, when given, the text of an input script to replay. With
/// `--frames` the run is a replay: every frame lasts the fixed `--dt` whatever the page's pace,
/// ten of them run to an animation frame (the last one drawn), and after the last one the game
/// quits (`AppQuit`, as a headless run ends) and hands the page its report
/// (`MonsterOutpost.replayReport()`). Options that cannot be used stop the start with a message
/// naming the problem. Otherwise: the store in localStorage, the services' lines on the console and
/// in the page's log, haptics on the vibration motor, sound through Web Audio (started by the page
/// on the first touch), a WebGL2 context on the page's
/// `#canvas`, and the frame loop handed to the browser (one frame per animation frame, frame
/// times capped as on the desktop). The page calls the `mo_web_*` functions for input, size and
/// life changes. Returns 0 once the loop is handed over, or an exit code after telling the page
/// why it cannot start.
int RunWeb(const std::vector<std::string>& args, const std::string* script);

}  // namespace app
