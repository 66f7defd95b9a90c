#pragma once
#include "engine/audio/AudioDevice.h"

namespace engine {

/// The device of headless runs, tests and `--mute`: it opens no audio device, keeps no samples
/// and plays nothing; it only remembers the mute, so a switch reads back as it was set.
class NullAudioDevice final : public AudioDevice {
 public:
  /// "null".
  const char* BackendName() const override { return "null"; }
  /// Always false: nothing is heard.
  bool Audible() const override { return false; }
  /// Keeps nothing.
  void LoadBuffer(std::string_view, const SoundBuffer&) override {}
  /// Always false.
  bool HasBuffer(std::string_view) const override { return false; }
  /// Does nothing.
  void Play(std::string_view, float) override {}
  /// Does nothing.
  void PlayMusic(std::string_view, float) override {}
  /// Remembers the mute.
  void SetMuted(bool muted) override { _muted = muted; }
  /// The mute last set.
  bool Muted() const override { return _muted; }
  /// Does nothing.
  void Suspend(bool) override {}

 private:
  bool _muted = false;
};

}  // namespace engine
