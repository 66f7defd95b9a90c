/*
 * Plays effects and music by sending named sample buffers to the run's audio device, making each
 * buffer the first time it is needed. An effect is made whole when asked for, while a music loop
 * is set up by `PlayMusic` and filled slice by slice in `OnFrame`, which uses the idle frames to
 * make effects ahead. `_musicEnvironment` records what should be heard even when the device is not
 * audible, so `OnDeviceChanged` can ask for it again on a new device.
 */
#include "services/SoundHandler.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/Runtime.h"
#include "services/GameSounds.h"

SoundHandler* SoundHandler::Instance = nullptr;

namespace {
constexpr const char* kSoundKey = "Sound";
}  // namespace

engine::AudioDevice& SoundHandler::Device() const {
  return *engine::Runtime::Current().GetServices().audio;
}

void SoundHandler::OnCreated() {
  if (!ClaimInstance(Instance, true)) return;
  // A store without the key counts as sound on.
  _useSound = engine::Prefs().GetInt(kSoundKey, 1) != 0;
  Device().SetMuted(!_useSound);
}

void SoundHandler::OnDestroyed() {
  if (!ReleaseInstance(Instance)) return;
  if (engine::Runtime::HasCurrent()) Device().PlayMusic("", 0.f);
}

void SoundHandler::OnAppPause(bool paused) {
  Device().Suspend(paused);
}

void SoundHandler::Play(GameSound sound) {
  if (!_useSound) return;
  engine::AudioDevice& device = Device();
  if (!device.Audible()) return;
  const auto index = static_cast<size_t>(sound);
  if (index >= _lastStarted.size()) return;
  const double now = engine::GameClock().RealTime();
  // The flag is needed because the times start at 0: without it a first play at 0.03 s would count
  // as a repeat, 0.03 being under the gap of 0.06.
  if (_startedOnce[index] && now - _lastStarted[index] < kRepeatGap) return;
  _startedOnce[index] = true;
  _lastStarted[index] = now;
  MakeEffect(device, sound);
  device.Play(GameSounds::BufferName(sound), GameSounds::Gain(sound));
}

void SoundHandler::MakeEffect(engine::AudioDevice& device, GameSound sound) {
  const std::string name = GameSounds::BufferName(sound);
  if (!device.HasBuffer(name)) device.LoadBuffer(name, GameSounds::Make(sound));
}

void SoundHandler::PlayMusic(int environment) {
  if (environment < 0 || environment >= GameSounds::kMusicCount) environment = 0;
  // Must come before the resets below: asking again for a loop still being made would otherwise
  // throw away the slices done so far.
  if (environment == _musicEnvironment) return;
  _musicEnvironment = environment;
  _musicPending = false;
  _musicVoices.clear();
  engine::AudioDevice& device = Device();
  // A device that is not heard gets no samples; the environment is still kept, so the handler
  // reads the same in every run.
  if (!device.Audible()) return;
  const std::string name = GameSounds::MusicName(environment);
  if (device.HasBuffer(name)) {
    device.PlayMusic(name, GameSounds::kMusicGain);
    return;
  }
  // The music playing goes on until the new loop is whole.
  _musicVoices = GameSounds::MusicVoices(environment);
  _musicBuffer.sampleRate = engine::SoundBuffer::kDefaultRate;
  _musicBuffer.samples.assign(GameSounds::MusicSamples(environment), 0.f);
  _musicMade = 0;
  _musicPending = true;
}

void SoundHandler::OnFrame() {
  if (!_musicPending) {
    engine::AudioDevice& device = Device();
    // The counter also moves past effects that `Play` has already made, so such a frame makes
    // nothing.
    if (_effectsMade < kGameSoundCount && device.Audible())
      MakeEffect(device, static_cast<GameSound>(_effectsMade++));
    return;
  }
  const size_t total = _musicBuffer.samples.size();
  const auto slice =
      static_cast<size_t>(kMusicSliceSeconds * static_cast<float>(_musicBuffer.sampleRate));
  // The last slice takes only what is left: a loop of 10.1 s is done in 41 frames, the last making
  // 0.1 s.
  const size_t count = std::min(slice, total - _musicMade);
  engine::RenderVoices(_musicVoices, _musicBuffer.sampleRate, _musicMade,
                       std::span<float>(_musicBuffer.samples).subspan(_musicMade, count));
  _musicMade += count;
  if (_musicMade < total) return;
  // Runs once over the whole loop, since the peak is not known until the last slice is in.
  engine::LimitPeak(_musicBuffer.samples);
  engine::AudioDevice& device = Device();
  const std::string name = GameSounds::MusicName(_musicEnvironment);
  device.LoadBuffer(name, _musicBuffer);
  device.PlayMusic(name, GameSounds::kMusicGain);
  _musicPending = false;
  _musicVoices.clear();
  _musicBuffer.samples = {};
}

void SoundHandler::OnDeviceChanged() {
  Device().SetMuted(!_useSound);
  _effectsMade = 0;  // the new device has none of them
  const int environment = _musicEnvironment;
  // Forgetting the environment gets the request past the same-environment check in `PlayMusic`; a
  // half-made loop starts over.
  _musicEnvironment = -1;
  if (environment >= 0) PlayMusic(environment);
}

void SoundHandler::SwitchSound() {
  engine::PrefsStore& prefs = engine::Prefs();
  _useSound = !_useSound;
  Device().SetMuted(!_useSound);
  prefs.SetInt(kSoundKey, _useSound ? 1 : 0);
  prefs.Save();
}
