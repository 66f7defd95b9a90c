#pragma once
#include "engine/services/Haptics.h"

namespace app {

/// Haptics on the phone's vibration motor through `navigator.vibrate`, where the browser has
/// it: each kind becomes a short pattern (a tick for a selection, longer buzzes for heavier
/// impacts, a double or triple pulse for the notifications). Without it nothing happens.
class BrowserHaptics final : public engine::HapticsService {
 public:
  /// Plays the kind's pattern.
  void Play(engine::HapticKind kind) override;
  /// Stops the vibration under way.
  void StopAll() override;

  /// The pattern for a kind: on and off times in milliseconds, on first; at most four entries,
  /// unused ones 0.
  struct Pattern {
    int ms[4] = {0, 0, 0, 0};  ///< on, off, on, off
  };
  /// The pattern `Play` uses for `kind`.
  static Pattern PatternOf(engine::HapticKind kind);
};

}  // namespace app
