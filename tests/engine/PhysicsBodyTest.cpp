#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include <glm/geometric.hpp>

#include "tests/engine/PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsBodyTest = PhysicsFixture;

enum class Floor { Plane, Slab, ThinSlab };

struct ThrowCase {
  const char* name;
  double frame;  // seconds of real time per frame
  bool box;      // a small box instead of a ball
  float half;    // its radius or half size
  Floor floor;
};

// Names the case in test output.
void PrintTo(const ThrowCase& c, std::ostream* os) {
  *os << c.name;
}

class ThrownPickupTest : public PhysicsFixture, public ::testing::WithParamInterface<ThrowCase> {};

// A pickup thrown up and sideways, as a killed enemy scatters its loot: it must land, bounce a
// little, settle and sleep on the floor, and at no frame be found below it, however long the
// frames are.
TEST_P(ThrownPickupTest, LandsBouncesALittleAndRestsOnTheFloor) {
  const ThrowCase& tc = GetParam();
  if (tc.floor == Floor::Plane) P().SetFloorHeight(0.f, kGround);
  if (tc.floor == Floor::Slab) GroundBox(0.f);
  if (tc.floor == Floor::ThinSlab) GroundBox(0.f, {40.f, 0.05f, 40.f});
  const float half = tc.half;
  const std::string landedOn =
      tc.floor == Floor::Plane ? "pickup:contact:floor" : "pickup:contact:ground";
  SceneObject& pickup = tc.box ? Box("pickup", {0.f, 1.f, 0.f}, glm::vec3(2.f * half), kItems)
                               : Sphere("pickup", {0.f, 1.f, 0.f}, half, kItems);
  Log(pickup, "pickup");
  RigidBody& body = Body(pickup);
  body.SetVelocity({5.f, 7.f, 2.f});

  const float g = std::abs(P().Gravity().y);
  float lowest = INFINITY;
  float firstImpactSpeed = 0.f, bounceApex = 0.f, previousVy = 7.f;
  bool landed = false;
  const int frames = static_cast<int>(std::lround(5.0 / tc.frame));
  for (int i = 0; i < frames; ++i) {
    rt.Tick(tc.frame);
    const float bottom = pickup.GetTransform().Position().y - half;
    lowest = std::min(lowest, bottom);
    const float vy = body.Velocity().y;
    if (!landed && Count(landedOn) > 0) {
      landed = true;
      firstImpactSpeed = -previousVy;
    }
    if (landed) bounceApex = std::max(bounceApex, bottom);
    previousVy = vy;
  }

  ASSERT_TRUE(landed);
  // The sweep stops the body a hair inside the surface at worst; it never passes through.
  EXPECT_GT(lowest, -0.03f);
  // A thrown pickup lands hard; it keeps a little of that, far less than its fall.
  EXPECT_GT(firstImpactSpeed, 6.f);
  EXPECT_LT(bounceApex, 0.5f);
  EXPECT_LT(bounceApex, 0.3f * 0.3f * firstImpactSpeed * firstImpactSpeed / (2.f * g) + 0.1f);
  // Slow impacts do not bounce: one or two bounces, then it stays down.
  EXPECT_LE(Count(landedOn), 3);
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_NEAR(pickup.GetTransform().Position().y, half, 0.002f);
  EXPECT_GT(pickup.GetTransform().Position().x, 2.f);  // it flew before it landed
  EXPECT_EQ(body.Velocity(), glm::vec3(0.f));
}

INSTANTIATE_TEST_SUITE_P(
    FrameTimes, ThrownPickupTest,
    ::testing::Values(ThrowCase{"Ball60HzPlane", 1.0 / 60.0, false, 0.15f, Floor::Plane},
                      ThrowCase{"Ball30HzSlab", 1.0 / 30.0, false, 0.15f, Floor::Slab},
                      ThrowCase{"Ball10HzSlab", 1.0 / 10.0, false, 0.15f, Floor::Slab},
                      ThrowCase{"Box60HzSlab", 1.0 / 60.0, true, 0.15f, Floor::Slab},
                      ThrowCase{"Box10HzPlane", 1.0 / 10.0, true, 0.15f, Floor::Plane},
                      // Coins thinner than a step's fall: only the sweep keeps them up.
                      ThrowCase{"Coin60HzThinSlab", 1.0 / 60.0, false, 0.04f, Floor::ThinSlab},
                      ThrowCase{"Coin10HzThinSlab", 1.0 / 10.0, false, 0.04f, Floor::ThinSlab},
                      ThrowCase{"FlatBox10HzThinSlab", 1.0 / 10.0, true, 0.04f, Floor::ThinSlab},
                      ThrowCase{"CoinHitchesThinSlab", 0.25, false, 0.04f, Floor::ThinSlab}),
    [](const auto& p) { return std::string(p.param.name); });

