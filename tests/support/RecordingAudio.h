#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace test {

/// What a recording audio device was asked to do, in order. Declare it before the `Runtime`.
struct AudioJournal {
  /// Every call, e.g. "load Sound/Hit", "play Sound/Hit", "music Music/Forest", "mute 1",
  /// "suspend 0".
  std::vector<std::string> calls;
  /// The buffers loaded, by name: the last one under each name.
  std::map<std::string, engine::SoundBuffer, std::less<>> buffers;
  std::string music;    ///< the music last asked for ("" for none)
  bool muted = false;   ///< the mute last set
  bool audible = true;  ///< what the device answers to `Audible`
};

/// An audio device that records each call in an `AudioJournal` and plays nothing.
class RecordingAudio final : public engine::AudioDevice {
 public:
  explicit RecordingAudio(AudioJournal& journal) : _j(journal) {}
  const char* BackendName() const override { return "recording"; }
  bool Audible() const override { return _j.audible; }
  void LoadBuffer(std::string_view name, const engine::SoundBuffer& buffer) override {
    _j.calls.push_back("load " + std::string(name));
    _j.buffers[std::string(name)] = buffer;
  }
  bool HasBuffer(std::string_view name) const override {
    return _j.buffers.find(name) != _j.buffers.end();
  }
  void Play(std::string_view name, float) override {
    _j.calls.push_back("play " + std::string(name));
  }
  void PlayMusic(std::string_view name, float) override {
    _j.calls.push_back("music " + std::string(name));
    _j.music = std::string(name);
  }
  void SetMuted(bool muted) override {
    _j.calls.push_back(std::string("mute ") + (muted ? "1" : "0"));
    _j.muted = muted;
  }
  bool Muted() const override { return _j.muted; }
  void Suspend(bool suspended) override {
    _j.calls.push_back(std::string("suspend ") + (suspended ? "1" : "0"));
  }

 private:
  AudioJournal& _j;
};

/// How many of `journal`'s calls are exactly `call`.
inline int CountCalls(const AudioJournal& journal, std::string_view call) {
  int n = 0;
  for (const std::string& c : journal.calls) n += c == call ? 1 : 0;
  return n;
}

}  // namespace test
