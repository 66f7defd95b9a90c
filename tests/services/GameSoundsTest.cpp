#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "services/GameSounds.h"

namespace {

constexpr GameSound kAll[] = {GameSound::Step,     GameSound::Pickup,    GameSound::Payment,
                              GameSound::Purchase, GameSound::Upgrade,   GameSound::Hit,
                              GameSound::Death,    GameSound::Explosion, GameSound::Win,
                              GameSound::Lose};

// A loop rendered whole, as the sound handler makes it.
std::vector<float> RenderLoop(int environment) {
  const std::vector<engine::SynthVoice> voices = GameSounds::MusicVoices(environment);
  std::vector<float> s(GameSounds::MusicSamples(environment), 0.f);
  engine::RenderVoices(voices, engine::SoundBuffer::kDefaultRate, 0, s);
  return s;
}

}  // namespace

TEST(GameSounds, EachEffectIsShortAudibleWithinFullScaleAndStartsAndEndsInSilence) {
  std::set<std::string> names;
  for (GameSound sound : kAll) {
    SCOPED_TRACE(GameSoundName(sound));
    const engine::SoundBuffer b = GameSounds::Make(sound);
    ASSERT_FALSE(b.samples.empty());
    EXPECT_EQ(b.sampleRate, engine::SoundBuffer::kDefaultRate);
    EXPECT_LE(b.Seconds(), 2.f);
    for (float s : b.samples) ASSERT_TRUE(std::isfinite(s));
    const float peak = engine::PeakOf(b.samples);
    EXPECT_LE(peak, engine::kSynthCeiling + 1e-6f);
    EXPECT_GT(peak, 0.1f) << "too quiet to hear";
    // No click: the first and last milliseconds are near silence.
    EXPECT_LT(std::fabs(b.samples.front()), 0.02f);
    EXPECT_LT(engine::PeakOf(std::span<const float>(b.samples).last(20)), 0.02f);
    EXPECT_EQ(GameSounds::Make(sound).samples, b.samples) << "the same every time";
    EXPECT_GT(GameSounds::Gain(sound), 0.f);
    EXPECT_LE(GameSounds::Gain(sound), 1.f);
    names.insert(GameSounds::BufferName(sound));
  }
  EXPECT_EQ(names.size(), std::size(kAll)) << "every effect has a buffer of its own";
}

TEST(GameSounds, EachEnvironmentHasItsOwnLoopWithinFullScale) {
  std::set<std::string> names;
  std::vector<std::vector<float>> loops;
  for (int e = 0; e < GameSounds::kMusicCount; ++e) {
    SCOPED_TRACE(GameSounds::MusicName(e));
    names.insert(GameSounds::MusicName(e));
    EXPECT_GT(GameSounds::MusicSeconds(e), 4.f);
    EXPECT_LT(GameSounds::MusicSeconds(e), 20.f);
    std::vector<float> loop = RenderLoop(e);
    const float peak = engine::PeakOf(loop);
    EXPECT_GT(peak, 0.1f);
    engine::LimitPeak(loop);
    EXPECT_LE(engine::PeakOf(loop), engine::kSynthCeiling + 1e-6f);
    EXPECT_EQ(RenderLoop(e), RenderLoop(e)) << "the same every time";
    loops.push_back(std::move(loop));
  }
  EXPECT_EQ(names.size(), size_t(GameSounds::kMusicCount));
  for (size_t i = 0; i < loops.size(); ++i)
    for (size_t j = i + 1; j < loops.size(); ++j) EXPECT_NE(loops[i], loops[j]) << i << " " << j;
  // Out of range falls back to the first environment's loop.
  EXPECT_EQ(GameSounds::MusicName(9), GameSounds::MusicName(0));
}

// Played again and again, the loop must sound like the piece going on: its start equals the
// second pass of the same notes laid out twice in a row, where the first pass's last notes ring
// on into the second. Without the tails at its start, a loop would cut them off at each join.
TEST(GameSounds, AMusicLoopJoinsOntoItselfWithoutACut) {
  constexpr int kRate = engine::SoundBuffer::kDefaultRate;
  for (int e = 0; e < GameSounds::kMusicCount; ++e) {
    SCOPED_TRACE(GameSounds::MusicName(e));
    const float length = GameSounds::MusicSeconds(e);
    const std::vector<engine::SynthVoice> loopVoices = GameSounds::MusicVoices(e);
    std::vector<engine::SynthVoice> twice;
    std::vector<engine::SynthVoice> tails;
    for (const engine::SynthVoice& v : loopVoices) {
      if (v.start < 0.f) {  // the loop's own copy of a tail; the two passes make it themselves
        tails.push_back(v);
        continue;
      }
      twice.push_back(v);
      engine::SynthVoice again = v;
      again.start += length;
      twice.push_back(again);
    }
    const std::vector<float> loop = RenderLoop(e);
    const size_t span = kRate / 2;  // longer than any note's release
    std::vector<float> second(span, 0.f);
    engine::RenderVoices(twice, kRate, GameSounds::MusicSamples(e), second);
    std::vector<float> tail(span, 0.f);
    engine::RenderVoices(tails, kRate, 0, tail);
    double error = 0.0;
    double tailEnergy = 0.0;
    for (size_t i = 0; i < span; ++i) {
      error += (loop[i] - second[i]) * (loop[i] - second[i]);
      tailEnergy += tail[i] * tail[i];
    }
    ASSERT_GT(tailEnergy, 1.0) << "no note rings past the end: the join is not tried";
    // Rounding of note times may move a square wave's edge by a sample here and there (0.06 a
    // time); a tail left out would differ by the whole of its energy.
    EXPECT_LE(error, 0.02 * tailEnergy + 0.3);
  }
}
