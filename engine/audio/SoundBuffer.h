#pragma once
#include <cstddef>
#include <vector>

namespace engine {

/// A sound as mono samples in -1..1, `sampleRate` of them a second.
struct SoundBuffer {
  /// Samples a second; the game's own sounds use `kDefaultRate`.
  int sampleRate = kDefaultRate;
  /// The samples, first to last.
  std::vector<float> samples;

  /// A rate that keeps the generated sounds small and cheap to make, and still clear on a
  /// phone's speaker.
  static constexpr int kDefaultRate = 22050;

  /// How long the sound lasts, in seconds.
  float Seconds() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                          : 0.f;
  }
};

}  // namespace engine
