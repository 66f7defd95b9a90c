#pragma once
#include <string>

namespace app {

/// Starts the game in the page, first in `scene` (a scene's name, or the heaviest fight's of
/// content/FightStage.h): the store in localStorage, the services' lines on the console
/// and in the page's log, haptics on the vibration motor, sound through Web Audio (started by
/// the page on the first touch), a WebGL2 context on the page's
/// `#canvas`, and the frame loop handed to the browser (one frame per animation frame, frame
/// times capped as on the desktop). The page calls the `mo_web_*` functions for input, size and
/// life changes. Returns 0 once the loop is handed over, or an exit code after telling the page
/// why it cannot start.
int RunWeb(const std::string& scene);

}  // namespace app
