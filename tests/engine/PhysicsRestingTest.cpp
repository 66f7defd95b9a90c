#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/PhysicsFixture.h"

namespace physics_test {
namespace {

// A sleeping body meets the neighbours it found last step again as long as nothing round it
// changed; each case changes one thing about what it lies on (or puts something into it) that
// does not move the body, and the body must notice at the next step.
struct RestCase {
  const char* name;
  void (*change)(World& world, Physics& physics, SceneObject& box, SceneObject& support);
  bool falls;  // it loses its support and comes down
};

void PrintTo(const RestCase& c, std::ostream* os) {
  *os << c.name;
}

class SleepingBodyTest : public PhysicsFixture, public ::testing::WithParamInterface<RestCase> {};

// The fixture's layers, for the changes below.
constexpr int kGroundLayer = 8;
constexpr int kItemsLayer = 9;
constexpr int kUnitsLayer = 10;
constexpr float kSize = 0.2f;
constexpr float kLiftedBy = 2.f;  // the support's top, well above the floor

TEST_P(SleepingBodyTest, NoticesAChangeRoundItThatDoesNotMoveIt) {
  static_assert(kGroundLayer == kGround && kItemsLayer == kItems && kUnitsLayer == kUnits);
  const RestCase& tc = GetParam();
  P().SetFloorHeight(0.f, kGround);
  P().IgnoreLayerCollision(kItems, kUnits);
  SceneObject& support = Box("support", {0.f, kLiftedBy - 0.5f, 0.f}, {2.f, 1.f, 2.f}, kGround);
  SceneObject& box = Box("box", {0.f, kLiftedBy + kSize * 0.5f, 0.f}, glm::vec3(kSize), kItems);
  RigidBody& body = Body(box);
  Frames(90);
  ASSERT_TRUE(body.IsSleeping());
  const float restingHeight = box.GetTransform().Position().y;
  Frames(30);  // asleep, meeting the same support step after step
  ASSERT_TRUE(body.IsSleeping());

  tc.change(W(), P(), box, support);
  Frames(1);
  EXPECT_FALSE(body.IsSleeping());
  Frames(90);
  if (tc.falls) {
    EXPECT_NEAR(box.GetTransform().Position().y, kSize * 0.5f, 0.02f);
  } else {
    EXPECT_GT(box.GetTransform().Position().y, restingHeight - 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SleepingBodyTest,
    ::testing::Values(
        RestCase{"SupportSwitchedOff",
                 [](World&, Physics&, SceneObject&, SceneObject& s) {
                   s.GetComponent<BoxCollider>()->SetEnabled(false);
                 },
                 true},
        RestCase{"SupportDestroyed",
                 [](World& w, Physics&, SceneObject&, SceneObject& s) { w.Destroy(s); }, true},
        RestCase{"SupportMadeATrigger",
                 [](World&, Physics&, SceneObject&, SceneObject& s) {
                   s.GetComponent<BoxCollider>()->isTrigger = true;
                 },
                 true},
        // The collider's own values change, not its object's placement.
        RestCase{"SupportsShapeMovedAwayOnItsObject",
                 [](World&, Physics&, SceneObject&, SceneObject& s) {
                   s.GetComponent<BoxCollider>()->center = {3.f, 0.f, 0.f};
                 },
                 true},
        RestCase{"SupportMovedToALayerTheBoxIgnores",
                 [](World&, Physics&, SceneObject&, SceneObject& s) { s.SetLayer(kUnitsLayer); },
                 true},
        RestCase{"LayersMadeToIgnoreEachOther",
                 [](World&, Physics& p, SceneObject&, SceneObject&) {
                   p.IgnoreLayerCollision(kItemsLayer, kGroundLayer);
                 },
                 true},
        // Colliders of an object and those below it never meet.
        RestCase{"SupportPutBelowTheBox",
                 [](World&, Physics&, SceneObject& b, SceneObject& s) {
                   s.GetTransform().SetParent(&b.GetTransform());
                 },
                 true},
        // Scenery made inside it pushes it out: it wakes, and stays up on its support.
        RestCase{"SolidMadeInsideIt",
                 [](World& w, Physics&, SceneObject& b, SceneObject&) {
                   CreationBatch batch(w);
                   SceneObject& o = w.CreateObject("intruder");
                   o.GetTransform().SetPosition(b.GetTransform().Position() +
                                                glm::vec3(kSize * 0.8f, 0.f, 0.f));
                   o.SetLayer(kGroundLayer);
                   o.AddComponent<BoxCollider>().size = glm::vec3(kSize);
                 },
                 false}),
    [](const auto& p) { return std::string(p.param.name); });

// Two bodies of a heap that fell asleep lying into each other deeper than a push that wakes.
// Nothing moves into either: they must stay asleep where they lie, not take turns waking each
// other (each woken one cannot move the sleeping other and falls asleep on the same overlap).
// A body that comes down onto a sleeping one fast still wakes it.
struct OverlapCase {
  const char* name;
  float overlap;  // how far the upper box lies into the lower one
  float speed;    // the upper box's downward speed at the start (0: asleep)
  bool lowerWakes;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

class SleepingOverlapTest : public PhysicsFixture,
                            public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(SleepingOverlapTest, OnlyWhatMovesIntoASleepingBodyWakesIt) {
  const OverlapCase& tc = GetParam();
  P().SetFloorHeight(0.f, kGround);
  SceneObject& lower = Box("lower", {0.f, kSize * 0.5f, 0.f}, glm::vec3(kSize), kItems);
  SceneObject& upper =
      Box("upper", {0.f, kSize * 1.5f - tc.overlap, 0.f}, glm::vec3(kSize), kItems);
  RigidBody& lowerBody = Body(lower);
  RigidBody& upperBody = Body(upper);
  // Asleep from the start, as a heap falls asleep, before any step could part them.
  lowerBody.Sleep();
  if (tc.speed > 0.f) {
    upperBody.SetVelocity({0.f, -tc.speed, 0.f});
  } else {
    upperBody.Sleep();
  }
  const glm::vec3 lowerAt = lower.GetTransform().Position();
  const glm::vec3 upperAt = upper.GetTransform().Position();
  bool woke = false;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    woke = woke || !lowerBody.IsSleeping();
    if (tc.speed == 0.f) {
      ASSERT_TRUE(upperBody.IsSleeping()) << "frame " << i;
    }
  }
  EXPECT_EQ(woke, tc.lowerWakes);
  if (!tc.lowerWakes) {
    EXPECT_EQ(lower.GetTransform().Position(), lowerAt);
    EXPECT_EQ(upper.GetTransform().Position(), upperAt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Heaps, SleepingOverlapTest,
    ::testing::Values(OverlapCase{"BothAsleepDeepInEachOther", 0.04f, 0.f, false},
                      OverlapCase{"BothAsleepJustTouching", 0.001f, 0.f, false},
                      OverlapCase{"UpperComingDownFast", -0.05f, 3.f, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Columns of boxes dropped on the floor, as a dropped pile of pickups stands, taller than the
// four passes of a step can hold without overlap: the boxes above press down into those below
// with the speed each step's gravity gives them, and one pushed up out of a sleeping box below
// has moved. Neither moved into what lies under it; waking it would start the column's rest
// over as each box fell asleep, for ever. Every box must fall asleep and stay asleep.
struct ColumnCase {
  const char* name;
  int boxes;
  float height;  // of each box
};

void PrintTo(const ColumnCase& c, std::ostream* os) {
  *os << c.name;
}

class TallColumnTest : public PhysicsFixture, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(TallColumnTest, FallsAsleepAndStaysAsleep) {
  const ColumnCase& tc = GetParam();
  P().SetFloorHeight(0.f, kGround);
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < tc.boxes; ++i) {
    // A little apart and a little aside, so that each lands on the one below, off its centre.
    const glm::vec3 at{0.02f * float(i % 3), tc.height * (0.5f + 1.2f * float(i)), 0.f};
    bodies.push_back(&Body(Box("box", at, {0.34f, tc.height, 0.2f}, kItems)));
  }
  Frames(240);
  std::vector<bool> asleep;
  for (RigidBody* b : bodies) asleep.push_back(b->IsSleeping());
  int wakings = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (asleep[i] && !bodies[i]->IsSleeping()) ++wakings;
      asleep[i] = bodies[i]->IsSleeping();
    }
  }
  EXPECT_EQ(wakings, 0);
  for (size_t i = 0; i < bodies.size(); ++i) EXPECT_TRUE(bodies[i]->IsSleeping()) << "box " << i;
}

INSTANTIATE_TEST_SUITE_P(Piles, TallColumnTest,
                         ::testing::Values(ColumnCase{"SixThin", 6, 0.035f},
                                           ColumnCase{"EightThick", 8, 0.2f},
                                           ColumnCase{"ElevenThick", 11, 0.2f}),
                         [](const auto& p) { return std::string(p.param.name); });

// A field of boxes asleep on the floor keeps touching it step after step, though each box
// finds its pairs again without recording them; when a rule change makes every box look round
// afresh, no contact begins again. Boxes apart touch the floor alone; boxes side by side also
// touch their neighbours, so a box is the lower collider of several pairs.
struct FieldCase {
  const char* name;
  int side;
  float spacing;  // between the boxes' centres
};

class SleepingFieldTest : public PhysicsFixture, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(SleepingFieldTest, KeepsItsContactsThroughStepsAndFreshLooks) {
  P().SetFloorHeight(0.f, kGround);
  const FieldCase& tc = GetParam();
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < tc.side * tc.side; ++i) {
    const glm::vec3 at{tc.spacing * float(i % tc.side), kSize * 0.5f,
                       tc.spacing * float(i / tc.side)};
    SceneObject& box = Box("box", at, glm::vec3(kSize), kItems);
    Log(box, "box");
    bodies.push_back(&Body(box));
  }
  Frames(60);
  for (RigidBody* b : bodies) ASSERT_TRUE(b->IsSleeping());
  journal.clear();
  Frames(30);
  P().IgnoreLayerCollision(kUnits, kUnits);  // a rule that may concern anyone: all look again
  Frames(5);
  EXPECT_EQ(journal.size(), 0u) << (journal.empty() ? "" : journal.front());
  EXPECT_EQ(Count("box:contact:floor"), 0);
  for (RigidBody* b : bodies) EXPECT_TRUE(b->IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(Sizes, SleepingFieldTest,
                         ::testing::Values(FieldCase{"ApartSmall", 8, 0.3f},
                                           FieldCase{"ApartLarge", 70, 0.3f},
                                           FieldCase{"SideBySide", 12, kSize}),
                         [](const auto& p) { return std::string(p.param.name); });

// A pair a sleeping body finds again is kept for the side that found it, whoever else touches
// it: scenery that never looks round (made after the boxes, so each box is the lower collider of
// its pair), or a body that renews the pair by its own contacts and then stops doing so. Either
// way no contact begins again when every box looks round afresh.
TEST_F(PhysicsFixture, APairKeptByTheLowerSideAloneStaysTouching) {
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 4; ++i) {
    SceneObject& box = Box("box", {0.5f * float(i), kSize * 0.5f, 0.f}, glm::vec3(kSize), kItems);
    Log(box, "box");
    Body(box);
    boxes.push_back(&box);
  }
  GroundBox(0.f);
  Frames(60);
  for (SceneObject* box : boxes) ASSERT_TRUE(box->GetComponent<RigidBody>()->IsSleeping());
  journal.clear();
  Frames(30);
  P().IgnoreLayerCollision(kUnits, kUnits);  // a rule that may concern anyone: all look again
  Frames(5);
  EXPECT_EQ(journal.size(), 0u) << (journal.empty() ? "" : journal.front());
}

TEST_F(PhysicsFixture, APairRenewedByTheOtherSideStaysWhenItStops) {
  P().SetFloorHeight(0.f, kGround);
  SceneObject& lower = Box("lower", {0.f, kSize * 0.5f, 0.f}, glm::vec3(kSize), kItems);
  Log(lower, "lower");
  RigidBody& lowerBody = Body(lower);
  Frames(60);
  ASSERT_TRUE(lowerBody.IsSleeping());
  // Beside it, within the contact margin, weightless and still: it records the pair each step
  // while awake, and the sleeping one finds its look again.
  SceneObject& upper = Box("upper", {kSize + 0.005f, kSize * 0.5f, 0.f}, glm::vec3(kSize), kItems);
  Log(upper, "upper");
  RigidBody& upperBody = Body(upper);
  upperBody.SetUseGravity(false);
  Frames(2);
  ASSERT_EQ(Count("lower:contact:upper"), 1);
  journal.clear();
  for (int i = 0; i < 20; ++i) {
    upperBody.WakeUp();
    Frames(1);
  }
  upperBody.SetKinematic(true);  // it records no more
  Frames(10);
  P().IgnoreLayerCollision(kUnits, kUnits);
  Frames(5);
  EXPECT_TRUE(lowerBody.IsSleeping());
  EXPECT_EQ(journal.size(), 0u) << (journal.empty() ? "" : journal.front());
}

}  // namespace
}  // namespace physics_test
