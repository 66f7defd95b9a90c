#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"

using namespace engine;

namespace {

constexpr int kRate = SoundBuffer::kDefaultRate;

SynthVoice Tone(Waveform wave, float start, float held, float fromHz, float toHz, float gain,
                uint32_t seed = 1) {
  SynthVoice v;
  v.wave = wave;
  v.start = start;
  v.held = held;
  v.startHz = fromHz;
  v.endHz = toHz;
  v.gain = gain;
  v.seed = seed;
  return v;
}

// Sign changes in [from, to): twice the cycles of a tone.
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.f) != (s[i] < 0.f) ? 1 : 0;
  return n;
}

}  // namespace

TEST(Envelope, RisesFallsToSustainHoldsAndReleasesToSilence) {
  const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
  const struct {
    float t, held, level;
  } cases[] = {
      {-0.01f, 1.f, 0.f},    // before the note
      {0.05f, 1.f, 0.5f},    // halfway up the attack
      {0.1f, 1.f, 1.f},      // the top
      {0.2f, 1.f, 0.75f},    // halfway down the decay
      {0.6f, 1.f, 0.5f},     // held at the sustain
      {1.2f, 1.f, 0.25f},    // halfway through the release
      {1.4f, 1.f, 0.f},      // the release's end
      {3.f, 1.f, 0.f},       // long after
      {0.05f, 0.05f, 0.5f},  // let go during the attack: the release starts from there
      {0.25f, 0.05f, 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t << " held " << c.held);
    EXPECT_NEAR(e.LevelAt(c.t, c.held), c.level, 1e-5f);
  }
}

TEST(Synth, ASteadyToneHasItsPitchAndAGlideEndsOnItsTarget) {
  const SynthVoice steady = Tone(Waveform::Sine, 0.f, 1.f, 440.f, 440.f, 0.5f);
  SoundBuffer a = Synthesize(std::vector<SynthVoice>{steady});
  // 0.25..0.75 s: half a second of 440 Hz, 440 cycles, two sign changes each.
  EXPECT_NEAR(Crossings(a.samples, kRate / 4, kRate * 3 / 4), 440, 2);

  // A glide from 200 to 800 Hz over a second, then held at 800 through the release.
  SynthVoice glide = Tone(Waveform::Sine, 0.f, 1.f, 200.f, 800.f, 0.5f);
  glide.envelope = {0.001f, 0.f, 1.f, 0.5f};
  SoundBuffer b = Synthesize(std::vector<SynthVoice>{glide});
  // 21.5 cycles in the first tenth of a second: f0 (e^(k t) - 1) / k with k = ln 4.
  EXPECT_NEAR(Crossings(b.samples, 0, kRate / 10), 43, 2);
  EXPECT_NEAR(Crossings(b.samples, kRate + kRate / 20, kRate + kRate / 4), 2 * 160, 4);
}

// Long sounds are made a slice per frame: the slices must join into exactly the sound made at
// once, phases and noise included, or the music would click at every slice.
TEST(Synth, ASoundMadeInSlicesIsTheSoundMadeAtOnce) {
  const std::vector<SynthVoice> voices = {
      Tone(Waveform::Sine, 0.f, 0.3f, 300.f, 900.f, 0.3f),
      Tone(Waveform::Square, 0.05f, 0.2f, 220.f, 220.f, 0.2f),
      Tone(Waveform::Saw, -0.1f, 0.3f, 110.f, 55.f, 0.2f),  // begins before the sound
      Tone(Waveform::Noise, 0.1f, 0.2f, 3000.f, 500.f, 0.3f, 7),
      Tone(Waveform::Triangle, 0.2f, 0.1f, 660.f, 660.f, 0.2f),
  };
  const size_t length = kRate / 2;
  std::vector<float> whole(length, 0.f);
  RenderVoices(voices, kRate, 0, whole);
  std::vector<float> sliced(length, 0.f);
  for (size_t at = 0; at < length; at += 777) {
    const size_t n = std::min<size_t>(777, length - at);
    RenderVoices(voices, kRate, at, std::span<float>(sliced).subspan(at, n));
  }
  for (size_t i = 0; i < length; ++i) ASSERT_FLOAT_EQ(sliced[i], whole[i]) << "sample " << i;
  EXPECT_GT(PeakOf(whole), 0.1f);
}

TEST(Synth, AWholeSoundLastsUntilItsLastVoiceEndsAndStaysWithinTheCeiling) {
  // Three loud voices on top of each other would reach 2.7.
  std::vector<SynthVoice> loud;
  for (int i = 0; i < 3; ++i) loud.push_back(Tone(Waveform::Square, 0.f, 0.2f, 300.f, 300.f, 0.9f));
  loud.push_back(Tone(Waveform::Sine, 0.4f, 0.1f, 500.f, 500.f, 0.9f));
  const SoundBuffer a = Synthesize(loud);
  EXPECT_GE(a.Seconds(), loud.back().End());
  EXPECT_LT(a.Seconds(), loud.back().End() + 0.01f);
  EXPECT_LE(PeakOf(a.samples), kSynthCeiling + 1e-6f);
  EXPECT_GT(PeakOf(a.samples), kSynthCeiling - 0.01f);

  // A quiet sound is not made louder.
  const SoundBuffer quiet =
      Synthesize(std::vector<SynthVoice>{Tone(Waveform::Square, 0.f, 0.2f, 300.f, 300.f, 0.2f)});
  EXPECT_NEAR(PeakOf(quiet.samples), 0.2f, 0.001f) << "the voice's own peak, unscaled";
}

TEST(Synth, TheSameVoicesMakeTheSameSamplesAndTheNoiseFollowsItsSeed) {
  const std::vector<SynthVoice> a = {Tone(Waveform::Noise, 0.f, 0.1f, 4000.f, 4000.f, 0.5f, 3)};
  const std::vector<SynthVoice> b = {Tone(Waveform::Noise, 0.f, 0.1f, 4000.f, 4000.f, 0.5f, 4)};
  EXPECT_EQ(Synthesize(a).samples, Synthesize(a).samples);
  EXPECT_NE(Synthesize(a).samples, Synthesize(b).samples);
}

TEST(Synth, LimitingScalesEverySampleAlike) {
  std::vector<float> s = {0.5f, -2.f, 1.f, 0.f};
  LimitPeak(s, 0.5f);
  EXPECT_FLOAT_EQ(s[0], 0.125f);
  EXPECT_FLOAT_EQ(s[1], -0.5f);
  EXPECT_FLOAT_EQ(s[2], 0.25f);
  EXPECT_FLOAT_EQ(s[3], 0.f);
}
