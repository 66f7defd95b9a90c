/*
 * Steps a trail component through whole frames and checks which world positions it keeps, in what
 * order and for how long. The fixture owns the runtime and makes the trail; the tests then
 * alternate moves with ticks, since a sample is taken while a frame runs, not when the object is
 * moved. Index 0 is the oldest sample and the last index the newest.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.1;

class TrailRendererTest : public ::testing::Test {
 protected:
  TrailRenderer& MakeTrail(int capacity) {
    // The batch stays open until the return, so both settings are in place before it closes.
    CreationBatch batch(rt.GetWorld());
    TrailRenderer& t = rt.GetWorld().CreateObject("shot").AddComponent<TrailRenderer>(capacity);
    t.time = 1.f;
    t.minVertexDistance = 0.1f;
    return t;
  }

  // Moves the object to `p`, then runs one frame.
  void StepTo(TrailRenderer& t, glm::vec3 p) {
    t.GetTransform().SetPosition(p);
    rt.Tick(kFrame);
  }

  Runtime rt;
};

TEST_F(TrailRendererTest, SamplesTheWorldPositionEachFrameOldestFirst) {
  TrailRenderer& t = MakeTrail(8);
  for (int i = 0; i < 3; ++i) StepTo(t, {static_cast<float>(i), 0, 0});
  ASSERT_EQ(t.PointCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.PointAt(i).position, glm::vec3(i, 0, 0));
  // The first of the three samples is two frames old, 2 x 0.1 s; the newest was taken in this very
  // frame.
  EXPECT_NEAR(t.Age(0), 0.2f, 1e-5f);
  EXPECT_NEAR(t.Age(2), 0.f, 1e-5f);
  EXPECT_EQ(t.HeadPosition(), glm::vec3(2, 0, 0));
}

TEST_F(TrailRendererTest, WaitsUntilTheObjectHasMovedFarEnough) {
  TrailRenderer& t = MakeTrail(8);
  StepTo(t, {0, 0, 0});
  StepTo(t, {0.05f, 0, 0});
  EXPECT_EQ(t.PointCount(), 1);
  // Distance counts from the last kept sample at 0, so 0.05 falls short of the 0.1 step and 0.15
  // clears it.
  StepTo(t, {0.15f, 0, 0});
  EXPECT_EQ(t.PointCount(), 2);
}

TEST_F(TrailRendererTest, AStillTrailSamplesAgainWhenWhatCarriesItOrItsStepMoves) {
  // A trail found too close to its newest sample is not asked again while nothing moved: a
  // move of its parent, of itself or a shorter step must still be seen.
  TrailRenderer& t = MakeTrail(8);
  Transform& carrier = rt.GetWorld().CreateObject("carrier").GetTransform();
  t.GetTransform().SetParent(&carrier, false);
  t.GetTransform().SetLocalPosition({0.05f, 0.f, 0.f});
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  ASSERT_EQ(t.PointCount(), 1);
  carrier.SetLocalPosition({1.f, 0.f, 0.f});
  rt.Tick(kFrame);
  ASSERT_EQ(t.PointCount(), 2);
  EXPECT_LT(glm::distance(t.PointAt(1).position, glm::vec3(1.05f, 0.f, 0.f)), 1e-6f);
  t.GetTransform().SetLocalPosition({0.1f, 0.f, 0.f});  // 0.05 on: too close
  rt.Tick(kFrame);
  EXPECT_EQ(t.PointCount(), 2);
  // The object rests at 1.1, 0.05 past the newest sample: under the old step of 0.1 but over the
  // new one.
  t.minVertexDistance = 0.01f;
  rt.Tick(kFrame);
  ASSERT_EQ(t.PointCount(), 3);
  EXPECT_LT(glm::distance(t.PointAt(2).position, glm::vec3(1.1f, 0.f, 0.f)), 1e-6f);
}

TEST_F(TrailRendererTest, OldSamplesDropOffEmittingOrNot) {
  TrailRenderer& t = MakeTrail(32);
  t.time = 0.95f;  // between frame times, so no sample sits exactly on the limit
  for (int i = 0; i < 15; ++i) StepTo(t, {static_cast<float>(i), 0, 0});
  // Sample i is now (14 - i) x 0.1 s old, so samples 5 to 14 are within the limit. Five frames
  // later only 10 to 14 are.
  EXPECT_EQ(t.PointCount(), 10) << "0.95 s of samples at ten frames a second";
  EXPECT_EQ(t.PointAt(0).position.x, 5.f);
  t.emitting = false;
  for (int i = 0; i < 5; ++i) StepTo(t, {100, 0, 0});
  EXPECT_EQ(t.PointCount(), 5);
  EXPECT_EQ(t.PointAt(t.PointCount() - 1).position.x, 14.f) << "no new samples";
  for (int i = 0; i < 10; ++i) StepTo(t, {100, 0, 0});
  EXPECT_EQ(t.PointCount(), 0);
}

TEST_F(TrailRendererTest, AFullRingGivesUpItsOldestSample) {
  TrailRenderer& t = MakeTrail(4);
  for (int i = 0; i < 6; ++i) StepTo(t, {0, 0, static_cast<float>(i)});
  ASSERT_EQ(t.PointCount(), 4);
  EXPECT_EQ(t.Capacity(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.PointAt(i).position.z, static_cast<float>(i + 2));
}

TEST_F(TrailRendererTest, ClearAndReEnablingStartAnEmptyTrail) {
  TrailRenderer& t = MakeTrail(8);
  StepTo(t, {0, 0, 0});
  StepTo(t, {1, 0, 0});
  t.Clear();
  EXPECT_EQ(t.PointCount(), 0);
  StepTo(t, {2, 0, 0});
  ASSERT_EQ(t.PointCount(), 1);
  EXPECT_EQ(t.PointAt(0).position.x, 2.f);

  // Handed out again from a pool somewhere else: no streak from the old place.
  t.Object().SetActive(false);
  t.GetTransform().SetPosition({50, 0, 0});
  t.Object().SetActive(true);
  // Checked before any tick: enabling alone must leave the trail empty, and the next frame then
  // samples the new place.
  EXPECT_EQ(t.PointCount(), 0);
  rt.Tick(kFrame);
  ASSERT_EQ(t.PointCount(), 1);
  EXPECT_EQ(t.PointAt(0).position.x, 50.f);
}

}  // namespace
