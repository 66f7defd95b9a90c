/*
 * Times the life of carried money items: paying a full stack out and rebuilding it, and taking
 * objects from the pool and putting them back. StackScene wires up the data hub, pools, holder and
 * paying spot, then loads the first stack. Its Cycle leaves the stack loaded again, so cycles can
 * follow one another. Both benchmarks warm up before reading the allocation counter, so the
 * figures show the steady state.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "units/Item.h"
#include "units/MoneyView.h"
#include "units/UnitInventory.h"

using namespace engine;

namespace {

// The hub, the pools with real money items (item, pickup, ball collider, frozen body), a hero
// with its stack holder, and a purchase spot to pay into.
struct StackScene {
  Runtime rt;
  GameData* data = nullptr;
  ObjectPoolsHandler* pools = nullptr;
  SceneObject* holder = nullptr;
  SceneObject* spot = nullptr;
  // Declared after the runtime and so destroyed before it, while the holder it was given still
  // exists.
  std::unique_ptr<UnitInventory> inventory;
  std::vector<Item*> paid;

  StackScene() {
    World& world = rt.GetWorld();
    {
      // The batch stays open until the end of this block, so the prefabs are all assigned before
      // it closes and the inventory is built.
      CreationBatch batch(world);
      data = &world.CreateObject("GameData").AddComponent<GameData>();
      pools = &world.CreateObject("Pools").AddComponent<ObjectPoolsHandler>();
      pools->_moneyPrefab = Template("Money", [](World& w) -> SceneObject& {
        SceneObject& o = w.CreateObject("Money");
        o.AddComponent<Item>()._type = ItemType::Money;
        o.AddComponent<MoneyView>();
        o.AddComponent<SphereCollider>().radius = 0.1f;
        auto& body = o.AddComponent<RigidBody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        return o;
      });
      // The benchmarks ask only for money items, so the other prefabs can be bare objects.
      for (Template* t :
           {&pools->_badgeDNAPrefab, &pools->_badgeDNAModelPrefab, &pools->_moneyModelPrefab,
            &pools->_fxConfettiPrefab, &pools->_fxHitPrefab, &pools->_fxStepHitPrefab,
            &pools->_cannonExplosionPrefab}) {
        *t = Template("Plain", [](World& w) -> SceneObject& { return w.CreateObject("Plain"); });
      }
      SceneObject& hero = world.CreateObject("Hero");
      holder = &world.CreateObject("StackHolder", &hero.GetTransform());
      holder->GetTransform().SetLocalPosition({0.f, 1.f, -0.3f});
      spot = &world.CreateObject("Spot");
      spot->GetTransform().SetPosition({3.f, 0.f, 3.f});
    }
    inventory = std::make_unique<UnitInventory>(400, holder, true);
    paid.reserve(UnitInventory::kMaxLoadedPerType);
    // The counter comes first, because the stack is loaded from it.
    data->Money()->Add(UnitInventory::kMaxLoadedPerType);
    inventory->LoadStack();
  }

  void Frame() { rt.Tick(1.0 / 60.0); }

  // Pays the whole stack out, one item a frame as a purchase spot takes them, lets the flights
  // end, gives the items back to their pool and rebuilds the stack from the counter.
  void Cycle() {
    paid.clear();
    // One tick per item, then 20 for the flights and one after the rebuild: a stack of N items
    // costs N + 21 ticks, all within the measured time.
    while (inventory->HasResource(ItemType::Money)) {
      paid.push_back(inventory->MoveItemTo(ItemType::Money, spot->GetTransform(), {}));
      Frame();
    }
    for (int i = 0; i < 20; ++i) Frame();
    // Only after the flights: the rebuild below may take these same objects from the pool again,
    // so none should still be travelling to the spot.
    for (Item* item : paid) pools->MoneyPool().AddToPool(item->Object());
    data->Money()->Add(UnitInventory::kMaxLoadedPerType);
    inventory->LoadStack();
    Frame();
  }
};

void BM_StackPayOutAndRebuild(benchmark::State& state) {
  StackScene scene;
  scene.Cycle();  // warm up: pool, tweens and physics tables at their full size
  scene.Cycle();
  const long before = AllocationCount();
  for (auto _ : state) scene.Cycle();
  state.counters["allocs/cycle"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
  // Read after the last rebuild, so it should show a loaded stack; zero would mean the cycles had
  // moved nothing.
  state.counters["items"] = static_cast<double>(scene.inventory->Count());
  state.SetItemsProcessed(state.iterations() * UnitInventory::kMaxLoadedPerType);
}
BENCHMARK(BM_StackPayOutAndRebuild)->Unit(benchmark::kMillisecond);

void BM_PoolHandOutAndReturn(benchmark::State& state) {
  StackScene scene;
  ObjectPool& pool = scene.pools->MoneyPool();
  std::vector<SceneObject*> out;
  out.reserve(static_cast<size_t>(state.range(0)));
  auto round = [&] {
    for (int i = 0; i < state.range(0); ++i) {
      SceneObject* o = pool.GetObject({1.f, 0.f, 1.f}, glm::quat(1, 0, 0, 0));
      o->SetActive(true);
      out.push_back(o);
    }
    // Returned only once all are out, so the pool has to supply the full number at the same time.
    // Returning each at once could keep reusing a single object.
    for (SceneObject* o : out) pool.AddToPool(*o);
    out.clear();
  };
  // One unmeasured round lets the pool and the list reach the size that later rounds reuse;
  // clearing the list keeps its capacity.
  round();
  const long before = AllocationCount();
  for (auto _ : state) round();
  state.counters["allocs/round"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolHandOutAndReturn)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
