#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "content/GameContent.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsValues.h"
#include "modes/Cannon.h"
#include "units/Player.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The game scene with the cannon standing (the base at level 2) and a turn taken by the hero.
struct CannonRun {
  std::unique_ptr<engine::Runtime> runtime;
  int frame = 0;

  CannonRun() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);  // as players run it
    engine::RuntimeOptions options;
    auto prefs = std::make_unique<engine::MemoryPrefsStore>();
    prefs->SetInt("BaseUpgrade_lvl", 2);
    options.prefs = std::move(prefs);
    runtime = std::make_unique<engine::Runtime>(std::move(options));
    std::string error;
    if (!content::RegisterGameContent(*runtime, error)) return;
    runtime->GetWorld().LoadScene("Game");
    runtime->Tick(kFrame);
    Cannon().Interact(*GameData::Instance->Player.Get());
    for (int i = 0; i < 240; ++i) runtime->Tick(kFrame);  // the camera arrives
    runtime->GetInput().QueuePointerDown(270.f, 400.f);
    runtime->Tick(kFrame);
  }

  ::Cannon& Cannon() { return *GameData::Instance->Cannon.Get(); }

  // The finger circles on the glass, so the marker, the barrel, the velocity and the arc change
  // every frame.
  void AimFrame() {
    const float angle = static_cast<float>(frame++) * 0.05f;
    runtime->GetInput().QueuePointerMove(270.f + 120.f * std::cos(angle),
                                         400.f + 120.f * std::sin(angle));
    runtime->Tick(kFrame);
  }
};

// One frame of aiming: the drag, the velocity, the obstacle search and the arc's points.
void BM_CannonAimFrame(benchmark::State& state) {
  CannonRun run;
  for (int i = 0; i < 120; ++i) run.AimFrame();
  const long before = AllocationCount();
  for (auto _ : state) run.AimFrame();
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
  state.counters["aiming"] = run.Cannon().CannonState == CannonState::Aiming ? 1 : 0;
}
BENCHMARK(BM_CannonAimFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// One frame of the reload after the turn: the countdown is written every frame.
void BM_CannonReloadFrame(benchmark::State& state) {
  CannonRun run;
  run.Cannon().StopInteraction();
  for (int i = 0; i < 300; ++i) run.runtime->Tick(kFrame);
  const long before = AllocationCount();
  for (auto _ : state) run.runtime->Tick(kFrame);
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
  state.counters["reloading"] = run.Cannon().CannonState == CannonState::WaitingTimer ? 1 : 0;
}
BENCHMARK(BM_CannonReloadFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
