#pragma once
#include <string_view>

#include "engine/audio/SoundBuffer.h"

namespace engine {

/// Where the game's sounds go: named sound buffers played once, one looping music track and a
/// master mute. A front end installs the device of its platform; headless runs, tests and
/// `--mute` get the null device, which opens nothing and plays nothing.
///
/// Buffers are kept by name for the device's life, so a sound is made once and played often.
/// Every call is cheap and safe with an unknown name (it does nothing).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// The backend's name for logs and tests ("null", "OpenAL").
  virtual const char* BackendName() const = 0;
  /// False for a device that plays nothing, so callers can skip making samples for it.
  virtual bool Audible() const = 0;
  /// Keeps `buffer` under `name`, replacing a buffer of that name (whose playing copies stop).
  virtual void LoadBuffer(std::string_view name, const SoundBuffer& buffer) = 0;
  /// True when a buffer is kept under `name`.
  virtual bool HasBuffer(std::string_view name) const = 0;
  /// Plays the named buffer once at `gain` (0..1), over whatever else plays.
  virtual void Play(std::string_view name, float gain) = 0;
  /// Loops the named buffer as the music at `gain`, in place of the music playing; the same
  /// name again leaves it playing on; an empty name stops the music.
  virtual void PlayMusic(std::string_view name, float gain) = 0;
  /// The master mute: while muted nothing is heard, though the music keeps its place.
  virtual void SetMuted(bool muted) = 0;
  /// True while muted.
  virtual bool Muted() const = 0;
  /// The application went to the background (true) or came back (false): the music pauses
  /// and resumes, sounds under way stop.
  virtual void Suspend(bool suspended) = 0;
};

}  // namespace engine
