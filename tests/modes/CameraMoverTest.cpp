#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/ui/FloatingJoystick.h"
#include "modes/CameraMover.h"
#include "tests/support/RecordingServices.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 32.0;  // exact in binary, so flight times add up exactly
constexpr float kDt = 1.f / 32.f;
const glm::vec3 kOffset{0.f, 10.f, -8.f};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// A hero at the origin, the hub that knows it and its joystick, and a rig placed at `kOffset`
// from the hero with a straight-line curve, so a flight's fraction is its normalised time.
struct CameraMoverTest : testing::Test {
  Runtime rt;
  World& world = rt.GetWorld();
  SceneObject& hero = world.CreateObject("hero");
  FloatingJoystick& joystick = world.CreateObject("joystick").AddComponent<FloatingJoystick>();
  GameData& hub = test::AddWired<GameData>(world, "GameData", [this](GameData& g) {
    g.PlayerObject = &hero;
    g.Joystick = &joystick;
  });
  CameraMover& mover = MakeRig(kOffset, &hero);
  Transform& boss = world.CreateObject("boss").GetTransform();

  CameraMover& MakeRig(glm::vec3 at, SceneObject* player) {
    CreationBatch batch(world);
    SceneObject& rig = world.CreateObject("rig");
    rig.GetTransform().SetPosition(at);
    CameraMover& m = rig.AddComponent<CameraMover>();
    m._player = player;
    m._joystick = &joystick;
    m._curve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    return m;
  }
  glm::vec3 Rig() const { return mover.GetTransform().Position(); }
  bool ArrivalPending() { return world.Routines().IsRunning(mover.CameraReachedTargetCallback); }
  // Ticks until the current flight has ended; returns the frames it took.
  int FlyToEnd() {
    int n = 0;
    while (mover.MovingToTarget() && n < 1000) {
      rt.Tick(kFrame);
      ++n;
    }
    return n;
  }
};

}  // namespace

TEST_F(CameraMoverTest, FollowsTheHeroAtTheOffsetMeasuredAtCreation) {
  EXPECT_EQ(mover.CameraOffset(), kOffset);
  EXPECT_EQ(mover.DefaultCameraOffset(), kOffset);
  EXPECT_TRUE(mover.FollowingPlayer());
  hero.GetTransform().SetPosition({3.f, 0.f, 4.f});
  rt.Tick(kFrame);
  ExpectNear(Rig(), glm::vec3(3.f, 0.f, 4.f) + kOffset);

  mover.SetCameraFollowingPlayer(false);
  hero.GetTransform().SetPosition({-2.f, 0.f, 0.f});
  rt.Tick(kFrame);
  ExpectNear(Rig(), glm::vec3(3.f, 0.f, 4.f) + kOffset);
}

