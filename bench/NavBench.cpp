/*
 * Times two navigation costs on one small map: whole frames of a walking crowd, and single path
 * queries with no agents about. Crowd lays out the floor and obstacles, and its Frame gives each
 * agent that has arrived a new random point before ticking the runtime. The random seed is fixed,
 * so runs with the same count start alike.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/math/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"

using namespace engine;

namespace {

// A floor of two joined halves with some scenery, and a crowd that keeps walking to new
// points: paths, steering, avoidance and separation all at work.
struct Crowd {
  explicit Crowd(int count) {
    Navigation& nav = rt.GetNavigation();
    nav.AddWalkableRect({-15, 0, -15}, {15, 0, 0});
    nav.AddWalkableRect({-12, 0, 0}, {12, 0, 20});
    nav.AddBoxObstacle({-6, 0, -6}, {1.5f, 0, 0.5f});
    nav.AddBoxObstacle({5, 0, -4}, {0.5f, 0, 2.f}, 30.f);
    nav.AddBoxObstacle({0, 0, 8}, {3.f, 0, 0.5f});
    nav.AddCircleObstacle({-4, 0, 12}, 1.f);
    nav.AddCircleObstacle({6, 0, 14}, 1.5f);
    nav.AddCircleObstacle({8, 0, -10}, 0.8f);
    for (int i = 0; i < count; ++i) {
      CreationBatch batch(rt.GetWorld());
      SceneObject& o = rt.GetWorld().CreateObject("agent");
      o.GetTransform().SetPosition(RandomPoint());
      NavAgent& a = o.AddComponent<NavAgent>();
      a.radius = 0.4f;
      a.speed = random.Range(2.f, 3.5f);
      agents.push_back(&a);
    }
    for (NavAgent* a : agents) a->SetDestination(RandomPoint());
  }

  // Drawn from one unit inside the box around both halves, so a point such as (13, 0, 10) can lie
  // beside the narrower half, which ends at x = 12.
  glm::vec3 RandomPoint() { return {random.Range(-14.f, 14.f), 0.f, random.Range(-14.f, 19.f)}; }

  void Frame() {
    for (NavAgent* a : agents) {
      if (a->RemainingDistance() <= 0.1f) a->SetDestination(RandomPoint());
    }
    rt.Tick(1.0 / 60.0);
  }

  Random random{7};
  Runtime rt;
  std::vector<NavAgent*> agents;
};

void BM_NavigationCrowd(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) crowd.Frame();  // warm up: paths planned, buffers grown
  for (auto _ : state) crowd.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NavigationCrowd)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_PathAroundScenery(benchmark::State& state) {
  Crowd crowd(0);
  Navigation& nav = crowd.rt.GetNavigation();
  std::vector<glm::vec3> corners;
  corners.reserve(32);
  for (auto _ : state) {
    // The straight line between these points meets z = -6 near x = -5.1 and z = 8 near x = -1.1,
    // where boxes stand, so the path must bend round both.
    nav.CalculatePath({-6, 0, -9}, {0, 0, 12}, 0.4f, corners);
    benchmark::DoNotOptimize(corners.data());
  }
}
BENCHMARK(BM_PathAroundScenery)->Unit(benchmark::kMicrosecond);

}  // namespace
