#include "app/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace app {

struct OpenAlAudioDevice::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::array<ALuint, kEffectSources> effects{};
  ALuint music = 0;
};

namespace {

bool IsPlaying(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

#ifndef __EMSCRIPTEN__
// Whether this machine has anything to play on: a sound card, or a sound server's socket. Where
// there is neither (a container, CI under a virtual display) the library would only probe its
// way to failure, printing the sound system's own complaints, so it is not asked. Drivers the
// user names for the library are always tried.
bool MayHaveSoundOutput() {
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  if ((drivers && *drivers) || std::getenv("PULSE_SERVER")) return true;
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  const std::filesystem::path dir(runtime);
  return std::filesystem::exists(dir / "pulse" / "native", ec) ||
         std::filesystem::exists(dir / "pipewire-0", ec);
}
#endif

// Sources are stopped one by one: the browser's OpenAL breaks on the vector call.
void StopEach(const std::array<ALuint, OpenAlAudioDevice::kEffectSources>& sources) {
  for (ALuint source : sources) alSourceStop(source);
}

}  // namespace

std::unique_ptr<engine::AudioDevice> OpenAlAudioDevice::Open(std::string& error) {
#ifndef __EMSCRIPTEN__
  // A machine without sound is normal here (a virtual display, CI), and the game says so in
  // its own one line; the library's error lines would only repeat it. A level the user set wins.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  if (!MayHaveSoundOutput()) {
    error = "no sound card or sound server here";
    return nullptr;
  }
#endif
  auto handles = std::make_unique<Handles>();
  handles->device = alcOpenDevice(nullptr);
  if (!handles->device) {
    error = "no audio output device could be opened";
    return nullptr;
  }
  handles->context = alcCreateContext(handles->device, nullptr);
  if (!handles->context || !alcMakeContextCurrent(handles->context)) {
    error = "the audio device refused a context";
    if (handles->context) alcDestroyContext(handles->context);
    alcCloseDevice(handles->device);
    return nullptr;
  }
  alGetError();
  alGenSources(kEffectSources, handles->effects.data());
  alGenSources(1, &handles->music);
  if (alGetError() != AL_NO_ERROR) {
    error = "the audio device has too few sources";
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(handles->context);
    alcCloseDevice(handles->device);
    return nullptr;
  }
  alSourcei(handles->music, AL_LOOPING, AL_TRUE);
  return std::unique_ptr<engine::AudioDevice>(new OpenAlAudioDevice(std::move(handles)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Handles> handles) : _al(std::move(handles)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  StopEach(_al->effects);
  alSourceStop(_al->music);
  for (ALuint source : _al->effects) alSourcei(source, AL_BUFFER, 0);
  alSourcei(_al->music, AL_BUFFER, 0);
  alDeleteSources(kEffectSources, _al->effects.data());
  alDeleteSources(1, &_al->music);
  for (const auto& [name, buffer] : _buffers) {
    const ALuint id = buffer;
    alDeleteBuffers(1, &id);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(_al->context);
  alcCloseDevice(_al->device);
}

std::vector<short> OpenAlAudioDevice::ToPcm16(const std::vector<float>& samples) {
  std::vector<short> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
    pcm[i] = static_cast<short>(std::lround(s * 32767.f));
  }
  return pcm;
}

unsigned OpenAlAudioDevice::FindBuffer(std::string_view name) const {
  const auto found = _buffers.find(name);
  return found == _buffers.end() ? 0u : found->second;
}

void OpenAlAudioDevice::DetachBuffer(unsigned buffer) {
  auto detach = [buffer](ALuint source) {
    ALint attached = 0;
    alGetSourcei(source, AL_BUFFER, &attached);
    if (static_cast<unsigned>(attached) != buffer) return false;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    return true;
  };
  for (ALuint source : _al->effects) detach(source);
  if (detach(_al->music)) _music.clear();  // so asking for it again starts it again
}

void OpenAlAudioDevice::LoadBuffer(std::string_view name, const engine::SoundBuffer& buffer) {
  if (buffer.samples.empty() || buffer.sampleRate <= 0) return;
  ALuint id = FindBuffer(name);
  if (id != 0) {
    DetachBuffer(id);  // a buffer in use cannot take new data
  } else {
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return;
    _buffers.emplace(std::string(name), id);
  }
  const std::vector<short> pcm = ToPcm16(buffer.samples);
  alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(short)),
               buffer.sampleRate);
}

bool OpenAlAudioDevice::HasBuffer(std::string_view name) const {
  return FindBuffer(name) != 0;
}

void OpenAlAudioDevice::Play(std::string_view name, float gain) {
  const ALuint buffer = FindBuffer(name);
  if (buffer == 0 || _suspended) return;
  // A free source if there is one; otherwise the next in the ring, which started longest ago.
  int chosen = _nextSource;
  for (int i = 0; i < kEffectSources; ++i) {
    const int candidate = (_nextSource + i) % kEffectSources;
    if (!IsPlaying(_al->effects[candidate])) {
      chosen = candidate;
      break;
    }
  }
  _nextSource = (chosen + 1) % kEffectSources;
  const ALuint source = _al->effects[chosen];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, std::clamp(gain, 0.f, 1.f));
  alSourcePlay(source);
}

void OpenAlAudioDevice::PlayMusic(std::string_view name, float gain) {
  if (name == _music) {
    alSourcef(_al->music, AL_GAIN, std::clamp(gain, 0.f, 1.f));
    return;
  }
  alSourceStop(_al->music);
  alSourcei(_al->music, AL_BUFFER, 0);
  _music.clear();
  const ALuint buffer = FindBuffer(name);
  if (buffer == 0) return;
  _music = std::string(name);
  alSourcei(_al->music, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(_al->music, AL_GAIN, std::clamp(gain, 0.f, 1.f));
  if (!_suspended) alSourcePlay(_al->music);
}

void OpenAlAudioDevice::SetMuted(bool muted) {
  _muted = muted;
  alListenerf(AL_GAIN, muted ? 0.f : 1.f);
}

void OpenAlAudioDevice::Suspend(bool suspended) {
  if (suspended == _suspended) return;
  _suspended = suspended;
  if (suspended) {
    StopEach(_al->effects);
    alSourcePause(_al->music);
  } else if (!_music.empty()) {
    alSourcePlay(_al->music);
  }
}

}  // namespace app