TEST_F(CameraMoverTest, FlightTimeIsOnePointTwoSecondsPlusAnEighthPerUnit) {
  const struct { float distance, seconds; } cases[] = {{0.f, 1.2f}, {8.f, 2.2f}, {16.f, 3.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    // Parked flight: onto the target itself.
    boss.SetPosition(Rig() + glm::vec3(c.distance, 0.f, 0.f));
    mover.MoveToTarget(boss);
    EXPECT_NEAR(mover.DistanceToMove(), c.distance, 1e-4f);
    EXPECT_NEAR(mover.TimeToMove(), c.seconds, 1e-5f);
    // Framing flight: onto the target plus the follow offset.
    boss.SetPosition(hero.GetTransform().Position() + glm::vec3(0.f, 0.f, c.distance));
    mover.MoveToTarget(
        boss, [] {}, false);
    EXPECT_NEAR(mover.DistanceToMove(), c.distance, 1e-4f);
    EXPECT_NEAR(mover.TimeToMove(), c.seconds, 1e-5f);
  }
}

TEST_F(CameraMoverTest, FramingFlightFollowsTheCurveHoldsOnRealTimeThenHandsBack) {
  boss.SetPosition({8.f, 0.f, 0.f});
  const glm::vec3 start = Rig(), end = boss.Position() + kOffset;
  int calls = 0;
  mover.MoveToTarget(
      boss, [&] { ++calls; }, true);
  EXPECT_FALSE(joystick.Enabled());
  EXPECT_FALSE(mover.FollowingPlayer());
  EXPECT_TRUE(mover.MovingToTarget());
  EXPECT_EQ(mover.TargetPos(), end);
  EXPECT_NEAR(mover.TimeToMove(), 2.2f, 1e-6f);
  // Neither the hero nor the target moving changes where the flight goes.
  hero.GetTransform().SetPosition({-5.f, 0.f, 0.f});
  boss.SetPosition({30.f, 0.f, 0.f});

  // Each step places the rig by the time spent before it, then counts the frame: 2.2 s of
  // flight take 71 frames of 1/32 s, and the last one stops short of the end point.
  for (int k = 1; k <= 71; ++k) {
    rt.Tick(kFrame);
    const float f = std::min(static_cast<float>(k - 1) * kDt / mover.TimeToMove(), 1.f);
    ASSERT_NO_FATAL_FAILURE(ExpectNear(Rig(), start + (end - start) * f)) << "frame " << k;
    ASSERT_EQ(mover.MovingToTarget(), k < 71) << "frame " << k;
  }
  const glm::vec3 arrived = Rig();
  EXPECT_LT(arrived.x, end.x);
  EXPECT_TRUE(ArrivalPending());

  // The hold counts real time: 0.2 s are 7 frames whatever the game's time scale.
  rt.GetClock().SetTimeScale(4.f);
  for (int k = 1; k <= 6; ++k) {
    rt.Tick(kFrame);
    EXPECT_EQ(Rig(), arrived);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(joystick.Enabled());
    EXPECT_FALSE(mover.FollowingPlayer());
  }
  rt.Tick(kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(joystick.Enabled());
  EXPECT_TRUE(mover.FollowingPlayer());
  EXPECT_FALSE(mover.CurrentTarget());
  rt.Tick(kFrame);
  ExpectNear(Rig(), glm::vec3(-5.f, 0.f, 0.f) + kOffset);
  EXPECT_EQ(calls, 1);
}

TEST_F(CameraMoverTest, UndelayedArrivalStepWaitsOneFrame) {
  boss.SetPosition(hero.GetTransform().Position());  // zero distance: 1.2 s, 39 frames
  int calls = 0;
  mover.MoveToTarget(
      boss, [&] { ++calls; }, false);
  EXPECT_EQ(FlyToEnd(), 39);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(joystick.Enabled());
  rt.Tick(kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(joystick.Enabled());
  EXPECT_TRUE(mover.FollowingPlayer());
}

TEST_F(CameraMoverTest, BossViewFliesThereHoldsAndFliesBackWithTheJoystickOffUntilHome) {
  boss.SetPosition({8.f, 0.f, 0.f});
  mover.MoveToTarget(
      boss, [this] { mover.FocusOnPlayer(); }, true);
  float farthest = 0.f;
  int returnEnded = -1;
  for (int frame = 1; frame <= 400 && returnEnded < 0; ++frame) {
    const bool flyingBack = mover.MovingToTarget() && mover.CurrentTarget() == &hero;
    rt.Tick(kFrame);
    farthest = std::max(farthest, Rig().x);
    if (flyingBack && !mover.MovingToTarget()) returnEnded = frame;
    ASSERT_FALSE(joystick.Enabled()) << "frame " << frame;
  }
  ASSERT_GT(returnEnded, 0);
  EXPECT_GT(farthest, 7.9f);
  ExpectNear(Rig(), kOffset, 0.1f);
  rt.Tick(kFrame);  // the return's arrival step runs one frame later
  EXPECT_TRUE(joystick.Enabled());
  EXPECT_TRUE(mover.FollowingPlayer());
  rt.Tick(kFrame);
  ExpectNear(Rig(), kOffset);
}

TEST_F(CameraMoverTest, MovingCallbackEnablesTheHubsJoystickControl) {
  FloatingJoystick& other = world.CreateObject("hud stick").AddComponent<FloatingJoystick>();
  hub.Joystick = &other;
  other.SetEnabled(false);
  joystick.SetEnabled(false);
  mover.MovingCallback();
  EXPECT_TRUE(other.Enabled());
  EXPECT_FALSE(joystick.Enabled());
}

TEST_F(CameraMoverTest, CannonModeParksAtThePointThenReturnsTwoRealSecondsAfterItEnds) {
  Transform& point = world.CreateObject("cannon camera point").GetTransform();
  point.SetPosition({20.f, 5.f, 0.f});
  mover.EnableCannonMode(point);
  EXPECT_FALSE(mover.FollowingPlayer());
  EXPECT_EQ(mover.TargetPos(), point.Position());  // the point itself, no follow offset
  EXPECT_TRUE(joystick.Enabled());                 // the cannon is aimed with a finger
  FlyToEnd();
  const glm::vec3 parked = Rig();
  ExpectNear(parked, point.Position(), 0.3f);
  hero.GetTransform().SetPosition({1.f, 0.f, 1.f});
  for (int k = 0; k < 100; ++k) rt.Tick(kFrame);
  EXPECT_EQ(Rig(), parked);
  EXPECT_FALSE(mover.FollowingPlayer());
  EXPECT_EQ(world.Routines().Count(), 0);

  mover.DisableCannonMode();
  rt.GetClock().SetTimeScale(0.25f);  // a slowed game does not stretch the wait
  for (int k = 1; k <= 63; ++k) rt.Tick(kFrame);
  EXPECT_FALSE(mover.MovingToTarget());
  EXPECT_EQ(Rig(), parked);
  rt.Tick(kFrame);
  EXPECT_TRUE(mover.MovingToTarget());
  EXPECT_FALSE(joystick.Enabled());
  rt.GetClock().SetTimeScale(1.f);
  FlyToEnd();
  rt.Tick(kFrame);
  EXPECT_TRUE(joystick.Enabled());
  EXPECT_TRUE(mover.FollowingPlayer());
  rt.Tick(kFrame);
  ExpectNear(Rig(), glm::vec3(1.f, 0.f, 1.f) + kOffset);
}

TEST_F(CameraMoverTest, ATurnBegunWhileTheCameraHeadsElsewhereKeepsTheCameraAndTheJoystick) {
  Transform& point = world.CreateObject("cannon camera point").GetTransform();
  point.SetPosition({20.f, 5.f, 0.f});
  struct Case {
    const char* name;
    bool afterATurn;  // else after a flight to the hero that switched the joystick off
  };
  for (const Case c : {Case{"right after a turn", true}, Case{"during a flight home", false}}) {
    SCOPED_TRACE(c.name);
    if (c.afterATurn) {
      mover.EnableCannonMode(point);
      FlyToEnd();
      mover.DisableCannonMode();
      rt.Tick(kFrame);
    } else {
      mover.FocusOnPlayer();
      rt.Tick(kFrame);
      ASSERT_FALSE(joystick.Enabled());
    }
    mover.EnableCannonMode(point);
    EXPECT_TRUE(joystick.Enabled()) << "the turn is aimed with a finger";
    for (int k = 0; k < 400; ++k) rt.Tick(kFrame);
    ExpectNear(Rig(), point.Position(), 0.3f);
    EXPECT_FALSE(mover.FollowingPlayer()) << "no return from the earlier flight";
    EXPECT_TRUE(joystick.Enabled());
    mover.DisableCannonMode();
    for (int k = 0; k < 400; ++k) rt.Tick(kFrame);
    EXPECT_TRUE(mover.FollowingPlayer());
  }
}

TEST_F(CameraMoverTest, FramingFlightMeasuresAZeroOffsetFirstButAParkedFlightDoesNot) {
  CameraMover& unwired = MakeRig({1.f, 6.f, -3.f}, nullptr);
  EXPECT_EQ(unwired.CameraOffset(), glm::vec3(0.f));
  hero.GetTransform().SetPosition({1.f, 0.f, 1.f});
  unwired._player = &hero;

  boss.SetPosition({8.f, 0.f, 0.f});
  unwired.MoveToTarget(boss);
  EXPECT_EQ(unwired.CameraOffset(), glm::vec3(0.f));
  EXPECT_EQ(unwired.TargetPos(), boss.Position());

  unwired.MoveToTarget(
      boss, [] {}, false);
  EXPECT_EQ(unwired.CameraOffset(), glm::vec3(0.f, 6.f, -4.f));
  EXPECT_EQ(unwired.TargetPos(), glm::vec3(8.f, 6.f, -4.f));
}

TEST_F(CameraMoverTest, CurveLeavingZeroToOneStillKeepsTheRigBetweenStartAndEnd) {
  // Dips below 0 early and overshoots 1 from about a third of the way on.
  mover._curve = AnimationCurve{};
  mover._curve.AddKey(0.f, -1.f);
  mover._curve.AddKey(0.5f, 2.f);
  mover._curve.AddKey(1.f, 1.f);
  boss.SetPosition({16.f, 0.f, 0.f});
  const glm::vec3 start = Rig(), end = boss.Position() + kOffset;
  mover.MoveToTarget(
      boss, [] {}, false);
  int atStart = 0, atEnd = 0;
  while (mover.MovingToTarget()) {
    rt.Tick(kFrame);
    const glm::vec3 p = Rig();
    ASSERT_EQ(p.y, start.y);
    ASSERT_EQ(p.z, start.z);
    ASSERT_GE(p.x, start.x);
    ASSERT_LE(p.x, end.x);
    atStart += p.x == start.x;
    atEnd += p.x == end.x;
  }
  EXPECT_GE(atStart, 5);
  EXPECT_GE(atEnd, 30);
}

TEST_F(CameraMoverTest, GiantFramingTweenSuspendsFollowingThenWidensAndComesBack) {
  Transform& point = world.CreateObject("capsule camera point").GetTransform();
  point.SetPosition({0.f, 16.f, -14.f});
  const glm::vec3 d = Rig() - point.Position();
  mover.EnableCapsulePlayerMode(point);
  EXPECT_FALSE(mover.FollowingPlayer());
  EXPECT_TRUE(mover.CameraUpdatePos());
  EXPECT_EQ(mover.CameraOffset(), kOffset + d);

  hero.GetTransform().SetPosition({2.f, 0.f, 0.f});  // not followed while the tween runs
  for (int k = 1; k <= 15; ++k) {
    rt.Tick(kFrame);
    EXPECT_EQ(Rig().x, 0.f);
    EXPECT_TRUE(mover.CameraUpdatePos());
  }
  rt.Tick(kFrame);  // 0.5 s
  EXPECT_FALSE(mover.CameraUpdatePos());
  ExpectNear(Rig(), point.Position());
  rt.Tick(kFrame);
  ExpectNear(Rig(), point.Position());  // parked until the giant is ready

  // The giant is ready: followed at the wider framing.
  mover.CalculateCurrentCameraOffset();
  mover.SetCameraFollowingPlayer(true);
  const glm::vec3 wide = point.Position() - glm::vec3(2.f, 0.f, 0.f);
  ExpectNear(mover.CameraOffset(), wide);
  hero.GetTransform().SetPosition({4.f, 0.f, 0.f});
  rt.Tick(kFrame);
  ExpectNear(Rig(), glm::vec3(4.f, 0.f, 0.f) + wide);

  // The giant mode ends: back to the default framing over 0.2 s, following all the while.
  mover.DisableCapsulePlayerMode();
  EXPECT_EQ(mover.CameraOffset(), kOffset);
  EXPECT_FALSE(mover.CameraUpdatePos());
  EXPECT_TRUE(mover.FollowingPlayer());
  for (int k = 0; k < 7; ++k) rt.Tick(kFrame);  // 0.21875 s
  ExpectNear(Rig(), glm::vec3(4.f, 0.f, 0.f) + kOffset);
}

TEST_F(CameraMoverTest, FramingTweenHoldsAFlightUnderWay) {
  boss.SetPosition({8.f, 0.f, 0.f});
  mover.MoveToTarget(
      boss, [] {}, false);
  for (int k = 0; k < 5; ++k) rt.Tick(kFrame);
  const float spent = mover.CurrentMoveTime();
  ASSERT_GT(spent, 0.f);
  Transform& point = world.CreateObject("capsule camera point").GetTransform();
  point.SetPosition(Rig() + glm::vec3(0.f, 4.f, -4.f));
  mover.EnableCapsulePlayerMode(point);
  for (int k = 0; k < 15; ++k) {
    rt.Tick(kFrame);
    EXPECT_EQ(mover.CurrentMoveTime(), spent);
    EXPECT_TRUE(mover.MovingToTarget());
  }
  rt.Tick(kFrame);  // the tween completes after the frame's flight step
  rt.Tick(kFrame);
  EXPECT_EQ(mover.CurrentMoveTime(), spent + kDt);
}

TEST_F(CameraMoverTest, PendingArrivalStepOutlivesANewFlightUntilThatFlightArrives) {
  boss.SetPosition({8.f, 0.f, 0.f});
  int first = 0, second = 0;
  mover.MoveToTarget(
      boss, [&] { ++first; }, true);
  FlyToEnd();
  ASSERT_TRUE(ArrivalPending());
  const RoutineHandle pending = mover.CameraReachedTargetCallback;

  // Game time runs eight times faster, so the second flight's 1.2 s end within the first
  // arrival's 0.2 s hold of real time.
  rt.GetClock().SetTimeScale(8.f);
  mover.MoveToTarget(
      boss, [&] { ++second; }, false);
  EXPECT_TRUE(world.Routines().IsRunning(pending));
  EXPECT_EQ(FlyToEnd(), 5);
  EXPECT_FALSE(world.Routines().IsRunning(pending));
  for (int k = 0; k < 20; ++k) rt.Tick(kFrame);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);  // run by its own step only, not also by the stopped one
  EXPECT_TRUE(mover.FollowingPlayer());
}

TEST(CameraMoverAlone, WithoutHubOrHeroNothingMovesAndNothingFails) {
  Runtime rt;
  CameraMover& mover = rt.GetWorld().CreateObject("rig").AddComponent<CameraMover>();
  mover.GetTransform().SetPosition({1.f, 2.f, 3.f});
  EXPECT_EQ(mover.CameraOffset(), glm::vec3(0.f));
  mover.FocusOnPlayer();
  EXPECT_FALSE(mover.MovingToTarget());
  mover.MovingCallback();
  mover.DisableCapsulePlayerMode();
  for (int k = 0; k < 10; ++k) rt.Tick(kFrame);
  EXPECT_EQ(mover.GetTransform().Position(), glm::vec3(1.f, 2.f, 3.f));
  EXPECT_TRUE(mover.FollowingPlayer());
}
