#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "combat/FightHandler.h"
#include "combat/Monster.h"
#include "combat/MonstersArea.h"
#include "combat/StateMachine/StateHandler.h"
#include "content/FightStage.h"
#include "content/GameContent.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsValues.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Frames before the measurement: the pickups land and freeze, the stack's flights end, the
// monsters reach the enemies and the pools and buffers grow to their size.
constexpr int kWarmUpFrames = 300;
// Measured frames: ten seconds of the fight, the same stretch of it for both sizes.
constexpr int kMeasuredFrames = 600;

using content::FightSize;

// The game scene as `./play` loads it with a fight staged in it (content/FightStage.h), warmed
// up.
class FightRun {
 public:
  explicit FightRun(const FightSize& size) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);  // as players run it
    engine::RuntimeOptions options;
    options.prefs = std::make_unique<engine::MemoryPrefsStore>();
    runtime = std::make_unique<engine::Runtime>(std::move(options));
    std::string error;
    if (!content::RegisterGameContent(*runtime, error)) {
      _error = error;
      return;
    }
    if (!content::StageFight(*runtime, size, error)) {
      _error = error;
      return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  const std::string& Error() const { return _error; }

  void Frame() { runtime->Tick(kFrame); }

  // What the fight looks like now: enemies chasing or attacking, monsters in reach of an enemy.
  int EnemiesEngaged() const {
    int n = 0;
    for (const engine::Ref<Enemy>& ref : EnemiesHandler::Instance->Enemies) {
      const Enemy* e = ref.Get();
      if (!e || !e->StateHandler) continue;
      const StateMachine::StateHandler& h = *e->StateHandler;
      const StateMachine::State* s = h.StateMachine.CurrentState;
      if (s == &h.ChasingState || s == &h.AttackState) ++n;
    }
    return n;
  }
  int MonstersAttacking() const {
    int n = 0;
    for (const engine::Ref<Monster>& ref : MonstersArea::Instance->Monsters) {
      const Monster* m = ref.Get();
      if (m && m->Fighting && m->EnemyDetectedToAttack) ++n;
    }
    return n;
  }
  int Enemies() const { return static_cast<int>(EnemiesHandler::Instance->Enemies.size()); }
  int Monsters() const { return static_cast<int>(MonstersArea::Instance->Monsters.size()); }
  bool Fighting() const { return FightHandler::Instance && FightHandler::Instance->Fighting(); }

  std::unique_ptr<engine::Runtime> runtime;

 private:
  std::string _error;
};

void RunFight(benchmark::State& state, const FightSize& size) {
  FightRun run(size);
  if (!run.Error().empty()) {
    state.SkipWithError(run.Error().c_str());
    return;
  }
  const long before = AllocationCount();
  for (auto _ : state) run.Frame();
  const long allocations = AllocationCount() - before;
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["enemies"] = run.Enemies();
  state.counters["monsters"] = run.Monsters();
  // The last frame is still a fight frame: enemies chasing or attacking, monsters in reach.
  state.counters["engaged"] = run.EnemiesEngaged();
  state.counters["attacking"] = run.MonstersAttacking();
  state.counters["fighting"] = run.Fighting() ? 1 : 0;
}

// The heaviest fight frame of the game: 60 enemies and a boss, 40 monsters, 400 items on the
// hero's back and 300 pickups on the floor.
void BM_FightFrame(benchmark::State& state) {
  RunFight(state, content::kHeaviestFight);
}
BENCHMARK(BM_FightFrame)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The same fight ten times as big (the stack stays full at its capacity): its cost should grow
// about ten times, not a hundred.
void BM_FightFrameTenTimes(benchmark::State& state) {
  RunFight(state, content::kTenTimesFight);
}
BENCHMARK(BM_FightFrameTenTimes)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
