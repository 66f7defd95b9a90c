/*
 * Runs agents through a real Runtime, frame by frame, and checks how they plan, move, stop and
 * keep clear of things. A test shapes the floor through Navigation, makes agents with the fixture,
 * sets destinations and then ticks. Conditions that must hold on the way, such as clearance or
 * staying in the area, are checked after each frame, because the end positions alone would not
 * show a body passing through another. Expected positions carry small tolerances. Planning happens
 * on the x and z axes, with height fixed by the floor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/Navigation.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Drops the height: the second component of the result is world z, not y.
glm::vec2 Flat(glm::vec3 p) {
  return {p.x, p.z};
}

class NavAgentTest : public ::testing::Test {
 protected:
  // The batch stays open until the function returns, so position, radius and speed are set before
  // it closes. By the time the caller has the reference, the agent has joined the navigation.
  NavAgent& MakeAgent(glm::vec3 position, float radius = 0.5f, float speed = 3.5f) {
    CreationBatch batch(rt.GetWorld());
    SceneObject& o = rt.GetWorld().CreateObject("agent");
    o.GetTransform().SetPosition(position);
    NavAgent& a = o.AddComponent<NavAgent>();
    a.radius = radius;
    a.speed = speed;
    return a;
  }

  // Runs frames for `seconds`, calling `check` after each.
  void Run(double seconds, const std::function<void()>& check = {}) {
    // Rounds instead of truncating, so a division that lands just under a whole number does not
    // lose a frame. For example, 5 seconds is 300 frames.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      rt.Tick(kFrame);
      if (check) check();
    }
  }

  // The smallest distance, over the run, between an agent's body and any obstacle.
  float Clearance(const NavAgent& a) const {
    // Stays infinite when there are no obstacles, so a comparison with a lower limit then passes.
    float clearance = INFINITY;
    for (const NavSpace::Obstacle& o : nav.Space().Obstacles()) {
      // Distance is measured to the agent's centre, so taking off the radius leaves the gap to the
      // body; a negative result means overlap.
      clearance =
          std::min(clearance, NavSpace::Distance(o, Flat(a.GetTransform().Position())) - a.radius);
    }
    return clearance;
  }

  Runtime rt;
  // Bound from rt, so it must be declared after it: members are initialised in order of
  // declaration.
  Navigation& nav = rt.GetNavigation();
};

TEST_F(NavAgentTest, ReachesDestinationAndStopsWithinStoppingDistance) {
  for (float stopping : {0.f, 0.5f, 1.5f}) {
    SCOPED_TRACE(stopping);
    NavAgent& a = MakeAgent({0, 0, 0});
    a.stoppingDistance = stopping;
    ASSERT_TRUE(a.SetDestination({8, 0, 0}));
    Run(5.0);
    const float gap = glm::distance(a.GetTransform().Position(), glm::vec3(8, 0, 0));
    // The agent stops short by the stopping distance: with 1.5 it comes to rest near x = 6.5.
    EXPECT_NEAR(gap, stopping, 0.02f);
    EXPECT_LE(a.RemainingDistance(), stopping + 0.02f);
    EXPECT_EQ(a.Velocity(), glm::vec3(0.f));
    // Arriving does not drop the path; it takes ResetPath, a warp or leaving the navigation to do
    // that.
    EXPECT_TRUE(a.HasPath());
    const glm::vec3 settled = a.GetTransform().Position();
    Run(0.5);
    EXPECT_EQ(a.GetTransform().Position(), settled) << "an arrived agent stands still";
    // Removed so that it does not stand near the goal and get in the way of the next case's agent.
    rt.GetWorld().Destroy(a.Object());
  }
}

TEST_F(NavAgentTest, ArrivalIsPreciseEnoughForAStandingCheck) {
  // Game code treats a remaining distance of 0.03 or less as "there".
  NavAgent& a = MakeAgent({0, 0, 0}, 0.5f, 2.4f);
  a.acceleration = 30.f;
  // The goal is about 3.71 away, some 1.55 s at speed 2.4, so the 4 seconds leave ample time to
  // brake and settle.
  a.SetDestination({3.3f, 0, -1.7f});
  Run(4.0);
  EXPECT_LE(a.RemainingDistance(), 0.03f);
}

TEST_F(NavAgentTest, RemainingDistanceIsThePathLengthAndShrinksOnTheWay) {
  NavAgent& a = MakeAgent({0, 0, 0});
  a.SetDestination({0, 0, 6});
  EXPECT_NEAR(a.RemainingDistance(), 6.f, 1e-4f) << "known in the frame the destination is set";
  float last = a.RemainingDistance();
  int shrinking = 0;
  Run(3.0, [&] {
    const float now = a.RemainingDistance();
    // The small allowance covers rounding as the length is worked out again each frame.
    EXPECT_LE(now, last + 1e-5f);
    if (now < last) ++shrinking;
    last = now;
  });
  // Six units at speed 3.5 take at least 1.7 s, over 100 frames. More than 60 shrinking frames
  // therefore rules out a value that drops in a few jumps.
  EXPECT_GT(shrinking, 60);
  EXPECT_NEAR(last, 0.f, 0.01f);
}

TEST_F(NavAgentTest, RemainingDistanceIsZeroWithoutPath) {
  NavAgent& a = MakeAgent({1, 0, 1});
  EXPECT_FALSE(a.HasPath());
  EXPECT_EQ(a.RemainingDistance(), 0.f);
  // Without a path, the destination reads as the agent's own position.
  EXPECT_EQ(a.Destination(), glm::vec3(1, 0, 1));
}

TEST_F(NavAgentTest, AcceleratesUpToSpeed) {
  NavAgent& a = MakeAgent({0, 0, 0}, 0.5f, 3.f);
  a.acceleration = 6.f;
  a.SetDestination({0, 0, 20});
  Run(0.25);
  // 6 * 0.25 gives 1.5. The tolerance is a little over one frame's gain, 6 / 60 = 0.1.
  EXPECT_NEAR(glm::length(a.Velocity()), 1.5f, 0.11f);
  // Full speed is due after 0.5 s. At 1.25 s the agent has covered about 3 of the 20 units, so
  // braking for the goal has not begun.
  Run(1.0);
  EXPECT_NEAR(glm::length(a.Velocity()), 3.f, 1e-4f);
  EXPECT_GT(a.Velocity().z, 0.f);
}

struct ObstacleCase {
  const char* name;
  std::function<void(Navigation&)> add;
};

TEST_F(NavAgentTest, GoesAroundAnObstacleThatBlocksTheStraightLineAndNeverEntersIt) {
  nav.AddWalkableRect({-10, 0, -10}, {10, 0, 10});
  // Boxes take half extents: the first spans x -1 to 1 and z -3 to 3, across the line from (-6, 0)
  // to (6, 0). The circle's centre lies 0.3 off that line, which makes one way round shorter than
  // the other.
  const std::vector<ObstacleCase> cases = {
      {"box",
       [](Navigation& n) {
         n.AddBoxObstacle({0, 0, 0}, {1, 0, 3});
       }},
      {"turned box",
       [](Navigation& n) {
         n.AddBoxObstacle({0, 0, 0}, {1, 0, 3}, 30.f);
       }},
      {"circle",
       [](Navigation& n) {
         n.AddCircleObstacle({0, 0, 0.3f}, 2.f);
       }},
      {"two boxes",
       [](Navigation& n) {
         n.AddBoxObstacle({0, 0, 0}, {0.5f, 0, 4});
         n.AddBoxObstacle({2.5f, 0, 2}, {0.5f, 0, 4});
       }},
  };
  for (const ObstacleCase& c : cases) {
    SCOPED_TRACE(c.name);
    nav.ClearObstacles();
    c.add(nav);
    NavAgent& a = MakeAgent({-6, 0, 0});
    a.SetDestination({6, 0, 0});
    // The goal itself counts as a corner, so a straight path has one and a detour has more.
    EXPECT_GT(a.CornerCount(), 1) << "the straight line is blocked";
    EXPECT_GT(a.RemainingDistance(), 12.f);
    float worst = INFINITY;
    // Keeps the worst gap of the whole walk, since a brief cut through a corner would not show at
    // the end.
    Run(12.0, [&] { worst = std::min(worst, Clearance(a)); });
    EXPECT_GE(worst, -0.005f) << "the body never overlaps the obstacle";
    EXPECT_LT(glm::distance(a.GetTransform().Position(), glm::vec3(6, 0, 0)), 0.02f);
    rt.GetWorld().Destroy(a.Object());
  }
}

TEST_F(NavAgentTest, PathCornersStayClearOfObstacles) {
  nav.AddBoxObstacle({0, 0, 0}, {1, 0, 3}, 15.f);
  nav.AddCircleObstacle({3, 0, -1}, 1.f);
  std::vector<glm::vec3> corners;
  EXPECT_TRUE(nav.CalculatePath({-5, 0, 0}, {6, 0, 0}, 0.5f, corners));
  ASSERT_GE(corners.size(), 2u);
  // The corners need not include the start, so the first leg is checked from here. Each corner
  // then begins the next leg, and every leg is tested with the full body radius.
  glm::vec3 from(-5, 0, 0);
  for (const glm::vec3& c : corners) {
    EXPECT_TRUE(nav.IsLineClear(from, c, 0.5f)) << c.x << "," << c.z;
    from = c;
  }
  EXPECT_EQ(corners.back(), glm::vec3(6, 0, 0));
}

TEST_F(NavAgentTest, DestinationOutsideTheAreaIsClampedToTheNearestWalkablePoint) {
  nav.AddWalkableRect({-5, 0, -5}, {5, 0, 5});
  NavAgent& a = MakeAgent({0, 0, 0});
  a.SetDestination({20, 0, 3});
  // x is clamped from 20 to 5 and z is kept. The area limits the agent's centre, not its body: the
  // goal lies on the edge itself, not a radius inside it.
  EXPECT_EQ(a.Destination(), glm::vec3(5, 0, 3));
  Run(6.0, [&] { EXPECT_TRUE(nav.Space().InArea(Flat(a.GetTransform().Position()))); });
  EXPECT_LT(glm::distance(a.GetTransform().Position(), glm::vec3(5, 0, 3)), 0.02f);
}

TEST_F(NavAgentTest, DestinationInsideAnObstacleMovesToItsEdge) {
  nav.AddBoxObstacle({4, 0, 0}, {1, 0, 1});
  NavAgent& a = MakeAgent({0, 0, 0});
  a.SetDestination({3.8f, 0, 0});  // nearer the box's near face
  // The box spans x 3 to 5. Unlike an area edge, an obstacle is kept a body radius away, so the
  // goal is 3 - 0.5 = 2.5.
  EXPECT_NEAR(a.Destination().x, 2.5f, 0.01f);
  Run(4.0);
  EXPECT_NEAR(a.GetTransform().Position().x, 2.5f, 0.02f);
}

TEST_F(NavAgentTest, WalksRoundTheInnerCornerOfAnAreaMadeOfTwoRectangles) {
  // An L: a corridor along x, then one along z.
  nav.AddWalkableRect({0, 0, 0}, {10, 0, 2});
  // The rectangles overlap at x 8 to 10, z 0 to 2, and that overlap joins them. The straight line
  // from (1, 1) to (9, 9) leaves both, so the path has to turn at the inner corner (8, 2).
  nav.AddWalkableRect({8, 0, 0}, {10, 0, 10});
  NavAgent& a = MakeAgent({1, 0, 1});
  a.SetDestination({9, 0, 9});
  EXPECT_TRUE(a.PathComplete());
  EXPECT_GE(a.CornerCount(), 2);
  Run(10.0, [&] { EXPECT_TRUE(nav.Space().InArea(Flat(a.GetTransform().Position()))); });
  EXPECT_LT(glm::distance(a.GetTransform().Position(), glm::vec3(9, 0, 9)), 0.02f);
}

TEST_F(NavAgentTest, UnreachableDestinationEndsAtTheNearestReachablePoint) {
  // Two separate floors: the far one cannot be walked to.
  nav.AddWalkableRect({0, 0, 0}, {4, 0, 4});
  nav.AddWalkableRect({10, 0, 0}, {14, 0, 4});
  NavAgent& a = MakeAgent({1, 0, 2});
  a.SetDestination({12, 0, 2});
  // An incomplete path is still walked: the agent goes as far as the first floor reaches, to x =
  // 4.
  EXPECT_FALSE(a.PathComplete());
  Run(6.0, [&] { EXPECT_TRUE(nav.Space().InArea(Flat(a.GetTransform().Position()))); });
  EXPECT_NEAR(a.GetTransform().Position().x, 4.f, 0.02f) << "stops at the edge nearest the goal";
  EXPECT_EQ(a.Velocity(), glm::vec3(0.f));
}

TEST_F(NavAgentTest, TwoAgentsMeetingHeadOnPassWithoutGoingThroughEachOther) {
  NavAgent& a = MakeAgent({-5, 0, 0});
  NavAgent& b = MakeAgent({5, 0, 0});
  a.SetDestination({5, 0, 0});
  b.SetDestination({-5, 0, 0});
  float closest = INFINITY;
  Run(8.0, [&] {
    closest =
        std::min(closest, glm::distance(a.GetTransform().Position(), b.GetTransform().Position()));
  });
  // 1 is the sum of the two radii; the agents may come within 0.02 of touching distance.
  EXPECT_GE(closest, 1.f - 0.02f) << "bodies of radius 0.5 never overlap";
  EXPECT_LT(glm::distance(a.GetTransform().Position(), glm::vec3(5, 0, 0)), 0.05f);
  EXPECT_LT(glm::distance(b.GetTransform().Position(), glm::vec3(-5, 0, 0)), 0.05f);
}

TEST_F(NavAgentTest, AgentWalksAroundOneStandingInItsWay) {
  NavAgent& walker = MakeAgent({-5, 0, 0});
  // Given no destination, so it has no path, yet it still counts as something to avoid.
  NavAgent& stander = MakeAgent({0, 0, 0});
  walker.SetDestination({5, 0, 0});
  float closest = INFINITY;
  Run(6.0, [&] {
    closest = std::min(closest, glm::distance(walker.GetTransform().Position(),
                                              stander.GetTransform().Position()));
  });
  EXPECT_GE(closest, 1.f - 0.02f);
  EXPECT_LT(glm::distance(walker.GetTransform().Position(), glm::vec3(5, 0, 0)), 0.05f);
}

TEST_F(NavAgentTest, OverlappingAgentsArePushedApartWithinAFewStepsAndStayOnTheFloor) {
  nav.AddWalkableRect({-3, 0, -3}, {3, 0, 3});
  nav.AddBoxObstacle({2, 0, 0}, {0.5f, 0, 0.5f});
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 6; ++i) agents.push_back(&MakeAgent({0.5f, 0, 0}, 0.4f));  // one heap
  // Six more agents on a ring of radius 0.05 around the six that share one point. Agents at the
  // very same spot have no direction between them to be pushed along, which is the hard case here.
  for (int i = 0; i < 6; ++i) {
    const float angle = 1.f + 1.1f * static_cast<float>(i);
    agents.push_back(
        &MakeAgent({0.5f + 0.05f * std::cos(angle), 0, 0.05f * std::sin(angle)}, 0.4f));
  }
  // Ten frames, a sixth of a second, with no destinations set: the separation alone moves them.
  Run(10 * kFrame);
  for (size_t i = 0; i < agents.size(); ++i) {
    const glm::vec3 p = agents[i]->GetTransform().Position();
    // The push must not drive an agent off the floor or into the box, whose near face is at x =
    // 1.5. The radius is tested 0.01 smaller to allow for contact.
    EXPECT_TRUE(nav.IsFree(p, 0.4f - 0.01f)) << i;
    for (size_t j = i + 1; j < agents.size(); ++j) {
      EXPECT_GE(glm::distance(p, agents[j]->GetTransform().Position()), 0.8f - 0.05f)
          << i << "," << j;
    }
  }
}

TEST_F(NavAgentTest, CrowdWalkingToOnePointKeepsApart) {
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 8; ++i) {
    // 0.785398 is a quarter of pi, so the eight agents start evenly spaced on a circle of radius
    // 6.
    const float angle = 0.785398f * static_cast<float>(i);
    agents.push_back(&MakeAgent({6 * std::cos(angle), 0, 6 * std::sin(angle)}, 0.4f));
    agents.back()->SetDestination({0, 0, 0});
  }
  float closest = INFINITY;
  Run(6.0, [&] {
    for (size_t i = 0; i < agents.size(); ++i) {
      for (size_t j = i + 1; j < agents.size(); ++j) {
        closest = std::min(closest, glm::distance(agents[i]->GetTransform().Position(),
                                                  agents[j]->GetTransform().Position()));
      }
    }
  });
  // The goal has room for one body, so the crowd must settle around it. Two radii of 0.4 make 0.8,
  // less a small allowance for pressing together.
  EXPECT_GE(closest, 0.8f - 0.05f);
}

TEST_F(NavAgentTest, StoppedAgentHaltsAndANewDestinationResumesIt) {
  NavAgent& a = MakeAgent({0, 0, 0});
  a.SetDestination({10, 0, 0});
  Run(0.5);
  a.SetStopped(true);
  EXPECT_TRUE(a.IsStopped());
  // The velocity is zero at once, before another frame runs.
  EXPECT_EQ(a.Velocity(), glm::vec3(0.f));
  const glm::vec3 held = a.GetTransform().Position();
  Run(1.0);
  EXPECT_EQ(a.GetTransform().Position(), held);
  EXPECT_TRUE(a.HasPath()) << "stopping keeps the path";

  a.SetDestination({0, 0, 4});
  // Setting a destination also lifts the stop, with no call to SetStopped(false).
  EXPECT_FALSE(a.IsStopped());
  Run(4.0);
  EXPECT_LT(glm::distance(a.GetTransform().Position(), glm::vec3(0, 0, 4)), 0.02f);
}

TEST_F(NavAgentTest, SameDestinationAgainResumesTheKeptPath) {
  NavAgent& a = MakeAgent({0, 0, 0});
  a.SetDestination({6, 0, 0});
  Run(0.5);
  a.SetStopped(true);
  Run(0.5);
  // Repeating the current destination must not be treated as nothing to do, or the agent would
  // stay stopped.
  a.SetDestination({6, 0, 0});
  EXPECT_FALSE(a.IsStopped());
  Run(3.0);
  EXPECT_LT(glm::distance(a.GetTransform().Position(), glm::vec3(6, 0, 0)), 0.02f);
}

TEST_F(NavAgentTest, ClearingTheStopFlagResumes) {
  NavAgent& a = MakeAgent({0, 0, 0});
  a.SetDestination({6, 0, 0});
  a.SetStopped(true);
  Run(0.5);
  EXPECT_EQ(a.GetTransform().Position(), glm::vec3(0, 0, 0));
  a.SetStopped(false);
  Run(3.0);
  EXPECT_LT(glm::distance(a.GetTransform().Position(), glm::vec3(6, 0, 0)), 0.02f);
}

TEST_F(NavAgentTest, ResetPathClearsThePathAndHalts) {
  NavAgent& a = MakeAgent({0, 0, 0});
  a.SetDestination({10, 0, 0});
  Run(0.5);
  a.ResetPath();
  EXPECT_FALSE(a.HasPath());
  EXPECT_EQ(a.CornerCount(), 0);
  EXPECT_EQ(a.RemainingDistance(), 0.f);
  EXPECT_EQ(a.Velocity(), glm::vec3(0.f));
  const glm::vec3 held = a.GetTransform().Position();
  // With the path gone, the destination falls back to where the agent stands.
  EXPECT_EQ(a.Destination(), held);
  Run(1.0);
  EXPECT_EQ(a.GetTransform().Position(), held);
}

TEST_F(NavAgentTest, MoveByAnOffsetStopsAtWallsAndObstacles) {
  nav.AddWalkableRect({-5, 0, -5}, {5, 0, 5});
  nav.AddBoxObstacle({0, 0, 3}, {1, 0, 1});
  struct Case {
    glm::vec3 from, offset, expected;
  };
  // Move acts at once, without a tick. The area edge holds the centre, so x stops at 5; the box
  // face at z = 2 holds the body, so z stops at 2 - 0.5 = 1.5.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {20, 0, 0}, {5, 0, 0}},               // into the wall: stops at the edge
      {{0, 0, 0}, {0.5f, 3, 0.25f}, {0.5f, 0, 0.25f}},  // y is ignored
      {{0, 0, 0}, {0, 0, 4}, {0, 0, 1.5f}},             // into the box: stops at its face
      {{-3, 0, -4}, {-4, 0, -4}, {-5, 0, -5}},          // into the corner
  };
  NavAgent& a = MakeAgent({0, 0, 0});
  a.SetStopped(true);  // offsets move a stopped agent too
  for (const Case& c : cases) {
    a.GetTransform().SetPosition(c.from);
    a.Move(c.offset);
    const glm::vec3 p = a.GetTransform().Position();
    EXPECT_NEAR(p.x, c.expected.x, 0.01f);
    EXPECT_EQ(p.y, 0.f);
    EXPECT_NEAR(p.z, c.expected.z, 0.01f);
  }
}

TEST_F(NavAgentTest, MoveSlidesAlongAnObstacleInsteadOfPassingThroughIt) {
  nav.AddBoxObstacle({0, 0, 0}, {1, 0, 0.1f});  // a thin wall
  NavAgent& a = MakeAgent({0.5f, 0, -2});
  // Unhindered, the 40 steps would add (2, 6) and end at (2.5, 4), across the wall.
  for (int i = 0; i < 40; ++i) a.Move({0.05f, 0, 0.15f});
  const glm::vec3 p = a.GetTransform().Position();
  EXPECT_GE(Clearance(a), -0.005f);
  // Staying on the near side is accepted too. If the agent did get across, it must have gone round
  // the end at x = 1 with its radius of 0.5; 1.4 leaves some slack.
  if (p.z > 0.f) {
    EXPECT_GT(p.x, 1.4f) << "crossed the wall only past its end";
  }
}

TEST_F(NavAgentTest, UpdateRotationTurnsToFaceTheMovementOnlyWhenOn) {
  for (bool turning : {true, false}) {
    SCOPED_TRACE(turning);
    NavAgent& a = MakeAgent({0, 0, 0});
    a.updateRotation = turning;
    a.angularSpeed = 720.f;
    // Starts facing -z, so heading for +x is a quarter turn, which takes 0.125 s at 720 degrees
    // per second.
    a.GetTransform().SetEulerAngles({0, 180, 0});
    const glm::quat before = a.GetTransform().Rotation();
    a.SetDestination({6, 0, 0});
    Run(1.0);
    if (turning) {
      EXPECT_NEAR(a.GetTransform().Forward().x, 1.f, 1e-3f);
    } else {
      EXPECT_EQ(a.GetTransform().Rotation(), before);
    }
    rt.GetWorld().Destroy(a.Object());
  }
}

TEST_F(NavAgentTest, TurningIsLimitedByAngularSpeed) {
  NavAgent& a = MakeAgent({0, 0, 0});
  a.angularSpeed = 90.f;
  // Brings the agent up to speed almost at once, so the turn towards the goal gets the whole half
  // second: 90 * 0.5 = 45 degrees.
  a.acceleration = 1000.f;
  a.SetDestination({6, 0, 0});  // a quarter turn to the right from facing +z
  Run(0.5);
  const glm::vec3 f = a.GetTransform().Forward();
  // Taking x before z gives the yaw measured from +z towards +x.
  EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 45.f, 2.f);
}

TEST_F(NavAgentTest, AgentsStayAtTheFloorHeight) {
  nav.SetFloorHeight(0.25f);
  NavAgent& a = MakeAgent({0, 3, 0});
  EXPECT_EQ(a.GetTransform().Position().y, 0.25f) << "settled when it joins";
  a.SetDestination({2, 5, 0});
  // The height asked for is replaced by the floor's, as it was for the start position.
  EXPECT_EQ(a.Destination().y, 0.25f);
  Run(0.5, [&] { EXPECT_EQ(a.GetTransform().Position().y, 0.25f); });
}

TEST_F(NavAgentTest, DisabledAgentDoesNotMoveAndIsNotAvoided) {
  NavAgent& walker = MakeAgent({-4, 0, 0});
  NavAgent& off = MakeAgent({0, 0, 0});
  off.SetDestination({0, 0, 5});
  off.SetEnabled(false);
  EXPECT_FALSE(off.IsOnNavigation());
  EXPECT_FALSE(off.HasPath()) << "leaving the navigation forgets the path";
  EXPECT_FALSE(off.SetDestination({0, 0, 5}));
  // The walker alone is counted; the disabled agent has left the navigation.
  EXPECT_EQ(nav.AgentCount(), 1);
  walker.SetDestination({4, 0, 0});
  float closest = INFINITY;
  Run(4.0, [&] {
    closest = std::min(
        closest, glm::distance(walker.GetTransform().Position(), off.GetTransform().Position()));
  });
  // At speed 3.5 a frame covers about 0.058, so a walk straight through has a frame well within
  // 0.1 of the centre.
  EXPECT_LT(closest, 0.1f) << "walked straight through the disabled one";
  EXPECT_EQ(off.GetTransform().Position(), glm::vec3(0, 0, 0));

  off.SetEnabled(true);
  EXPECT_TRUE(off.IsOnNavigation());
  // The old path was forgotten on disabling, so a destination has to be set again.
  EXPECT_TRUE(off.SetDestination({0, 0, 2}));
  Run(2.0);
  EXPECT_LT(glm::distance(off.GetTransform().Position(), glm::vec3(0, 0, 2)), 0.02f);
}

TEST_F(NavAgentTest, DeactivatingTheObjectLeavesTheNavigation) {
  NavAgent& a = MakeAgent({0, 0, 0});
  EXPECT_EQ(nav.AgentCount(), 1);
  a.Object().SetActive(false);
  EXPECT_EQ(nav.AgentCount(), 0);
  // Move has no effect while the agent is off the navigation.
  a.Move({1, 0, 0});
  EXPECT_EQ(a.GetTransform().Position(), glm::vec3(0, 0, 0));
  a.Object().SetActive(true);
  EXPECT_EQ(nav.AgentCount(), 1);
}

TEST_F(NavAgentTest, WarpPutsTheAgentOnAFreePointAndForgetsItsPath) {
  nav.AddWalkableRect({-5, 0, -5}, {5, 0, 5});
  NavAgent& a = MakeAgent({0, 0, 0});
  a.SetDestination({4, 0, 0});
  EXPECT_TRUE(a.Warp({9, 2, -1}));
  // x is clamped to the area's edge, the height becomes the floor's and z is kept.
  EXPECT_EQ(a.GetTransform().Position(), glm::vec3(5, 0, -1));
  EXPECT_FALSE(a.HasPath());
}

TEST_F(NavAgentTest, AnObstacleAddedOnTheWayIsWalkedAround) {
  NavAgent& a = MakeAgent({-6, 0, 0});
  a.SetDestination({6, 0, 0});
  Run(0.5);
  // Half a second in, the agent is still left of x = -4 on a straight path, so that path has to be
  // replaced. The returned id is what RemoveObstacle takes, and it works once.
  const int wall = nav.AddBoxObstacle({0, 0, 0}, {0.5f, 0, 3});
  float worst = INFINITY;
  Run(8.0, [&] { worst = std::min(worst, Clearance(a)); });
  EXPECT_GE(worst, -0.005f);
  EXPECT_LT(glm::distance(a.GetTransform().Position(), glm::vec3(6, 0, 0)), 0.02f);
  EXPECT_TRUE(nav.RemoveObstacle(wall));
  EXPECT_FALSE(nav.RemoveObstacle(wall));
}

TEST_F(NavAgentTest, AreaAndObstacleComponentsShapeTheFloorWhileEnabled) {
  SceneObject* floor;
  SceneObject* rock;
  {
    // Lives in its own block so that the batch closes, with sizes and transforms set, before the
    // checks begin.
    CreationBatch batch(rt.GetWorld());
    floor = &rt.GetWorld().CreateObject("floor");
    floor->GetTransform().SetPosition({2, 0, 0});
    floor->AddComponent<NavArea>().size = {4, 2};
    rock = &rt.GetWorld().CreateObject("rock");
    rock->GetTransform().SetPosition({2, 0, 0});
    rock->GetTransform().SetEulerAngles({0, 90, 0});
    rock->GetTransform().SetLocalScale({2, 1, 1});
    rock->AddComponent<NavObstacle>().size = {0.5f, 0.2f};  // turned: 0.2 along x, 1 along z
  }
  // Component sizes are full extents: the floor, 4 by 2 around (2, 0), covers x 0 to 4 and z -1 to
  // 1.
  EXPECT_FALSE(nav.IsFree({4.5f, 0, 0}));
  EXPECT_TRUE(nav.IsFree({3.9f, 0, 0.9f}));
  // The rock's 0.5 is doubled to 1 by the scale and lies along z after the turn, reaching z = 0.5.
  // Across x it reaches just 0.1 from its centre, so 2.15 below is free.
  EXPECT_FALSE(nav.IsFree({2.f, 0, 0.45f})) << "inside the turned rock";
  EXPECT_TRUE(nav.IsFree({2.15f, 0, 0.45f}));
  rock->SetActive(false);
  floor->SetActive(false);
  EXPECT_TRUE(nav.IsFree({2.f, 0, 0.45f}));
  // With no area left the floor has no edge, so a far point is walkable as well.
  EXPECT_TRUE(nav.IsFree({40.f, 0, 0}));
  EXPECT_TRUE(nav.Space().Obstacles().empty());
}

TEST_F(NavAgentTest, ZeroGameTimeMovesNothing) {
  NavAgent& a = MakeAgent({0, 0, 0});
  a.SetDestination({5, 0, 0});
  // The frames still run, but each passes zero game time, so the agent must not advance on real
  // time.
  rt.GetClock().SetTimeScale(0.f);
  Run(1.0);
  EXPECT_EQ(a.GetTransform().Position(), glm::vec3(0, 0, 0));
}

}  // namespace
