/*
 * Compares the engine's float trigonometry, quaternion and projection functions with those of the
 * standard library and glm on fixed inputs. ExpectNear measures the gap in units in the last
 * place, so its bound scales with the expected value; the slerp check uses an absolute tolerance
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Trig.h"

namespace {

// Within `ulps` units in the last place of `expected` (the game's numbers must stay what glm's
// and the C library's float functions gave, to a rounding).
void ExpectNear(float got, float expected, int ulps, const char* what) {
  // For an expected 1 the unit is about 1.2e-7. For 0 it is the smallest denormal, so the 1e-30
  // added below sets the bound.
  const float unit = std::nextafter(std::fabs(expected), INFINITY) - std::fabs(expected);
  EXPECT_LE(std::fabs(got - expected), ulps * unit + 1e-30f)
      << what << ": " << got << " vs " << expected;
}

TEST(Trig, TheFunctionsAgreeWithTheFloatOnesToARounding) {
  for (float x :
       {-7.5f, -3.14159265f, -1.f, -0.3f, 0.f, 1e-4f, 0.5f, 1.f, 1.5707963f, 2.5f, 100.f}) {
    ExpectNear(engine::Sin(x), std::sin(x), 1, "sin");
    ExpectNear(engine::Cos(x), std::cos(x), 1, "cos");
    // Near a pole tan magnifies the slightest difference, so 1.5707963, whose cosine is about
    // -4e-8, gets only the other checks.
    if (std::fabs(std::cos(x)) > 1e-3f) ExpectNear(engine::Tan(x), std::tan(x), 2, "tan");
    ExpectNear(engine::Atan2(x, 0.75f), std::atan2(x, 0.75f), 1, "atan2");
    ExpectNear(engine::Atan2(0.75f, x), std::atan2(0.75f, x), 1, "atan2");
  }
  for (float x : {-1.f, -0.9f, -0.5f, 0.f, 0.25f, 0.7f, 0.99999f, 1.f}) {
    ExpectNear(engine::Asin(x), std::asin(x), 1, "asin");
    ExpectNear(engine::Acos(x), std::acos(x), 1, "acos");
  }
}

TEST(Trig, QuaternionsAndTheProjectionAreGlmsToARounding) {
  const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, -1.f, 0.5f));
  for (float angle : {-2.f, 0.f, 0.4f, 3.f}) {
    const glm::quat mine = engine::AngleAxis(angle, axis);
    const glm::quat theirs = glm::angleAxis(angle, axis);
    for (int i = 0; i < 4; ++i) ExpectNear(mine[i], theirs[i], 2, "angle-axis");
  }
  const glm::quat a = glm::angleAxis(0.3f, axis);
  const glm::quat b = glm::angleAxis(2.2f, glm::vec3(0.f, 1.f, 0.f));
  const glm::quat nearlyA = glm::angleAxis(0.3f + 1e-5f, axis);
  for (float t : {0.f, 0.25f, 0.5f, 1.f}) {
    // -b is the same rotation as b but has a negative dot product with a, so the short way needs a
    // sign flip. nearlyA is so close to a that dividing by the sine of the angle between them
    // would be unstable.
    for (const glm::quat& to : {b, -b, nearlyA}) {
      const glm::quat mine = engine::Slerp(a, to, t);
      const glm::quat theirs = glm::slerp(a, to, t);
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(mine[i], theirs[i], 2e-6f) << "slerp at " << t;
    }
  }
  const glm::mat4 mine = engine::Perspective(0.9f, 540.f / 960.f, 0.3f, 200.f);
  const glm::mat4 theirs = glm::perspective(0.9f, 540.f / 960.f, 0.3f, 200.f);
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) ExpectNear(mine[c][r], theirs[c][r], 2, "perspective");
  }
}

}  // namespace
