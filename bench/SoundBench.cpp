#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "engine/audio/Synth.h"
#include "services/GameSounds.h"
#include "services/SoundHandler.h"

namespace {

// One frame's share of making a music loop: the slice the sound handler renders per frame
// while a loop is being made, over the whole of the busiest loop.
void BM_MusicSlice(benchmark::State& state) {
  const int environment = static_cast<int>(state.range(0));
  const std::vector<engine::SynthVoice> voices = GameSounds::MusicVoices(environment);
  std::vector<float> loop(GameSounds::MusicSamples(environment), 0.f);
  const size_t slice =
      static_cast<size_t>(SoundHandler::kMusicSliceSeconds * engine::SoundBuffer::kDefaultRate);
  size_t at = 0;
  for (auto _ : state) {
    const size_t n = std::min(slice, loop.size() - at);
    engine::RenderVoices(voices, engine::SoundBuffer::kDefaultRate, at,
                         std::span<float>(loop).subspan(at, n));
    at = at + n >= loop.size() ? 0 : at + n;
    benchmark::DoNotOptimize(loop.data());
  }
}
BENCHMARK(BM_MusicSlice)->DenseRange(0, GameSounds::kMusicCount - 1)->Unit(benchmark::kMicrosecond);

// Every effect made once, as the first time each of them is played.
void BM_MakeAllEffects(benchmark::State& state) {
  for (auto _ : state) {
    for (int s = 0; s < kGameSoundCount; ++s)
      benchmark::DoNotOptimize(GameSounds::Make(static_cast<GameSound>(s)).samples.data());
  }
}
BENCHMARK(BM_MakeAllEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
