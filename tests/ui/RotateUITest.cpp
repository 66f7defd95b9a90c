#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "ui/RotateUI.h"

using namespace engine;

TEST(RotateUI, TurnsAboutItsOwnZByGameTime) {
  const struct {
    const char* name;
    float speed;
    bool canRotate;
    float timeScale;
    float degrees;  // after one second of real time
  } cases[] = {
      {"counter-clockwise", 90.f, true, 1.f, 90.f}, {"clockwise", -90.f, true, 1.f, -90.f},
      {"half speed game", 90.f, true, 0.5f, 45.f},  {"paused game", 90.f, true, 0.f, 0.f},
      {"switched off", 90.f, false, 1.f, 0.f},      {"default speed", 10.f, true, 1.f, 10.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    SceneObject& ring = rt.GetWorld().CreateObject("ring");
    // Tilted about x, so a turn about the world's z would not keep the element's own axis.
    ring.GetTransform().SetLocalEulerAngles({30.f, 0.f, 0.f});
    const glm::vec3 axis = ring.GetTransform().TransformDirection({0, 0, 1});
    RotateUI& rotate = ring.AddComponent<RotateUI>();
    rotate.speed = c.speed;
    rotate.canRotate = c.canRotate;
    rt.GetClock().SetTimeScale(c.timeScale);
    for (int i = 0; i < 32; ++i) rt.Tick(1.0 / 32.0);

    const Transform& t = ring.GetTransform();
    const glm::vec3 z = t.TransformDirection({0, 0, 1});
    EXPECT_NEAR(glm::dot(z, axis), 1.f, 1e-5f);
    // The element's right side, seen in its own unturned frame: (cos a, sin a).
    const glm::vec3 right = glm::inverse(QuatFromEuler({30.f, 0.f, 0.f})) * t.Right();
    const float a = c.degrees * std::numbers::pi_v<float> / 180.f;
    EXPECT_NEAR(right.x, std::cos(a), 1e-4f);
    EXPECT_NEAR(right.y, std::sin(a), 1e-4f);
  }
}
