#pragma once
#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

/// A haptics backend for machines without a haptic device: it records every kind played, in
/// order, and counts the stops, so the headless runner and tests can see what the player would
/// have felt.
class RecordingHaptics final : public HapticsService {
 public:
  /// Records one haptic.
  void Play(HapticKind kind) override { _played.push_back(kind); }
  /// Counts one stop.
  void StopAll() override { ++_stopCount; }

  /// Every kind played so far, oldest first.
  const std::vector<HapticKind>& Played() const { return _played; }
  /// Number of `StopAll` calls so far.
  int StopCount() const { return _stopCount; }

 private:
  std::vector<HapticKind> _played;
  int _stopCount = 0;
};

}  // namespace engine
