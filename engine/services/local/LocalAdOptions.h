#pragma once
#include <string>
#include <string_view>

namespace engine {

/// What the simulated viewer of the local advert network does with every rewarded video.
enum class AdViewer {
  Watch,        ///< watches to the end (the reward is granted), then the screen closes
  Skip,         ///< presses the skip button before the end: no reward
  Unavailable,  ///< no video is ever filled: every load fails
};

/// "watch", "skip" or "unavailable".
const char* AdViewerName(AdViewer viewer);
/// Reads a name given by `AdViewerName`; false (and `viewer` untouched) for any other text.
bool ParseAdViewer(std::string_view name, AdViewer& viewer);

/// How the local advert network behaves. Times are real seconds.
struct LocalAdOptions {
  AdViewer viewer = AdViewer::Watch;       ///< what the simulated viewer does
  float videoSeconds = 5.f;                ///< length of one video
  float loadSeconds = 0.5f;                ///< time from a load request to the loaded video
  float skipAfterSeconds = 1.f;            ///< when the skipping viewer presses skip
  std::string networkName = "LocalVideo";  ///< the network that "fills" every video
};

}  // namespace engine
