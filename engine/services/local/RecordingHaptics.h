#pragma once
#include <cstddef>
#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

/// A haptics backend for machines without a haptic device: it records every kind played, in
/// order, and counts the stops, so the headless runner and tests can see what the player would
/// have felt. It keeps only the most recent `kKept` kinds (a long run would grow without bound)
/// and counts the older ones it let go.
class RecordingHaptics final : public HapticsService {
 public:
  /// Records one haptic.
  void Play(HapticKind kind) override {
    if (_played.size() >= kKept) {
      _played.erase(_played.begin());
      ++_forgotten;
    }
    _played.push_back(kind);
  }
  /// Counts one stop.
  void StopAll() override { ++_stopCount; }

  /// The most recent kinds played (at most `kKept`), oldest first.
  const std::vector<HapticKind>& Played() const { return _played; }
  /// Number of `StopAll` calls so far.
  int StopCount() const { return _stopCount; }
  /// Number of kinds played so far that are no longer kept.
  long ForgottenCount() const { return _forgotten; }

  /// How many of the most recent kinds are kept.
  static constexpr size_t kKept = 256;

 private:
  std::vector<HapticKind> _played;
  int _stopCount = 0;
  long _forgotten = 0;
};

}  // namespace engine
