#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "app/common/SimOptions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/Haptics.h"
#include "engine/services/local/JsonLinesFile.h"

namespace engine {
class Runtime;
}

namespace app {

/// What a front end's platform brings in place of the desktop's defaults; each part left empty
/// takes the default.
struct RunPlatform {
  /// The save store (default: the SQLite store in the data folder).
  std::unique_ptr<engine::PrefsStore> prefs;
  /// Where the services' JSON lines go (default: `analytics.jsonl` in the data folder).
  engine::JsonLinesFile::LineSink analyticsLines;
  /// The device's haptics (default: the recording haptics).
  std::unique_ptr<engine::HapticsService> haptics;
  /// The audio device (default: the null device, which opens nothing).
  std::unique_ptr<engine::AudioDevice> audio;
};

/// Sets up a run of the game as every front end starts it: the data folder, the advert
/// deployment settings (ads.json there and the MO_AD_* variables), the save store and the local
/// services in it, the content folder, the input script, the game's content and the first
/// scene. A `screenSize` above zero is the screen's size from the start, so what the first
/// scene's hooks lay out fits the window it will be shown in. On failure prints why (to stderr)
/// and returns null with the process exit code in `exitCode` (1 for a folder, settings or
/// content problem, 2 for a bad input script or scene name). The run's primary analytics
/// service comes with a `MilestoneRecorder` in front of it (`MilestoneRecorder::Of`), which
/// starts counting once the first scene is loaded.
std::unique_ptr<engine::Runtime> OpenGameRun(const SimOptions& options, int& exitCode,
                                             glm::ivec2 screenSize = {0, 0},
                                             RunPlatform platform = {});

}  // namespace app
