#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/SoundBuffer.h"

namespace engine {

/// The shapes a synthesised voice can have. `Noise` is value noise whose pitch is the rate at
/// which new random values are drawn: high for a hiss, low for a rumble.
enum class Waveform { Sine, Triangle, Square, Saw, Noise };

/// How loud a voice is over its life: a linear rise to full over `attack`, a fall to `sustain`
/// over `decay`, held there until the note is let go, then a linear fall to silence over
/// `release`. Times in seconds.
struct Envelope {
  float attack = 0.005f;  ///< rise from silence to full
  float decay = 0.05f;    ///< fall from full to `sustain`
  float sustain = 0.7f;   ///< level while held, 0..1
  float release = 0.08f;  ///< fall to silence once let go

  /// The level `t` seconds after the start of a note let go after `held` seconds, in 0..1.
  float LevelAt(float t, float held) const;
};

/// One note of a synthesised sound: a waveform whose pitch glides exponentially from `startHz`
/// to `endHz` while the note is held (and stays at `endHz` through the release), shaped by an
/// envelope and scaled by `gain`.
struct SynthVoice {
  Waveform wave = Waveform::Sine;  ///< the shape
  float start = 0.f;               ///< seconds from the start of the sound (may be negative)
  float held = 0.1f;               ///< seconds until the note is let go
  float startHz = 440.f;           ///< pitch at the start
  float endHz = 440.f;             ///< pitch once `held` has passed
  float gain = 0.5f;               ///< peak amplitude
  Envelope envelope;               ///< loudness over time
  uint32_t seed = 1;               ///< the noise's values (the same seed, the same noise)

  /// Seconds from the start of the sound to the voice's last sample.
  float End() const { return start + held + envelope.release; }
};

/// The loudest a finished sound may be: a little below full scale, so mixing on the device
/// keeps headroom.
inline constexpr float kSynthCeiling = 0.95f;

/// Adds the voices into `out`, which holds the samples from index `first` on of a sound at
/// `sampleRate`. The result does not depend on how a sound is cut into calls, so a long sound
/// can be made a slice at a time. Samples outside every voice are left as they are.
void RenderVoices(std::span<const SynthVoice> voices, int sampleRate, size_t first,
                  std::span<float> out);

/// The largest absolute sample.
float PeakOf(std::span<const float> samples);

/// Scales the samples down, all alike, so that none is beyond `ceiling`; quieter sounds are
/// left as they are.
void LimitPeak(std::span<float> samples, float ceiling = kSynthCeiling);

/// A whole sound: long enough for every voice to end, rendered and limited to `kSynthCeiling`.
SoundBuffer Synthesize(std::span<const SynthVoice> voices,
                       int sampleRate = SoundBuffer::kDefaultRate);

}  // namespace engine
