/*
 * Times turning a world into a draw list, first for a synthetic scene whose size is an argument,
 * then for a staged fight that moves between reads. In both, one reader and one list serve all the
 * reads, so storage grown by one read can be reused by the next. The fight version also reports
 * allocations per read, the instance count and the highest number of draw calls.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "content/FightStage.h"
#include "content/GameContent.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/SceneReader.h"

using namespace engine;

namespace {

// A busy base: figures of a few parts each with shadows, trails on some, a screen of labels.
struct BusyScene {
  explicit BusyScene(int figures) {
    std::string error;
    // A constructor cannot return a failure, so the result is kept for the benchmark to check
    // before it reads anything.
    loaded = atlas.LoadBuiltIn(error);
    World& world = rt.GetWorld();
    for (int i = 0; i < figures; ++i) {
      SceneObject& body = world.CreateObject("figure");
      // Rows of 20, one unit apart: figure 45 is in column 5 of row 2, so it stands at x = -5, z =
      // -8.
      body.GetTransform().SetPosition({float(i % 20) - 10.f, 1.f, float(i / 20) - 10.f});
      auto& mesh = body.AddComponent<MeshRenderer>();
      mesh.mesh = MeshRenderer::Mesh::Capsule;
      mesh.castShadow = true;
      for (int part = 0; part < 3; ++part) {
        SceneObject& p = world.CreateObject("part", &body.GetTransform());
        p.GetTransform().SetLocalPosition({0.3f * float(part) - 0.3f, 0.8f, 0.3f});
        p.AddComponent<MeshRenderer>().mesh = MeshRenderer::Mesh::Sphere;
      }
      if (i % 10 == 0) body.AddComponent<TrailRenderer>();
      if (i % 5 == 0) {
        SceneObject& label = world.CreateObject("label", &body.GetTransform());
        label.AddComponent<Text>().text = "Lv 3";
      }
    }
    for (int i = 0; i < 30; ++i) {
      SceneObject& e = world.CreateObject("element");
      auto& rect = e.AddComponent<RectTransform>();
      rect.anchoredPosition = {float(i * 10), float(i * 20)};
      e.AddComponent<Image>();
      e.AddComponent<Text>().text = "1234";
    }
    for (int i = 0; i < 20; ++i) rt.Tick(1.0 / 60);
  }
  Runtime rt;
  render::RenderSettings settings;
  render::FontAtlas atlas;
  bool loaded = false;
};

void BM_ReadScene(benchmark::State& state) {
  BusyScene scene(int(state.range(0)));
  if (!scene.loaded) {
    state.SkipWithError("the font did not load");
    return;
  }
  render::SceneReader reader(scene.atlas, scene.settings);
  render::DrawList list;
  for (auto _ : state) {
    reader.Read(scene.rt.GetWorld(), scene.rt.GetScreen(), list);
    benchmark::DoNotOptimize(list.opaque[0].data());
  }
  // Four meshes per figure: the capsule and its three spheres. Trails, labels and screen elements
  // are read as well but not counted as items.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_ReadScene)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The heaviest fight's scene (as `BM_FightFrame` stages and warms it up) read for drawing, each
// read after a frame of the fight, so the reader meets a scene that moved as in play. Only the
// read is timed; no GL is needed.
void BM_ReadFightScene(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  RuntimeOptions options;
  options.prefs = std::make_unique<MemoryPrefsStore>();
  Runtime rt(std::move(options));
  std::string error;
  // The fight is staged only if registration succeeded, and the message comes from whichever call
  // failed.
  if (!content::RegisterGameContent(rt, error) ||
      !content::StageFight(rt, content::kHeaviestFight, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  constexpr int kWarmUpFrames = 300;
  for (int i = 0; i < kWarmUpFrames; ++i) rt.Tick(1.0 / 60);
  render::RenderSettings settings;
  render::FontAtlas atlas;
  if (!atlas.LoadBuiltIn(error)) {
    state.SkipWithError("the font did not load");
    return;
  }
  render::SceneReader reader(atlas, settings);
  render::DrawList list;
  reader.Read(rt.GetWorld(), rt.GetScreen(), list);  // the lists grow to their size
  long allocations = 0;
  int drawCalls = 0;
  for (auto _ : state) {
    // The loop is entered with the timer running, so it is paused for the tick and must be running
    // again when the body ends.
    state.PauseTiming();
    rt.Tick(1.0 / 60);
    // Taken after the tick, so allocations made by the fight itself are not charged to the read.
    const long before = AllocationCount();
    state.ResumeTiming();
    reader.Read(rt.GetWorld(), rt.GetScreen(), list);
    benchmark::DoNotOptimize(list.opaque[0].data());
    allocations += AllocationCount() - before;
    state.PauseTiming();
    drawCalls = std::max(drawCalls, list.DrawCalls());
    state.ResumeTiming();
  }
  // These sizes describe the last read only, unlike the draw calls, which keep their maximum over
  // the run.
  size_t instances = list.transparent.size();
  for (const auto& kind : list.opaque) instances += kind.size();
  state.counters["allocs/read"] = static_cast<double>(allocations) / double(state.iterations());
  state.counters["instances"] = static_cast<double>(instances);
  state.counters["drawCalls"] = static_cast<double>(drawCalls);  // the most of any read
}
// Each iteration also advances the fight by one tick, so the fixed count makes every repetition
// cover the same 600 frames after warm-up. An automatic count would measure a stretch of varying
// length.
BENCHMARK(BM_ReadFightScene)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace
