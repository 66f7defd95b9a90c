/*
 * Times sphere queries over a random field of colliders, by grid and by brute force, and single
 * physics steps over pickups that have come to rest. Field fills its own runtime once, and the
 * query loop then only reads it, cycling through centres drawn beforehand. The step benchmark
 * builds a separate world and runs whole ticks until the pickups settle, then times the physics
 * step alone. Fixed seeds give every run of a given size the same layout.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/Runtime.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// A level-like field: small spheres and boxes at the same density whatever their number, on
// four layers, a quarter of them triggers. Query centres are drawn once so every iteration
// does the same work.
struct Field {
  explicit Field(int count) {
    // The side grows with the square root of the count, which holds the floor area per collider at
    // 9: 100 colliders get a 30 by 30 field, 10000 get 300 by 300.
    const float half = std::sqrt(static_cast<float>(count)) * 1.5f;
    for (int i = 0; i < count; ++i) {
      CreationBatch batch(rt.GetWorld());
      SceneObject& o = rt.GetWorld().CreateObject("c");
      o.GetTransform().SetPosition({random.Range(-half, half), 0.f, random.Range(-half, half)});
      o.SetLayer(random.Range(0, 3));
      Collider* c;
      if (i % 2 == 0) {
        auto& s = o.AddComponent<SphereCollider>();
        s.radius = random.Range(0.2f, 0.8f);
        c = &s;
      } else {
        auto& b = o.AddComponent<BoxCollider>();
        b.size = {random.Range(0.3f, 1.5f), 1.f, random.Range(0.3f, 1.5f)};
        c = &b;
      }
      // Remainder 3 falls only on odd indices, so every trigger is a box: half of the boxes are
      // triggers and no sphere is.
      c->isTrigger = i % 4 == 3;
    }
    // Nothing ticks this runtime, so the new positions are handed to physics here, before the
    // first query.
    rt.GetPhysics().SyncTransforms();
    for (int i = 0; i < 256; ++i)
      centres.push_back({random.Range(-half, half), 0.f, random.Range(-half, half)});
    // Room for every collider at once, so a query's results fit without growing the list; the
    // capacity check after the loop relies on this.
    found.reserve(static_cast<size_t>(count));
  }

  Random random{11};
  Runtime rt;
  std::vector<glm::vec3> centres;
  std::vector<Collider*> found;
};

// The hero's and the units' look-around: a sphere of radius 2 on two layers.
void BM_OverlapSphere(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  const bool grid = state.range(1) != 0;
  Physics& physics = field.rt.GetPhysics();
  const LayerMask mask = Layers::Bit(1) | Layers::Bit(2);
  const size_t capacity = field.found.capacity();
  size_t next = 0, total = 0;
  for (auto _ : state) {
    // The mask wraps the index because there are 256 centres, a power of two: 255 is followed by
    // 0. Changing that number means changing the mask too.
    const glm::vec3 c = field.centres[next++ & 255];
    const int n = grid ? physics.OverlapSphere(c, 2.f, mask, field.found)
                       : physics.OverlapSphereBruteForce(c, 2.f, mask, field.found);
    total += static_cast<size_t>(n);
    benchmark::DoNotOptimize(field.found.data());
  }
  if (field.found.capacity() != capacity) state.SkipWithError("a warm query allocated");
  // Averaged per query. Both variants search the same field from the same centres, so their
  // averages should nearly agree; a clear gap means they find different colliders.
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OverlapSphere)
    ->ArgNames({"colliders", "grid"})
    ->ArgsProduct({{100, 1000, 10000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

// One full physics step over ~200 pickups resting on a floor slab among some scenery and a few
// zones, the steady state of a level after a fight has scattered its loot.
void BM_PhysicsStepRestingBodies(benchmark::State& state) {
  Random random{5};
  Runtime rt;
  World& world = rt.GetWorld();
  Physics& physics = rt.GetPhysics();
  auto make = [&](glm::vec3 p, glm::vec3 size, bool trigger) -> SceneObject& {
    CreationBatch batch(world);
    SceneObject& o = world.CreateObject("o");
    o.GetTransform().SetPosition(p);
    auto& b = o.AddComponent<BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return o;
  };
  // The slab is centred at -1 and 2 thick, so its top lies at height 0. It reaches 30 each way
  // while pickups start within 20, which leaves them ten units to slide.
  make({0.f, -1.f, 0.f}, {60.f, 2.f, 60.f}, false);
  for (int i = 0; i < 20; ++i)
    make({random.Range(-25.f, 25.f), 0.5f, random.Range(-25.f, 25.f)}, {1.f, 1.f, 1.f}, false);
  for (int i = 0; i < 6; ++i)
    make({random.Range(-20.f, 20.f), 0.5f, random.Range(-20.f, 20.f)}, {3.f, 1.f, 3.f}, true);
  const int count = static_cast<int>(state.range(0));
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < count; ++i) {
    CreationBatch batch(world);
    SceneObject& o = world.CreateObject("pickup");
    o.GetTransform().SetPosition(
        {random.Range(-20.f, 20.f), random.Range(0.5f, 3.f), random.Range(-20.f, 20.f)});
    if (i % 2 == 0) {
      o.AddComponent<SphereCollider>().radius = 0.15f;
    } else {
      o.AddComponent<BoxCollider>().size = glm::vec3(0.3f);
    }
    RigidBody& body = o.AddComponent<RigidBody>();
    body.SetVelocity({random.Range(-3.f, 3.f), random.Range(2.f, 6.f), random.Range(-3.f, 3.f)});
    bodies.push_back(&body);
  }
  for (int i = 0; i < 600; ++i) rt.Tick(1.0 / 60.0);  // thrown, landed, settled
  int sleeping = 0;
  for (const RigidBody* b : bodies) sleeping += b->IsSleeping() ? 1 : 0;
  // Steps physics directly instead of ticking the runtime, so the rest of a frame stays out of the
  // time. The sleeping count was taken just before, and shows how settled the bodies were at the
  // start.
  for (auto _ : state) physics.Step(1.f / 60.f);
  state.counters["sleeping"] = sleeping;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PhysicsStepRestingBodies)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
