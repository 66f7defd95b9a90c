#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "content/GameContent.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsValues.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The playground with the hero walking in a wide circle, so that steering, the pickup check,
// the stack's flights, physics, navigation and the camera all run each frame.
struct PlaygroundRun {
  std::unique_ptr<engine::Runtime> runtime;
  int frame = 0;

  PlaygroundRun() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);  // as players run it
    engine::RuntimeOptions options;
    options.prefs = std::make_unique<engine::MemoryPrefsStore>();
    runtime = std::make_unique<engine::Runtime>(std::move(options));
    std::string error;
    if (!content::RegisterGameContent(*runtime, error)) return;
    runtime->GetWorld().LoadScene("playground");
  }

  void Frame() {
    const float angle = static_cast<float>(frame++) * 0.01f;
    runtime->GetInput().SetStickOverride(glm::vec2(std::cos(angle), std::sin(angle)));
    runtime->Tick(kFrame);
  }
};

// One frame of play once the heaps have come to rest; reports heap allocations per frame, which
// should be zero in the steady state.
void BM_PlaygroundFrame(benchmark::State& state) {
  PlaygroundRun run;
  for (int i = 0; i < 600; ++i) run.Frame();  // pickups land, pools and buffers warm up
  const long before = AllocationCount();
  for (auto _ : state) run.Frame();
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlaygroundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
