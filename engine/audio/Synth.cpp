/*
 * Turns a list of voices into mono samples by adding them into one buffer and then scaling the sum
 * down to a ceiling. For each sample a voice covers, its age gives an envelope level and a count
 * of waveform cycles, and the level, the wave and the gain are multiplied and added in. Both are
 * computed from the age alone, with no state carried between samples, so rendering can begin at
 * any index.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A well-mixed hash of a sample index, so noise needs no state and any slice of it can be made
// on its own.
float NoiseValue(uint32_t seed, int64_t index) {
  uint32_t x = seed * 0x9E3779B9u ^ static_cast<uint32_t>(index) ^
               static_cast<uint32_t>(static_cast<uint64_t>(index) >> 32) * 0x85EBCA6Bu;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  // Maps the full 32-bit range onto -1..1: 0 gives -1 and the largest value gives 1.
  return static_cast<float>(x) / 2147483647.5f - 1.f;
}

// Cycles run `t` seconds into the voice: the integral of its pitch, worked out in closed form so
// that the phase is exact wherever a slice begins.
double CyclesAt(const SynthVoice& v, double t) {
  const double f0 = std::max(v.startHz, 0.f);
  const double f1 = std::max(v.endHz, 0.f);
  const double held = std::max(v.held, 0.f);
  const double gliding = std::min(t, held);
  double cycles = 0.0;
  if (held > 0.0 && f0 > 0.0 && f1 > 0.0 && f0 != f1) {
    // The pitch is f0 * e^(k * t), which integrates to f0 * (e^(k * t) - 1) / k. From 440 to 880
    // Hz in 1 s, k is about 0.693 and the glide covers about 635 cycles. Equal pitches are kept
    // out because k would be zero.
    const double k = std::log(f1 / f0) / held;
    cycles = f0 * (std::exp(k * gliding) - 1.0) / k;
  } else if (held > 0.0) {
    // A steady pitch, or a glide from or to silence, which has no exponential form.
    cycles = f0 * gliding + (f1 - f0) * gliding * gliding / (2.0 * held);
  }
  return cycles + f1 * std::max(0.0, t - held);
}

float WaveAt(const SynthVoice& v, double cycles) {
  const double phase = cycles - std::floor(cycles);
  switch (v.wave) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case Waveform::Triangle:
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Waveform::Square:
      return phase < 0.5 ? 1.f : -1.f;
    case Waveform::Saw:
      return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::Noise: {
      const double whole = std::floor(cycles);
      const auto i = static_cast<int64_t>(whole);
      const float a = NoiseValue(v.seed, i);
      const float b = NoiseValue(v.seed, i + 1);
      // Blends towards the next cycle's value, which is where that cycle starts, so the noise has
      // no jumps.
      return a + (b - a) * static_cast<float>(phase);
    }
  }
  return 0.f;
}

}  // namespace

float Envelope::LevelAt(float t, float held) const {
  if (t < 0.f) return 0.f;
  auto before = [this](float s) {
    if (s < attack) return attack > 0.f ? s / attack : 1.f;
    s -= attack;
    if (s < decay) return decay > 0.f ? 1.f - (1.f - sustain) * s / decay : sustain;
    return sustain;
  };
  if (t < held) return before(t);
  // The release falls from the level actually reached: with a 0.1 s attack and 0.05 s held, it
  // starts at 0.5.
  const float from = before(std::max(held, 0.f));
  if (release <= 0.f) return 0.f;
  const float left = 1.f - (t - held) / release;
  return left > 0.f ? from * left : 0.f;
}

void RenderVoices(std::span<const SynthVoice> voices, int sampleRate, size_t first,
                  std::span<float> out) {
  if (sampleRate <= 0 || out.empty()) return;
  const double rate = sampleRate;
  const auto sliceBegin = static_cast<int64_t>(first);
  const auto sliceEnd = sliceBegin + static_cast<int64_t>(out.size());
  for (const SynthVoice& v : voices) {
    if (v.gain == 0.f) continue;
    const auto begin = static_cast<int64_t>(std::ceil(v.start * rate));
    const auto end = static_cast<int64_t>(std::floor(v.End() * rate));
    const int64_t from = std::max(begin, sliceBegin);
    // `end` is the voice's last index and still counts, while `sliceEnd` is one past the slice.
    const int64_t to = std::min(end + 1, sliceEnd);
    for (int64_t i = from; i < to; ++i) {
      const double t = static_cast<double>(i) / rate - v.start;
      const float level = v.envelope.LevelAt(static_cast<float>(t), v.held);
      if (level <= 0.f) continue;
      out[static_cast<size_t>(i - sliceBegin)] += v.gain * level * WaveAt(v, CyclesAt(v, t));
    }
  }
}

float PeakOf(std::span<const float> samples) {
  float peak = 0.f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void LimitPeak(std::span<float> samples, float ceiling) {
  const float peak = PeakOf(samples);
  if (peak <= ceiling || peak <= 0.f) return;
  const float scale = ceiling / peak;
  for (float& s : samples) s *= scale;
}

SoundBuffer Synthesize(std::span<const SynthVoice> voices, int sampleRate) {
  SoundBuffer buffer;
  buffer.sampleRate = sampleRate;
  float end = 0.f;
  for (const SynthVoice& v : voices) end = std::max(end, v.End());
  if (sampleRate <= 0) return buffer;
  // One more than the last index, so a sound ending at 0.5 s at 22050 Hz gets 11026 samples; no
  // voices give a single silent one.
  buffer.samples.assign(static_cast<size_t>(std::ceil(end * sampleRate)) + 1, 0.f);
  RenderVoices(voices, sampleRate, 0, buffer.samples);
  LimitPeak(buffer.samples);
  return buffer;
}

}  // namespace engine
