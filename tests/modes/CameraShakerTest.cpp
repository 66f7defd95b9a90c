#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Runtime.h"
#include "modes/CameraShaker.h"

using namespace engine;

namespace {

constexpr uint64_t kSeed = 20240611;

RuntimeOptions Seeded() {
  RuntimeOptions options;
  options.seed = kSeed;
  return options;
}

// A shaker on a child of a camera rig, resting where the test puts it.
struct CameraShakerTest : testing::Test {
  Runtime rt{Seeded()};
  SceneObject& rig = rt.GetWorld().CreateObject("rig");
  CameraShaker& shaker =
      rt.GetWorld().CreateObject("camera", &rig.GetTransform()).AddComponent<CameraShaker>();

  glm::vec3 Local() const { return shaker.GetTransform().LocalPosition(); }
  void Place(glm::vec3 p) { shaker.GetTransform().SetLocalPosition(p); }
  bool Shaking() { return rt.GetWorld().Routines().IsRunning(shaker.ShakeRoutine()); }

  // Ticks frames of `delta` until the shake ends; returns every local position the shaker took,
  // starting with the one it has now, and the number of frames it took.
  std::vector<glm::vec3> Follow(double delta, int* frames = nullptr) {
    std::vector<glm::vec3> seen = {Local()};
    int n = 0;
    while (Shaking() && n < 1000) {
      rt.Tick(delta);
      ++n;
      if (Local() != seen.back()) seen.push_back(Local());
    }
    if (frames) *frames = n;
    return seen;
  }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6f);
  EXPECT_NEAR(actual.y, expected.y, 1e-6f);
  EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

struct Kind {
  const char* name;
  void (*start)(CameraShaker&);
  float duration, magnitude, frequency;
};

}  // namespace

TEST_F(CameraShakerTest, DisplacementShrinksStepByStepThenReturnsToRest) {
  for (const Kind& kind :
       {Kind{"heavy", [](CameraShaker& s) { s.Shake(); }, 0.25f, 0.45f, 0.05f},
        Kind{"light", [](CameraShaker& s) { s.ShakeLight(); }, 0.15f, 0.3f, 0.03f}}) {
    SCOPED_TRACE(kind.name);
    rt.GetRandom().Reseed(kSeed);
    Random expected(kSeed);
    const glm::vec3 rest{0.f};  // a light shake snaps to the stored rest, zero on a fresh shaker
    Place(rest);
    // One frame per step: each frame lasts exactly the wait between two steps.
    rt.Tick(kind.frequency);
    kind.start(shaker);
    EXPECT_FLOAT_EQ(shaker._duration, kind.duration);
    EXPECT_FLOAT_EQ(shaker._magnitude, kind.magnitude);
    EXPECT_FLOAT_EQ(shaker._frequency, kind.frequency);
    const std::vector<glm::vec3> seen = Follow(kind.frequency);

    // Step n moves x and y by a fresh draw (x's first) times magnitude / n; z stays.
    std::vector<glm::vec3> want;
    const float frame = static_cast<float>(kind.frequency);
    int step = 1;
    for (float elapsed = 0.f; kind.duration > elapsed; elapsed += frame, ++step) {
      const float rx = expected.Range(-1.f, 1.f);
      const float ry = expected.Range(-1.f, 1.f);
      want.push_back({rest.x + rx * kind.magnitude / static_cast<float>(step),
                      rest.y + ry * kind.magnitude / static_cast<float>(step), rest.z});
    }
    want.push_back(rest);
    ASSERT_EQ(seen.size(), want.size());
    EXPECT_GE(seen.size(), 6u);  // at least five steps and the return
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      ExpectNear(seen[i], want[i]);
    }
  }
}

TEST_F(CameraShakerTest, ShakeKeepsZAndCountsFrameTimeNotTheWait) {
  const glm::vec3 rest{1.f, 2.f, 3.f};
  Place(rest);
  rt.Tick(1.0 / 60.0);
  shaker.Shake();
  int frames = 0;
  const std::vector<glm::vec3> seen = Follow(1.0 / 60.0, &frames);
  // 0.25 s of frame time at 60 frames per second is 15 steps, each waiting 0.05 s (3 frames).
  EXPECT_EQ(seen.size(), 16u);
  EXPECT_EQ(frames, 45);
  for (size_t i = 0; i + 1 < seen.size(); ++i) {
    EXPECT_EQ(seen[i].z, rest.z);
    EXPECT_LE(std::abs(seen[i].x - rest.x), 0.45f / static_cast<float>(i + 1) + 1e-6f);
    EXPECT_LE(std::abs(seen[i].y - rest.y), 0.45f / static_cast<float>(i + 1) + 1e-6f);
  }
  EXPECT_EQ(seen.back(), rest);
}

TEST_F(CameraShakerTest, HeavyShakeInterruptingAnotherStartsFromRestAndEndsThere) {
  const glm::vec3 rest{1.f, 2.f, 3.f};
  Place(rest);
  rt.Tick(1.0 / 60.0);
  shaker.Shake();
  for (int i = 0; i < 4; ++i) rt.Tick(1.0 / 60.0);
  ASSERT_NE(Local(), rest);
  shaker.Shake();
  EXPECT_EQ(rt.GetWorld().Routines().Count(), 1);
  const std::vector<glm::vec3> seen = Follow(1.0 / 60.0);
  EXPECT_LE(std::abs(seen.front().x - rest.x), 0.45f);
  EXPECT_EQ(seen.size(), 16u);  // a whole new shake, not the rest of the old one
  EXPECT_EQ(Local(), rest);
}

TEST_F(CameraShakerTest, LightShakeRestoresTheStoredRestFirst) {
  const glm::vec3 rest{1.f, 2.f, 3.f};
  Place(rest);
  rt.Tick(1.0 / 60.0);
  shaker.Shake();
  Follow(1.0 / 60.0);
  ASSERT_EQ(Local(), rest);

  Place({5.f, 5.f, 5.f});  // moved by something else after the shake
  shaker.ShakeLight();
  EXPECT_EQ(Local().z, rest.z);
  EXPECT_LE(std::abs(Local().x - rest.x), 0.3f);
  Follow(1.0 / 60.0);
  EXPECT_EQ(Local(), rest);
}

TEST_F(CameraShakerTest, OnAFreshShakerOnlyTheLightShakeSnapsToZero) {
  Place({4.f, 0.f, 0.f});
  rt.Tick(1.0 / 60.0);
  shaker.Shake();
  Follow(1.0 / 60.0);
  EXPECT_EQ(Local(), glm::vec3(4.f, 0.f, 0.f));

  CameraShaker& fresh =
      rt.GetWorld().CreateObject("other", &rig.GetTransform()).AddComponent<CameraShaker>();
  fresh.GetTransform().SetLocalPosition({4.f, 0.f, 0.f});
  fresh.ShakeLight();
  for (int i = 0; i < 60; ++i) rt.Tick(1.0 / 60.0);
  EXPECT_EQ(fresh.GetTransform().LocalPosition(), glm::vec3(0.f));
}
