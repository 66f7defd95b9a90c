/*
 * Checks the cannon's aiming chain from the marker to the drawn line. VelocityCalculator turns
 * launch point and marker into an angle and a launch velocity, TrajectoryPrediction samples that
 * flight into a LineRenderer until something on its layers or the height limit ends it, and
 * TrajectoryDisplay scrolls the dashes. The tests compare velocity and points with FlightAt, an
 * independent formula for a point mass. Build wires the objects together, and the path needs ticks
 * afterwards before its line can be read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "modes/TrajectoryDisplay.h"
#include "modes/TrajectoryPrediction.h"
#include "modes/VelocityCalculator.h"

namespace {

constexpr int kGround = 6;
constexpr float kG = 9.81f;

// A launch point with the calculator, its direction child, the path and its line, and a
// target marker, as the cannon's aiming container holds them.
class TrajectoryTest : public ::testing::Test {
 protected:
  void Build(glm::vec3 launch, glm::vec3 target) {
    engine::World& world = rt.GetWorld();
    engine::CreationBatch batch(world);
    engine::SceneObject& logic = world.CreateObject("Logic");
    logic.GetTransform().SetPosition(launch);
    // A child without an offset, so it sits at the launch point.
    engine::SceneObject& spawn = world.CreateObject("Spawn", &logic.GetTransform());
    marker = &world.CreateObject("Marker");
    marker->GetTransform().SetPosition(target);
    calc = &logic.AddComponent<VelocityCalculator>();
    calc->SpawnTransform = &spawn;
    calc->TargetTransform = marker;
    path = &logic.AddComponent<TrajectoryPrediction>();
    path->_velocityCalculator = calc;
    line = &world.CreateObject("Line", &logic.GetTransform()).AddComponent<engine::LineRenderer>();
    path->line = line;
    path->resolution = 30;
    path->linecastResolution = 10;
    // The path is ended only by colliders on these layers; floor and walls in the tests have to
    // use kGround to count.
    path->canHit = engine::Layers::Bit(kGround);
  }

  // Where a point mass launched from `from` with `v` is when it has covered the horizontal
  // distance to `to`.
  static glm::vec3 FlightAt(glm::vec3 from, glm::vec3 v, glm::vec3 to) {
    // Flight time is horizontal distance over horizontal speed, so `v` needs a horizontal part; a
    // straight drop would divide by zero.
    const float flat = glm::length(glm::vec2(v.x, v.z));
    const float t = glm::length(glm::vec2(to.x - from.x, to.z - from.z)) / flat;
    return {from.x + v.x * t, from.y + v.y * t - 0.5f * kG * t * t, from.z + v.z * t};
  }

  engine::Runtime rt;
  VelocityCalculator* calc = nullptr;
  TrajectoryPrediction* path = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::SceneObject* marker = nullptr;
};

TEST_F(TrajectoryTest, TheLaunchVelocityLandsOnTheMarkerAtAnAngleGrowingWithTheDistance) {
  struct Case {
    const char* what;
    glm::vec3 launch, target;
    float angle;
  };
  // The expected angle is 40 degrees plus 0.1 for each unit of horizontal distance, whatever the
  // height: 10 gives 41, 20 gives 42. From (2, 2) to (-4, -6) the sides are 6 and 8, so the
  // distance is 10 and the angle 41 again.
  const Case cases[] = {
      {"10 ahead, below", {0, 1.5f, 0}, {0, 0, 10}, 41.f},
      {"20 ahead, below", {0, 1.5f, 0}, {0, 0, 20}, 42.f},
      {"across the field", {7, 2.4f, -7}, {-6.5f, 0, 19}, 40.f + 0.1f * std::hypot(13.5f, 26.f)},
      {"behind and to the side", {2, 1, 2}, {-4, 0, -6}, 41.f},
      {"above the launch, under the line", {0, 0, 0}, {0, 3, 10}, 41.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's rig. The marker is no child of the launch object and has to be
    // destroyed on its own.
    if (calc) {
      rt.GetWorld().Destroy(calc->Object());
      rt.GetWorld().Destroy(*marker);
    }
    Build(c.launch, c.target);
    calc->StoreNewVelocity();
    EXPECT_NEAR(calc->AngleInDegrees, c.angle, 1e-3f);
    const glm::vec3 v = calc->TargetVelocity;
    const float flat = glm::length(glm::vec2(v.x, v.z));
    EXPECT_NEAR(std::atan2(v.y, flat) * 180.f / 3.1415927f, c.angle, 1e-2f) << "launched upwards";
    const glm::vec3 landed = FlightAt(c.launch, v, c.target);
    EXPECT_NEAR(landed.x, c.target.x, 1e-3f);
    EXPECT_NEAR(landed.y, c.target.y, 1e-2f);
    EXPECT_NEAR(landed.z, c.target.z, 1e-3f);
  }
}

TEST_F(TrajectoryTest, AMarkerStraightBelowDropsTheBallAndOneOnTheLaunchLineHasNoSpeed) {
  // With no horizontal distance the angle stays at its base of 40 degrees and the speed is 0, so
  // the ball simply falls.
  Build({0, 1.5f, 0}, {0, 0, 0});
  calc->StoreNewVelocity();
  EXPECT_FLOAT_EQ(calc->AngleInDegrees, 40.f);
  EXPECT_FLOAT_EQ(glm::length(calc->TargetVelocity), 0.f);

  // 10 ahead at the height of a 41 degree line: the denominator vanishes.
  marker->GetTransform().SetPosition({0, 1.5f + 10.f * std::tan(41.f * 3.1415927f / 180.f), 10});
  calc->StoreNewVelocity();
  const float speed = glm::length(calc->TargetVelocity);
  // Gravity can't bend the path down to a point on the launch line, so no finite speed reaches it.
  // Rounding decides whether the divisor is exactly 0 or merely tiny, hence both outcomes are
  // accepted.
  EXPECT_TRUE(!std::isfinite(speed) || speed > 1e3f) << speed;
}

TEST_F(TrajectoryTest, TheDrawnPathEndsOnTheFloorWhereTheMarkerLies) {
  rt.GetPhysics().SetFloorHeight(0.f, kGround);
  Build({1, 1.5f, -2}, {-3, 0, 9});
  rt.Tick(1.0 / 60);  // starts the path and announces the first velocity
  rt.Tick(1.0 / 60);
  // A resolution of 30 means 30 steps and therefore 31 points, with the end at index 30.
  ASSERT_EQ(line->PositionCount(), 31);
  EXPECT_EQ(line->GetPosition(0), glm::vec3(1, 1.5f, -2)) << "from the launch point";
  const glm::vec3 end = line->GetPosition(30);
  EXPECT_NEAR(end.x, -3.f, 0.05f);
  EXPECT_NEAR(end.y, 0.f, 0.05f);
  EXPECT_NEAR(end.z, 9.f, 0.05f);
  // Each point lies on the flight of the computed velocity.
  for (int i = 1; i < 30; ++i) {
    const glm::vec3 p = line->GetPosition(i);
    // The point serves as its own target, so FlightAt gives the height the flight has at that
    // point's distance, and the heights are compared.
    EXPECT_NEAR(FlightAt({1, 1.5f, -2}, path->Velocity(), p).y, p.y, 1e-3f) << i;
  }
}

TEST_F(TrajectoryTest, AnObstacleEndsThePathAndWithoutOneItEndsAtTheHeightLimit) {
  Build({0, 1.5f, 0}, {0, 0, 12});
  // A wall across the path halfway, on a layer the path looks for.
  engine::SceneObject& wall = rt.GetWorld().CreateObject("Wall");
  wall.SetLayer(kGround);
  wall.GetTransform().SetPosition({0, 2, 6});
  // The wall reaches from y 0 to 4, and the ball is about 3.8 high when it gets there. A lower
  // wall or a farther marker could let it pass over. The near face is at 6 - 0.25 = 5.75.
  wall.AddComponent<engine::BoxCollider>().size = {4, 4, 0.5f};
  rt.Tick(1.0 / 60);
  rt.Tick(1.0 / 60);
  EXPECT_NEAR(line->GetPosition(30).z, 5.75f, 0.02f) << "the near face of the wall";

  // Nothing on the layers looked for: down to the limit, below the floor height.
  path->canHit = 0;
  path->yLimit = -2.f;
  rt.Tick(1.0 / 60);
  EXPECT_NEAR(line->GetPosition(30).y, -2.f, 1e-3f);
  // The marker lies at height 0, so a path that runs on down to -2 ends beyond it.
  EXPECT_GT(line->GetPosition(30).z, 12.f);
}

TEST_F(TrajectoryTest, AVelocityWithoutASideComponentIsDrawnWithAnAlmostZeroOne) {
  Build({0, 1.5f, 0}, {0, 0, 10});
  path->canHit = 0;
  rt.Tick(1.0 / 60);
  path->SetVelocity({0.f, 8.f, 9.f});
  path->RenderArc();
  // A side speed of 0 is replaced by 0.0001. Over the flight of about 1.8 s this moves the ball by
  // less than 0.0002, within the 1e-3 allowed below.
  EXPECT_FLOAT_EQ(path->Velocity().x, 0.0001f) << "written into the velocity itself";
  for (int i = 0; i <= 30; ++i) {
    const glm::vec3 p = line->GetPosition(i);
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
    EXPECT_NEAR(p.x, 0.f, 1e-3f);
  }
  EXPECT_NEAR(line->GetPosition(30).y, 0.f, 1e-3f);
  EXPECT_GT(line->GetPosition(30).z, 10.f);

  EXPECT_TRUE(TrajectoryPrediction::IsValueAlmostZero(-0.00009f));
  // The bound itself is not almost zero, so the replacement value 0.0001 is not taken for zero in
  // turn.
  EXPECT_FALSE(TrajectoryPrediction::IsValueAlmostZero(-0.0001f));
  EXPECT_FALSE(TrajectoryPrediction::IsValueAlmostZero(0.0001f));
}

TEST_F(TrajectoryTest, TheArcIsRedrawnEachFrameIntoTheSameBuffer) {
  rt.GetPhysics().SetFloorHeight(0.f, kGround);
  Build({0, 1.5f, 0}, {0, 0, 10});
  rt.Tick(1.0 / 60);
  // Taken after a first frame has filled both buffers. Equal addresses later show that redrawing
  // neither reallocates nor swaps them.
  const glm::vec3* points = path->Points().data();
  const glm::vec3* drawn = line->Positions();
  for (int i = 0; i < 5; ++i) {
    marker->GetTransform().SetPosition({static_cast<float>(i), 0, 10.f + i});
    rt.Tick(1.0 / 60);
  }
  EXPECT_EQ(path->Points().data(), points);
  EXPECT_EQ(line->Positions(), drawn);
  EXPECT_NEAR(line->GetPosition(30).x, 4.f, 0.05f) << "follows the marker";
}

TEST(TrajectoryDisplayTest, TheDashesScrollAndJumpBackPastMinus200) {
  engine::Runtime rt;
  engine::SceneObject& o = rt.GetWorld().CreateObject("Line");
  auto& line = o.AddComponent<engine::LineRenderer>();
  auto& display = o.AddComponent<TrajectoryDisplay>();
  display._lineMaterial = &line;
  rt.Tick(1.0);
  EXPECT_FLOAT_EQ(display.TextureOffset().x, -1.1f);
  EXPECT_FLOAT_EQ(line.material.textureOffset.x, -1.1f);
  float lowest = 0.f;
  bool jumped = false;
  float last = display.TextureOffset().x;
  for (int i = 0; i < 200; ++i) {
    rt.Tick(1.0);
    const float now = display.TextureOffset().x;
    lowest = std::min(lowest, now);
    // The offset falls by 1.1 each second, so a rise can only be the jump. 182 steps reach -200.2,
    // the first value past -200, and the next frame starts over from 0 and shows -1.1.
    if (now > last) {
      jumped = true;
      EXPECT_LT(last, -200.f);
      EXPECT_FLOAT_EQ(now, -1.1f) << "from 0 on";
    }
    last = now;
  }
  EXPECT_TRUE(jumped);
  // The jump comes one frame after the bound is passed, so the lowest offset may lie below -200,
  // but by less than about one step.
  EXPECT_GT(lowest, -201.2f);
  display.SetTextureScale(10.f);
  EXPECT_EQ(line.textureScale, glm::vec2(19.5f, 1.f));
}

}  // namespace
