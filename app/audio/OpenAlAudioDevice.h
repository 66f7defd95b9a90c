#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace app {

/// The audio device of the window and the browser, through OpenAL (the system's OpenAL Soft
/// natively, Emscripten's Web Audio one in the browser). Buffers become 16-bit mono OpenAL
/// buffers; effects play on a small ring of sources (the oldest is taken over when all are
/// busy) and the music on a source of its own that loops. The master mute is the listener's
/// gain. Everything runs on the frame-loop thread.
class OpenAlAudioDevice final : public engine::AudioDevice {
 public:
  /// How many effects can sound at once.
  static constexpr int kEffectSources = 12;

  /// Opens the default output device. Returns null with `error` saying why when there is
  /// none (a machine without sound, a virtual display) or it cannot be used.
  static std::unique_ptr<engine::AudioDevice> Open(std::string& error);
  /// Frees the sources and buffers and closes the device.
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  /// "OpenAL".
  const char* BackendName() const override { return "OpenAL"; }
  /// True.
  bool Audible() const override { return true; }
  /// Uploads the samples, clamped to -1..1, as a 16-bit buffer under `name`.
  void LoadBuffer(std::string_view name, const engine::SoundBuffer& buffer) override;
  /// True when a buffer is kept under `name`.
  bool HasBuffer(std::string_view name) const override;
  /// Plays the buffer on a free effect source, else on the one started longest ago.
  void Play(std::string_view name, float gain) override;
  /// Loops the buffer on the music source; an empty name stops it.
  void PlayMusic(std::string_view name, float gain) override;
  /// Sets the listener's gain to 0 or 1.
  void SetMuted(bool muted) override;
  /// True while muted.
  bool Muted() const override { return _muted; }
  /// Pauses the music and stops the effects, or resumes the music.
  void Suspend(bool suspended) override;

  /// The 16-bit samples a buffer is uploaded as: each sample clamped to -1..1 and scaled.
  static std::vector<short> ToPcm16(const std::vector<float>& samples);

 private:
  struct Handles;
  explicit OpenAlAudioDevice(std::unique_ptr<Handles> handles);
  unsigned FindBuffer(std::string_view name) const;
  void DetachBuffer(unsigned buffer);

  std::unique_ptr<Handles> _al;
  std::map<std::string, unsigned, std::less<>> _buffers;
  std::string _music;
  int _nextSource = 0;
  bool _muted = false;
  bool _suspended = false;
};

}  // namespace app
