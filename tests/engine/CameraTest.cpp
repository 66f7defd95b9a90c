/*
 * Checks how the camera maps world points to pixels and back, what its matrices produce, and which
 * camera counts as the main one. Most points are placed along the camera's own axes, so the
 * expected pixel is known without working through the rotation: straight ahead is the centre of
 * the 1080 x 2340 screen, (540, 1170). The z of a screen point is the distance along the camera's
 * forward axis in world units, not a clip depth. The main camera tests build their own runtimes,
 * because the answer depends on which cameras exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A camera above and behind the origin, turned and tilted, on a portrait phone screen.
class CameraFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.GetScreen().SetSize(1080, 2340);
    SceneObject& o = rt.GetWorld().CreateObject("camera");
    o.GetTransform().SetPosition({2.f, 8.f, -6.f});
    o.GetTransform().SetEulerAngles({35.f, -20.f, 0.f});
    camera = &o.AddComponent<Camera>();
  }
  Transform& T() { return camera->GetTransform(); }

  Runtime rt;
  Camera* camera = nullptr;
};

// Takes away the part of v that runs along the ray and measures what is left, which is the
// perpendicular distance. The direction must have unit length. The ray counts as an endless line,
// so a point behind its origin is measured the same way.
float DistanceToRay(const Ray& ray, glm::vec3 p) {
  const glm::vec3 v = p - ray.origin;
  return glm::length(v - ray.direction * glm::dot(v, ray.direction));
}

}  // namespace

TEST_F(CameraFixture, PointStraightAheadLandsAtTheScreenCentre) {
  const glm::vec3 s = camera->WorldToScreenPoint(T().Position() + T().Forward() * 7.f);
  EXPECT_NEAR(s.x, 540.f, 1e-2f);
  EXPECT_NEAR(s.y, 1170.f, 1e-2f);
  EXPECT_NEAR(s.z, 7.f, 1e-4f);
}

TEST_F(CameraFixture, TheViewFollowsEveryMoveOfTheCameraAndOfWhatCarriesIt) {
  // The view is kept between moves: after each one, the point straight ahead must still land
  // at the centre, whatever moved.
  World& w = rt.GetWorld();
  Transform& rig = w.CreateObject("rig").GetTransform();
  Transform& arm = w.CreateObject("arm", &rig).GetTransform();
  Transform& other = w.CreateObject("other").GetTransform();
  struct Move {
    const char* name;
    std::function<void()> apply;
  };
  // The moves add up, so their order matters: the arm and the rig can affect the camera only once
  // it hangs under the arm, and the rig then tests a change two levels up. The last move takes it
  // back to the root.
  const Move moves[] = {
      {"itself",
       [&] {
         T().SetPosition({1.f, 5.f, -3.f});
       }},
      {"turned",
       [&] {
         T().SetEulerAngles({20.f, 40.f, 0.f});
       }},
      {"under the arm", [&] { T().SetParent(&arm, false); }},
      {"the arm",
       [&] {
         arm.SetLocalPosition({0.f, 2.f, 1.f});
       }},
      {"the rig turned",
       [&] {
         rig.SetLocalEulerAngles({0.f, 75.f, 0.f});
       }},
      {"the rig moved",
       [&] {
         rig.SetLocalPosition({-4.f, 0.f, 3.f});
       }},
      {"to another parent", [&] { T().SetParent(&other, false); }},
      {"the other parent",
       [&] {
         other.SetLocalEulerAngles({10.f, -30.f, 0.f});
       }},
      {"to the root", [&] { T().SetParent(nullptr, false); }},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    move.apply();
    // The point is computed from the pose after the move, so a view left over from before it would
    // put the point off centre.
    const glm::vec3 s = camera->WorldToScreenPoint(T().Position() + T().Forward() * 7.f);
    EXPECT_NEAR(s.x, 540.f, 1e-2f);
    EXPECT_NEAR(s.y, 1170.f, 1e-2f);
    EXPECT_NEAR(s.z, 7.f, 1e-4f);
  }
}

TEST_F(CameraFixture, RightAndUpOfTheCameraAreRightAndUpOnScreen) {
  // Ten units ahead, half the screen height covers tan(30) * 10 = 5.77 units in 1170 pixels, so
  // one unit is about 203 pixels. The checks for more than one pixel therefore test the direction,
  // not the amount.
  const glm::vec3 ahead = T().Position() + T().Forward() * 10.f;
  const glm::vec3 right = camera->WorldToScreenPoint(ahead + T().Right());
  const glm::vec3 up = camera->WorldToScreenPoint(ahead + T().Up());
  EXPECT_GT(right.x, 541.f);
  EXPECT_NEAR(right.y, 1170.f, 1e-2f);
  EXPECT_GT(up.y, 1171.f);
  EXPECT_NEAR(up.x, 540.f, 1e-2f);
  // At the top edge of a 60 degree view, 10 units away, the point is tan(30) * 10 up.
  const glm::vec3 top =
      camera->WorldToScreenPoint(ahead + T().Up() * (10.f * std::tan(glm::radians(30.f))));
  EXPECT_NEAR(top.y, 2340.f, 0.5f);
}

TEST_F(CameraFixture, PointBehindTheCameraHasNegativeDepth) {
  const glm::vec3 s =
      camera->WorldToScreenPoint(T().Position() - T().Forward() * 5.f + T().Right());
  EXPECT_NEAR(s.z, -5.f, 1e-4f);
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  // This point lies in the camera's own plane, where the perspective divide would be by zero.
  const glm::vec3 inPlane = camera->WorldToScreenPoint(T().Position() + T().Right());
  EXPECT_NEAR(inPlane.z, 0.f, 1e-4f);
  EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y)) << "w = 0 must stay finite";
}

TEST_F(CameraFixture, ScreenPointToRayAndBackRoundTrip) {
  const glm::vec2 pixels[] = {{540, 1170}, {0, 0}, {100, 2000}, {1080, 2340}, {900, 300}};
  for (glm::vec2 px : pixels) {
    const Ray ray = camera->ScreenPointToRay(px);
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    // Projecting onto the forward axis measures depth, so this holds for corner rays too, although
    // they start farther from the camera than nearClip.
    EXPECT_NEAR(glm::dot(ray.origin - T().Position(), T().Forward()), camera->nearClip, 1e-4f)
        << "the ray starts on the near plane";
    const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(12.f));
    EXPECT_NEAR(back.x, px.x, 0.05f) << px.x << "," << px.y;
    EXPECT_NEAR(back.y, px.y, 0.05f) << px.x << "," << px.y;
    // Twelve units along a slanted ray give less than 12 of depth. A corner ray here is about
    // 1.185 long per unit of depth, so it gains only about 10.1, and the bound of 6 just makes
    // sure the point is well in front.
    EXPECT_GT(back.z, 12.f * 0.5f);
  }
  // The ray through the screen point of a world point passes through that point.
  const glm::vec3 target{-3.f, 0.f, 9.f};
  const glm::vec3 s = camera->WorldToScreenPoint(target);
  EXPECT_LT(DistanceToRay(camera->ScreenPointToRay({s.x, s.y}), target), 1e-3f);
}

TEST_F(CameraFixture, MatricesMapNearAndFarToOpenGlDepth) {
  const glm::mat4 vp = camera->ProjectionMatrix() * camera->ViewMatrix();
  // Divides by w to get from clip space to normalised depth, which runs from -1 at the near plane
  // to 1 at the far one.
  auto ndcZ = [&](float distance) {
    const glm::vec4 c = vp * glm::vec4(T().Position() + T().Forward() * distance, 1.f);
    return c.z / c.w;
  };
  EXPECT_NEAR(ndcZ(camera->nearClip), -1.f, 1e-4f);
  EXPECT_NEAR(ndcZ(camera->farClip), 1.f, 1e-3f);
  const glm::vec4 eye = camera->ViewMatrix() * glm::vec4(T().Position() + T().Forward() * 4.f, 1.f);
  EXPECT_NEAR(eye.z, -4.f, 1e-4f) << "eye space looks down -z";
}

TEST_F(CameraFixture, DepthTextureRequestIsRemembered) {
  EXPECT_FALSE(camera->DepthTextureRequested());
  camera->RequestDepthTexture();
  EXPECT_TRUE(camera->DepthTextureRequested());
}

TEST(CameraMain, IsTheFirstActiveEnabledCameraTaggedMainCamera) {
  Runtime rt;
  World& w = rt.GetWorld();
  EXPECT_EQ(Camera::Main(), nullptr);
  // The untagged camera is created first, so being the oldest is not enough to be chosen. The tags
  // are set after the components are added, so the choice has to take later tagging into account.
  auto& untagged = w.CreateObject("ui camera").AddComponent<Camera>();
  auto& first = w.CreateObject("main").AddComponent<Camera>();
  auto& second = w.CreateObject("main 2").AddComponent<Camera>();
  first.Object().SetTag("MainCamera");
  second.Object().SetTag("MainCamera");
  (void)untagged;
  EXPECT_EQ(Camera::Main(), &first);

  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  first.SetEnabled(true);  // re-enabled: still first in creation order
  EXPECT_EQ(Camera::Main(), &first);
  first.Object().SetActive(false);
  EXPECT_EQ(Camera::Main(), &second);
  // The first camera's object is still inactive, so destroying the second leaves no candidate. The
  // result must be null straight away, without a tick in between.
  w.Destroy(second.Object());
  EXPECT_EQ(Camera::Main(), nullptr);
}

// Main is static, so it could hold on to a camera of a runtime that is gone. The inner block
// destroys the first runtime before the second one, which has no cameras, is asked.
TEST(CameraMain, DoesNotOutliveItsRun) {
  {
    Runtime rt;
    rt.GetWorld().CreateObject("main").AddComponent<Camera>().Object().SetTag("MainCamera");
    ASSERT_NE(Camera::Main(), nullptr);
  }
  Runtime rt;
  EXPECT_EQ(Camera::Main(), nullptr);
}
