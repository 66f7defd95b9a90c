#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "combat/FightHandler.h"
#include "combat/LevelsHandler.h"
#include "combat/Monster.h"
#include "combat/MonstersArea.h"
#include "combat/StateMachine/StateHandler.h"
#include "content/GameContent.h"
#include "content/PickupPiles.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/nav/NavArea.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "units/Player.h"
#include "units/UnitInventory.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Nobody dies while the frames are measured, so every frame is a frame of the same fight.
constexpr int kEndlessHealth = 1'000'000'000;
// Floor room per enemy; the larger fight gets a larger floor at the same crowding, so that its
// cost shows how the game scales and not how a denser crowd fights.
constexpr float kEnemySpacing = 1.6f;
// Frames before the measurement: the pickups land and freeze, the stack's flights end, the
// monsters reach the enemies and the pools and buffers grow to their size.
constexpr int kWarmUpFrames = 300;
// Measured frames: ten seconds of the fight, the same stretch of it for both sizes.
constexpr int kMeasuredFrames = 600;

struct FightSize {
  int enemies;   // ordinary enemies, plus one boss
  int monsters;  // allied monsters
  int pickups;   // on the floor
};

// The game scene as `./play` loads it, with a big wave of the current level's enemy kinds
// spread on a grid over the enemy side, allied monsters made from the hub's templates standing
// among them, the hero carrying a full stack and pickups lying on the base side; the fight has
// been started with the start button's own call.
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
    engine::World& world = runtime->GetWorld();
    world.LoadScene("Game");
    Frame();
    if (!EnemiesHandler::Instance || !MonstersArea::Instance || !FightHandler::Instance ||
        !GameData::Instance || !GameData::Instance->Player.Get()) {
      _error = "the game scene lacks its wave, monster area, fight handler or hero";
      return;
    }
    const int columns = static_cast<int>(std::ceil(std::sqrt(size.enemies + 1.0)));
    WidenEnemySide(columns);
    SpawnWave(size.enemies);
    PlaceWave(columns);
    MakeMonsters(size.monsters);
    LoadHeroStack();
    ThrowPickups(size.pickups);
    FightHandler::Instance->StartFight();
    if (!FightHandler::Instance->Fighting()) _error = "the fight did not start";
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
  // A walkable rectangle beyond the enemy side's far edge when the grid is wider than the
  // floor; the game's own floor is left as it is.
  void WidenEnemySide(int columns) {
    const float span = static_cast<float>(columns) * kEnemySpacing;
    if (span <= 16.f) return;
    engine::SceneObject& o = runtime->GetWorld().CreateObject("BenchFloor");
    o.GetTransform().SetPosition({0.f, 0.f, 2.f + span / 2.f});
    o.AddComponent<engine::NavArea>().size = {span + 4.f, span + 4.f};
  }

  // The wave handler makes the wave of the current level, as a level set-up does, from a table
  // entry that holds `count` enemies of the entry's ordinary kinds and one boss.
  void SpawnWave(int count) {
    EnemiesHandler& wave = *EnemiesHandler::Instance;
    engine::World& world = runtime->GetWorld();
    for (const engine::Ref<Enemy>& e : wave.Enemies) {
      if (Enemy* enemy = e.Get()) world.Destroy(enemy->Object());
    }
    const int level = LevelsHandler::Instance ? LevelsHandler::Instance->CurrentLevelNumber() : 1;
    const int contents = static_cast<int>(wave.EnemiesOnLevels.size());
    EnemiesHandler::EnemiesLevelContent& content = wave.EnemiesOnLevels[static_cast<size_t>(
        EnemiesHandler::ContentNumber(level, contents) - 1)];
    ::MonsterType kind = ::MonsterType::Lizard;
    for (const EnemiesHandler::EnemyGroup& g : content.EnemyGroups) {
      if (!g.IsBoss) kind = g.MonsterType;
    }
    content.EnemyGroups = {{kind, 1, true}, {kind, count, false}};
    wave.SpawnEnemies(level, LevelsHandler::Instance ? LevelsHandler::Instance->EnvironmentType()
                                                     : ::EnvironmentType::Forest);
    Frame();  // the destroyed wave goes, the new one starts
  }

  // Spreads the wave on a grid, so that each enemy patrols its own piece of floor.
  void PlaceWave(int columns) {
    int i = 0;
    const float left = -0.5f * static_cast<float>(columns - 1) * kEnemySpacing;
    for (const engine::Ref<Enemy>& ref : EnemiesHandler::Instance->Enemies) {
      Enemy* e = ref.Get();
      if (!e) continue;
      const glm::vec3 at{left + static_cast<float>(i % columns) * kEnemySpacing, 0.f,
                         2.f + static_cast<float>(i / columns) * kEnemySpacing};
      e->GetTransform().SetPosition(at);
      e->StartPos = at;
      e->_maxHP = kEndlessHealth;
      e->CurrentHP = kEndlessHealth;
      ++i;
    }
  }

  // Allied monsters of every kind a capsule makes, from the hub's templates, each beside an
  // enemy; `Init` hands them the area's open points, as a capsule's production does.
  void MakeMonsters(int count) {
    GameData& hub = *GameData::Instance;
    MonstersArea& area = *MonstersArea::Instance;
    std::vector<::MonsterType> kinds;
    for (const MonsterData& record : hub.MonsterDatas) {
      if (record.MonsterPrefab.Valid()) kinds.push_back(record.MonsterType);
    }
    const std::vector<engine::Ref<Enemy>>& enemies = EnemiesHandler::Instance->Enemies;
    if (kinds.empty() || enemies.empty() || area._pointsUnlocked.empty()) {
      _error = "no monster templates, enemies or open area points";
      return;
    }
    engine::World& world = runtime->GetWorld();
    for (int i = 0; i < count; ++i) {
      const Enemy* next = enemies[static_cast<size_t>(i) % enemies.size()].Get();
      const glm::vec3 at = next->GetTransform().Position() + glm::vec3(0.f, 0.f, -0.8f);
      engine::SceneObject& o = world.Instantiate(hub.MonsterPrefab(kinds[size_t(i) % kinds.size()]),
                                                 at, glm::quat(1.f, 0.f, 0.f, 0.f));
      Monster* m = o.GetComponent<Monster>();
      if (!m) continue;
      area.NewMonsterProducing();
      m->Init(1 + i % 3, area._pointsUnlocked[size_t(i) % area._pointsUnlocked.size()].Get());
      m->_maxHP = kEndlessHealth;
      m->CurrentHP = kEndlessHealth;
      area.AddMonster(m);
    }
  }

  // A full stack on the hero's back, counted in the money counter as collecting it would.
  void LoadHeroStack() {
    Player* hero = GameData::Instance->Player.Get();
    if (UnitInventory* stack = hero->UnitInventory()) {
      stack->Add(ItemType::Money, Player::kStackCapacity - stack->Count());
    }
  }

  // Heaps of ten pickups in three rows along the base side's front, clear of the hero, thrown by
  // the game's own heap thrower; more heaps make longer rows, at the same crowding.
  void ThrowPickups(int count) {
    engine::SceneObject& o = runtime->GetWorld().CreateObject("BenchPickups");
    auto& piles = o.AddComponent<content::PickupPiles>();
    constexpr int kRows = 3;
    constexpr float kHeapSpacing = 0.7f;
    const int heaps = (count + 9) / 10;
    const int columns = (heaps + kRows - 1) / kRows;
    const float left = -0.5f * static_cast<float>(columns - 1) * kHeapSpacing;
    for (int h = 0; h < heaps; ++h) {
      const glm::vec3 centre{left + static_cast<float>(h / kRows) * kHeapSpacing, 0.f,
                             -1.f - kHeapSpacing * static_cast<float>(h % kRows)};
      const ItemType type = h % 4 == 3 ? ItemType::BadgeDNA : ItemType::Money;
      piles.piles.push_back({centre, type, std::min(10, count - h * 10)});
    }
  }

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
  RunFight(state, {60, 40, 300});
}
BENCHMARK(BM_FightFrame)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The same fight ten times as big (the stack stays full at its capacity): its cost should grow
// about ten times, not a hundred.
void BM_FightFrameTenTimes(benchmark::State& state) {
  RunFight(state, {600, 400, 3000});
}
BENCHMARK(BM_FightFrameTenTimes)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