// Game time is cut into whole fixed steps; a long hitch runs at most `MaxSubSteps` of them and
// drops the rest instead of carrying it into the next frames.
TEST_F(PhysicsBodyTest, FramesRunWholeFixedSteps) {
  struct Case {
    double frame;
    int frames;
    int64_t steps;
  };
  const Case cases[] = {{1.0 / 60.0, 120, 120},
                        {1.0 / 30.0, 60, 120},
                        {0.1, 20, 120},
                        {1.0 / 120.0, 120, 60},
                        {0.25, 4, 32}};
  int64_t before = 0;
  for (const Case& c : cases) {
    for (int i = 0; i < c.frames; ++i) rt.Tick(c.frame);
    EXPECT_EQ(P().StepCount() - before, c.steps) << c.frame;
    before = P().StepCount();
  }
  rt.Tick(1.0 / 60.0);  // nothing of the hitch was kept
  EXPECT_EQ(P().StepCount() - before, 1);
}

TEST_F(PhysicsBodyTest, MassImpulseDragGravityAndKinematicControls) {
  P().SetGravity({0.f, 0.f, 0.f});
  RigidBody& heavy = Body(Sphere("heavy", {0.f, 0.f, 0.f}, 0.5f));
  heavy.SetMass(4.f);
  heavy.SetMass(-1.f);  // refused, keeps 4
  heavy.AddImpulse({8.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(heavy.Mass(), 4.f);
  EXPECT_FLOAT_EQ(heavy.Velocity().x, 2.f);

  // A force acts for one step only: F × dt / m.
  RigidBody& pushed = Body(Sphere("pushed", {0.f, 0.f, 10.f}, 0.5f));
  pushed.AddForce({60.f, 0.f, 0.f});
  P().Step(1.f / 60.f);
  P().Step(1.f / 60.f);
  EXPECT_NEAR(pushed.Velocity().x, 1.f, 1e-5f);

  // Drag shrinks the speed by 1 / (1 + drag × dt) per step.
  RigidBody& dragged = Body(Sphere("dragged", {0.f, 0.f, 20.f}, 0.5f));
  dragged.SetDrag(2.f);
  dragged.SetVelocity({3.f, 0.f, 0.f});
  for (int i = 0; i < 60; ++i) P().Step(1.f / 60.f);
  EXPECT_NEAR(dragged.Velocity().x, 3.f * std::pow(1.f / (1.f + 2.f / 60.f), 60.f), 1e-4f);

  // Gravity switched off per body; a kinematic body ignores gravity and velocity.
  P().SetGravity({0.f, -9.81f, 0.f});
  SceneObject& floating = Sphere("floating", {0.f, 5.f, 30.f}, 0.5f);
  RigidBody& floatingBody = Body(floating);
  floatingBody.SetUseGravity(false);
  SceneObject& hero = Capsule("hero", {0.f, 5.f, 40.f}, 0.4f, 2.f, kUnits);
  RigidBody& heroBody = Body(hero);
  heroBody.SetKinematic(true);
  heroBody.SetVelocity({1.f, 0.f, 0.f});
  SceneObject& falling = Sphere("falling", {0.f, 5.f, 50.f}, 0.5f);
  Body(falling);
  Frames(30);
  EXPECT_FLOAT_EQ(floating.GetTransform().Position().y, 5.f);
  EXPECT_EQ(hero.GetTransform().Position(), glm::vec3(0.f, 5.f, 40.f));
  EXPECT_EQ(heroBody.Velocity(), glm::vec3(0.f));
  EXPECT_LT(falling.GetTransform().Position().y, 4.f);

  // A pooled body switched off and on comes back at rest.
  falling.SetActive(false);
  falling.SetActive(true);
  EXPECT_EQ(falling.GetComponent<RigidBody>()->Velocity(), glm::vec3(0.f));
}

// The hero is a kinematic body moved by code; walking into a sleeping pickup wakes it and
// pushes it aside instead of passing through it.
TEST_F(PhysicsBodyTest, KinematicBodyMovedByCodePushesASleepingBody) {
  P().SetFloorHeight(0.f, kGround);
  SceneObject& pickup = Sphere("pickup", {0.f, 0.15f, 0.f}, 0.15f, kItems);
  RigidBody& body = Body(pickup);
  Frames(60);
  ASSERT_TRUE(body.IsSleeping());

  SceneObject& hero = Capsule("hero", {-2.f, 1.f, 0.05f}, 0.4f, 2.f, kUnits);
  Body(hero).SetKinematic(true);
  for (int i = 0; i < 60; ++i) {
    hero.GetTransform().SetPosition(hero.GetTransform().Position() + glm::vec3(3.f / 60.f, 0, 0));
    Frames(1);
  }
  // Pushed out of the hero (the lower end of its capsule's core is nearest) and still on the
  // floor.
  const glm::vec3 heroFoot = hero.GetTransform().Position() - glm::vec3(0.f, 0.6f, 0.f);
  const glm::vec3 p = pickup.GetTransform().Position();
  EXPECT_GT(glm::length(p - heroFoot), 0.4f + 0.15f - 0.01f);
  EXPECT_GT(p.x, 0.5f);
  EXPECT_NEAR(p.y, 0.15f, 0.01f);
}

// A column of boxes dropped on the floor, as a dropped pile of pickups stands: every box comes
// to rest and falls asleep, those above pressing on those below included, and stays where it
// lies. Taking the bottom box away brings the column down onto the floor; moving the box a
// sleeping one lies on away by code lets it fall too.
TEST_F(PhysicsBodyTest, AColumnOfBoxesSleepsAndFallsWhenItsSupportGoes) {
  P().SetFloorHeight(0.f, kGround);
  constexpr int kBoxes = 5;
  constexpr float kSize = 0.2f;
  std::vector<SceneObject*> boxes;
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < kBoxes; ++i) {
    // A little apart, so that each lands on the one below.
    boxes.push_back(
        &Box("box", {0.f, kSize * (0.5f + 1.2f * float(i)), 0.f}, glm::vec3(kSize), kItems));
    bodies.push_back(&Body(*boxes.back()));
  }
  Frames(180);
  for (int i = 0; i < kBoxes; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(bodies[size_t(i)]->IsSleeping());
    EXPECT_EQ(bodies[size_t(i)]->Velocity(), glm::vec3(0.f));
    // Resting contacts keep a hair of overlap, so the column stands a little lower.
    EXPECT_NEAR(boxes[size_t(i)]->GetTransform().Position().y, kSize * (0.5f + float(i)), 0.05f);
  }
  std::vector<float> heights;
  for (SceneObject* b : boxes) heights.push_back(b->GetTransform().Position().y);
  Frames(60);
  for (int i = 0; i < kBoxes; ++i)
    EXPECT_EQ(boxes[size_t(i)]->GetTransform().Position().y, heights[size_t(i)]) << i;

  W().Destroy(*boxes[0]);
  Frames(120);
  for (int i = 1; i < kBoxes; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(boxes[size_t(i)]->GetTransform().Position().y, kSize * (float(i) - 0.5f), 0.05f);
  }

  // The box under the top one is carried off sideways: the top one comes down onto the rest.
  ASSERT_TRUE(bodies[kBoxes - 1]->IsSleeping());
  Frames(60);
  SceneObject& support = *boxes[kBoxes - 2];
  bodies[kBoxes - 2]->SetKinematic(true);
  support.GetTransform().SetPosition(support.GetTransform().Position() + glm::vec3(3.f, 0, 0));
  Frames(120);
  EXPECT_NEAR(boxes[kBoxes - 1]->GetTransform().Position().y, kSize * (float(kBoxes - 2) - 0.5f),
              0.05f);
}

// Colliders of an object and of those below it never meet, as the hierarchy stands at each
// step: a box made below the support falls through it onto the floor, and taken out from below
// and dropped again, it lands on the support.
TEST_F(PhysicsBodyTest, ABoxBelowItsSupportInTheHierarchyPassesThroughUntilTakenOut) {
  P().SetFloorHeight(0.f, kGround);
  constexpr float kSize = 0.2f;
  SceneObject& support = Box("support", {0.f, 0.5f, 0.f}, {2.f, 1.f, 2.f}, kGround);
  SceneObject& box = Box("box", {0.f, 1.5f, 0.f}, glm::vec3(kSize), kItems);
  box.GetTransform().SetParent(&support.GetTransform(), true);
  RigidBody& body = Body(box);
  Frames(120);
  EXPECT_NEAR(box.GetTransform().Position().y, kSize * 0.5f, 0.01f);  // on the floor

  box.GetTransform().SetParent(nullptr, true);
  box.GetTransform().SetPosition({0.f, 1.5f, 0.f});
  body.WakeUp();
  Frames(120);
  EXPECT_NEAR(box.GetTransform().Position().y, 1.f + kSize * 0.5f, 0.01f);  // on the support
  EXPECT_TRUE(body.IsSleeping());
}

}  // namespace
}  // namespace physics_test
