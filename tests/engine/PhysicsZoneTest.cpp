#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "tests/engine/PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsZoneTest = PhysicsFixture;

// The journal entries of one object, without its tag, e.g. "enter:hero".
std::vector<std::string> Heard(const std::vector<std::string>& journal, const std::string& tag) {
  std::vector<std::string> out;
  for (const std::string& e : journal) {
    if (e.rfind(tag + ":", 0) == 0) out.push_back(e.substr(tag.size() + 1));
  }
  return out;
}

// Checks that `heard` is enter, one or more stays, exit, all about `other`.
void ExpectOneVisit(const std::vector<std::string>& heard, const std::string& other) {
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), "enter:" + other);
  EXPECT_EQ(heard.back(), "exit:" + other);
  for (size_t i = 1; i + 1 < heard.size(); ++i) EXPECT_EQ(heard[i], "stay:" + other) << i;
}

enum class Mover { Code, Agent };

struct VisitCase {
  const char* name;
  double frame;
  Mover mover;
};

// Names the case in test output.
void PrintTo(const VisitCase& c, std::ostream* os) {
  *os << c.name;
}

class ZoneVisitTest : public PhysicsFixture, public ::testing::WithParamInterface<VisitCase> {};

// A hero (capsule and kinematic body) walks through a spot on the floor at 4 units/s, moved
// either by its own code each frame or by a navigation agent. Both the spot and the hero hear
// one enter, stays and one exit, spot first (it was made first), however long the frames.
TEST_P(ZoneVisitTest, KinematicBodyWalkingThroughHearsEnterStaysExitOnBothSides) {
  const VisitCase& tc = GetParam();
  SceneObject& spot = Sphere("spot", {0.f, 0.5f, 0.f}, 0.75f, kGround, true);
  Log(spot, "spot");
  SceneObject& hero = Capsule("hero", {-4.f, 1.f, 0.3f}, 0.4f, 2.f, kUnits);
  Log(hero, "hero");
  Body(hero).SetKinematic(true);
  NavAgent* agent = nullptr;
  if (tc.mover == Mover::Agent) {
    rt.GetNavigation().AddWalkableRect({-10.f, 0.f, -10.f}, {10.f, 0.f, 10.f});
    agent = &hero.AddComponent<NavAgent>();
    agent->speed = 4.f;
    agent->acceleration = 0.f;
    agent->SetDestination({4.f, 0.f, 0.3f});
  }
  const int frames = static_cast<int>(std::lround(2.5 / tc.frame));
  for (int i = 0; i < frames; ++i) {
    if (tc.mover == Mover::Code) {
      Transform& t = hero.GetTransform();
      t.SetPosition(t.Position() + glm::vec3(4.f * static_cast<float>(tc.frame), 0.f, 0.f));
    }
    rt.Tick(tc.frame);
  }
  ASSERT_GT(hero.GetTransform().Position().x, 2.f);
  ExpectOneVisit(Heard(journal, "spot"), "hero");
  ExpectOneVisit(Heard(journal, "hero"), "spot");
  EXPECT_EQ(journal.front(), "spot:enter:hero");
  EXPECT_EQ(journal[1], "hero:enter:spot");
  EXPECT_EQ(journal.back(), "hero:exit:spot");
}

INSTANTIATE_TEST_SUITE_P(Movers, ZoneVisitTest,
                         ::testing::Values(VisitCase{"Code60Hz", 1.0 / 60.0, Mover::Code},
                                           VisitCase{"Code10Hz", 1.0 / 10.0, Mover::Code},
                                           VisitCase{"Agent60Hz", 1.0 / 60.0, Mover::Agent},
                                           VisitCase{"Agent10Hz", 1.0 / 10.0, Mover::Agent}),
                         [](const auto& p) { return std::string(p.param.name); });

struct LeaveCase {
  const char* name;
  std::function<void(World&, SceneObject& zone, SceneObject& item)> leave;
  std::vector<std::string> after;  // what the journal gains from the moment of leaving
};

// Names the case in test output.
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

class ZoneLeaveTest : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

// Whatever way an occupant leaves a zone, the zone hears the exit at once and never a stay
// again; the occupant hears it only when its collider alone was switched off, and a zone that
// goes away is left by what was inside it.
TEST_P(ZoneLeaveTest, LeavingByDestroyOrDisableReportsTheExitOnce) {
  SceneObject& zone = Box("zone", {0.f, 0.5f, 0.f}, {2.f, 1.f, 2.f}, kGround, true);
  Log(zone, "zone");
  SceneObject& item = Sphere("item", {0.f, 0.2f, 0.f}, 0.2f, kItems);
  Log(item, "item");
  Body(item).SetKinematic(true);
  Frames(3);
  ASSERT_EQ(Count("zone:enter:item"), 1);
  ASSERT_EQ(Count("zone:stay:item"), 2);
  journal.clear();

  GetParam().leave(W(), zone, item);
  EXPECT_EQ(journal, GetParam().after);
  journal.clear();
  Frames(3);
  EXPECT_TRUE(journal.empty()) << journal.front();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ZoneLeaveTest,
    ::testing::Values(LeaveCase{"ItemDestroyed",
                                [](World& w, SceneObject&, SceneObject& i) { w.Destroy(i); },
                                {"zone:exit:item"}},
                      LeaveCase{"ItemDeactivated",
                                [](World&, SceneObject&, SceneObject& i) { i.SetActive(false); },
                                {"zone:exit:item"}},
                      LeaveCase{"ItemColliderDisabled",
                                [](World&, SceneObject&, SceneObject& i) {
                                  i.GetComponent<Collider>()->SetEnabled(false);
                                },
                                {"zone:exit:item", "item:exit:zone"}},
                      LeaveCase{"ZoneDestroyed",
                                [](World& w, SceneObject& z, SceneObject&) { w.Destroy(z); },
                                {"item:exit:zone"}},
                      LeaveCase{"ZoneDisabled",
                                [](World&, SceneObject& z, SceneObject&) {
                                  z.GetComponent<Collider>()->SetEnabled(false);
                                },
                                {"item:exit:zone", "zone:exit:item"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Destroys whatever enters its zone, as a spot that swallows pickups does.
struct Swallow : Component {
  std::vector<std::string>* journal = nullptr;
  void OnZoneEnter(Collider& other) override {
    journal->push_back("swallow:" + other.Object().Name());
    GetWorld().Destroy(other.Object());
  }
};

// A hook that destroys during the physics phase waits for the end of the frame; meanwhile the
// destroyed object is gone for queries and for the other zones and hears nothing, and the zone
// it was announced in hears its exit once.
TEST_F(PhysicsZoneTest, HooksDestroyingObjectsDuringTheStepAreSafe) {
  SceneObject& zone = Sphere("zone", {-1.1f, 0.f, 0.f}, 1.2f, kGround, true);
  zone.AddComponent<Swallow>().journal = &journal;
  Log(zone, "zone");
  SceneObject& other = Sphere("other", {1.15f, 0.f, 0.f}, 1.f, kGround, true);
  Log(other, "other");
  // One step per frame: the exits come as the items go at the frame's end. Six steps per
  // frame: they come with the next step, once either way.
  for (double frame : {1.0 / 60.0, 0.1}) {
    std::vector<SceneObject*> items;
    for (int i = 0; i < 3; ++i) {
      SceneObject& item = Sphere("item" + std::to_string(i), {3.f, 0.f, 0.f}, 0.2f, kItems);
      Log(item, "item");
      Body(item).SetKinematic(true);
      items.push_back(&item);
    }
    rt.Tick(frame);
    ASSERT_TRUE(journal.empty()) << journal.front();
    for (SceneObject* item : items) item->GetTransform().SetPosition({0.f, 0.f, 0.f});
    rt.Tick(frame);
    const std::vector<std::string> expected = {
        "swallow:item0",    "zone:enter:item0", "swallow:item1",
        "zone:enter:item1", "swallow:item2",    "zone:enter:item2",
        "zone:exit:item0",  "zone:exit:item1",  "zone:exit:item2"};
    EXPECT_EQ(journal, expected) << frame;
    EXPECT_EQ(W().FindObject("item0"), nullptr);
    EXPECT_EQ(P().ColliderCount(), 2);
    rt.Tick(frame);
    EXPECT_EQ(journal.size(), expected.size());
    journal.clear();
  }
}

// Collects the pickups near it from its own frame hook, destroying each; a second query in the
// same frame must not find them again.
struct Collector : Component {
  int collected = 0;
  int foundAgain = 0;
  std::vector<Collider*> found;
  void OnFrame() override {
    Physics& physics = Runtime::Current().GetPhysics();
    physics.OverlapSphere(GetTransform().Position(), 2.f, Layers::Mask({"Items"}), found);
    for (Collider* c : found) {
      ++collected;
      GetWorld().Destroy(c->Object());
    }
    foundAgain += physics.OverlapSphere(GetTransform().Position(), 2.f, Layers::kAll, found);
  }
};

TEST_F(PhysicsZoneTest, ObjectsDestroyedEarlierInTheFrameAreGoneForQueries) {
  for (int i = 0; i < 4; ++i) Sphere("coin", {0.3f * i, 0.f, 0.f}, 0.1f, kItems);
  Collector& collector = W().CreateObject("hero").AddComponent<Collector>();
  Frames(2);
  EXPECT_EQ(collector.collected, 4);
  EXPECT_EQ(collector.foundAgain, 0);
  EXPECT_EQ(P().ColliderCount(), 0);
}

// Records where the visitor stood when the zone heard it enter.
struct WhereEntered : Component {
  glm::vec3 at{NAN};
  void OnZoneEnter(Collider& other) override { at = other.GetTransform().Position(); }
};

// Physics steps after the tweens and before navigation: a body tweened into a zone is in it
// for the same frame's steps; an agent is met where the previous frame's navigation left it.
TEST_F(PhysicsZoneTest, PhysicsStepsAfterTweensAndBeforeNavigation) {
  WhereEntered& tweened =
      Sphere("zone", {0.f, 0.f, 0.f}, 1.f, kGround, true).AddComponent<WhereEntered>();
  SceneObject& crate = Box("crate", {5.f, 0.f, 0.f}, glm::vec3(0.5f), kItems);
  Body(crate).SetKinematic(true);
  DoMove(crate.GetTransform(), {0.f, 0.f, 0.f}, 0.1f).SetEase(Ease::Linear);
  rt.Tick(0.1);
  EXPECT_EQ(tweened.at, glm::vec3(0.f));

  rt.GetNavigation().AddWalkableRect({-20.f, 0.f, -5.f}, {20.f, 0.f, 5.f});
  WhereEntered& walked =
      Sphere("spot", {10.f, 0.f, 0.f}, 1.f, kGround, true).AddComponent<WhereEntered>();
  SceneObject& walker = Sphere("walker", {7.f, 0.f, 0.f}, 0.3f, kUnits);
  Body(walker).SetKinematic(true);
  NavAgent& agent = walker.AddComponent<NavAgent>();
  agent.acceleration = 0.f;
  agent.speed = 4.f;
  agent.radius = 0.3f;
  agent.SetDestination({14.f, 0.f, 0.f});
  for (int i = 0; i < 60 && std::isnan(walked.at.x); ++i) Frames(1);
  ASSERT_FALSE(std::isnan(walked.at.x));
  EXPECT_NEAR(walked.at.x, 8.7f, 0.07f);  // just inside, as the step found it
  EXPECT_GT(walker.GetTransform().Position().x, walked.at.x + 0.05f);  // walked on after
}

// A body that falls onto the ground and rests there starts one contact, reported to both
// objects with the points where they touch; resting and sleeping report nothing more.
TEST_F(PhysicsZoneTest, ContactIsReportedOnceWhenItBeginsOnBothSides) {
  SceneObject& ground = GroundBox(0.f);
  Log(ground, "ground");
  SceneObject& crate = Box("crate", {1.f, 0.5f, 2.f}, {0.4f, 0.4f, 0.4f}, kItems);
  Log(crate, "crate");
  RigidBody& body = Body(crate);
  body.SetBounciness(0.f);
  Frames(180);
  ASSERT_TRUE(body.IsSleeping());
  EXPECT_EQ(Count("crate:contact:ground"), 1);
  EXPECT_EQ(Count("ground:contact:crate"), 1);
  ASSERT_EQ(contacts.size(), 2u);
  const Contact& seenByCrate =
      contacts[0].thisCollider == crate.GetComponent<Collider>() ? contacts[0] : contacts[1];
  const Contact& seenByGround = &seenByCrate == &contacts[0] ? contacts[1] : contacts[0];
  EXPECT_EQ(seenByCrate.collider, ground.GetComponent<Collider>());
  EXPECT_EQ(seenByCrate.otherLayer, kGround);
  EXPECT_EQ(seenByCrate.body, nullptr);
  EXPECT_NEAR(seenByCrate.normal.y, 1.f, 1e-4f);
  EXPECT_LT(seenByCrate.relativeVelocity.y, -1.f);  // it was falling
  EXPECT_EQ(seenByCrate.pointCount, 4);             // a box lands flat on its four corners
  for (const ContactPoint& p : seenByCrate.Points()) {
    EXPECT_NEAR(p.point.y, 0.f, 0.05f);
    EXPECT_NEAR(std::abs(p.point.x - 1.f), 0.2f, 0.03f);
    EXPECT_NEAR(std::abs(p.point.z - 2.f), 0.2f, 0.03f);
  }
  EXPECT_EQ(seenByGround.collider, crate.GetComponent<Collider>());
  EXPECT_EQ(seenByGround.body, &body);
  EXPECT_NEAR(seenByGround.normal.y, -1.f, 1e-4f);

  // Lifted and dropped again: a new contact.
  crate.GetTransform().SetPosition({1.f, 1.f, 2.f});
  Frames(120);
  EXPECT_EQ(Count("crate:contact:ground"), 2);
}

// Ignored layer pairs neither touch nor occupy each other; queries still see both.
TEST_F(PhysicsZoneTest, IgnoredLayersPassThroughAndHearNothing) {
  P().IgnoreLayerCollision(kItems, kGround);
  EXPECT_FALSE(P().LayersCollide(kGround, kItems));
  SceneObject& ground = GroundBox(0.f);
  Log(ground, "ground");
  SceneObject& zone = Sphere("zone", {0.f, 3.f, 0.f}, 1.f, kGround, true);
  Log(zone, "zone");
  SceneObject& unit = Sphere("unit", {1.5f, 3.f, 0.f}, 1.f, kUnits, true);
  Log(unit, "unit");
  SceneObject& item = Sphere("item", {0.f, 3.f, 0.f}, 0.2f, kItems);
  RigidBody& body = Body(item);
  body.SetBounciness(0.f);
  Frames(60);
  EXPECT_LT(item.GetTransform().Position().y, -1.f);  // fell through the ground
  EXPECT_TRUE(journal.empty() ||
              std::all_of(journal.begin(), journal.end(),
                          [](const std::string& e) { return e.find("item") == std::string::npos; }))
      << journal.front();
  EXPECT_EQ(Count("zone:enter:unit"), 1);  // other layers still meet
  std::vector<Collider*> found;
  EXPECT_EQ(P().OverlapSphere({0.f, -2.f, 0.f}, 50.f, Layers::kAll, found), 4);

  P().IgnoreLayerCollision(kItems, kGround, false);
  item.GetTransform().SetPosition({0.f, 3.f, 0.f});
  body.SetVelocity({0.f, 0.f, 0.f});
  Frames(120);
  EXPECT_NEAR(item.GetTransform().Position().y, 0.2f, 0.01f);
  EXPECT_EQ(Count("ground:contact:item"), 1);
  EXPECT_EQ(Count("zone:enter:item"), 1);
  EXPECT_EQ(Count("zone:exit:item"), 1);
}

}  // namespace
}  // namespace physics_test
