/*
 * Computes trigonometry in double and rounds to float at the end, so tiny differences between
 * maths libraries rarely survive into the result. The rotation and projection helpers build on
 * these wrappers to gain the same property.
 */
#include "engine/math/Trig.h"

#include <cmath>
#include <limits>

namespace engine {

float Sin(float radians) {
  return static_cast<float>(std::sin(static_cast<double>(radians)));
}

float Cos(float radians) {
  return static_cast<float>(std::cos(static_cast<double>(radians)));
}

float Tan(float radians) {
  return static_cast<float>(std::tan(static_cast<double>(radians)));
}

float Asin(float x) {
  return static_cast<float>(std::asin(static_cast<double>(x)));
}

float Acos(float x) {
  return static_cast<float>(std::acos(static_cast<double>(x)));
}

float Atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

// `axis` must have unit length for the result to be a unit quaternion.
glm::quat AngleAxis(float radians, glm::vec3 axis) {
  const float half = radians * 0.5f;
  const float s = Sin(half);
  return glm::quat(Cos(half), axis * s);
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) {
  float cosTheta = glm::dot(a, b);
  glm::quat z = b;
  if (cosTheta < 0.f) {
    // A quaternion and its negation are the same rotation; flipping one takes the shorter arc.
    z = -b;
    cosTheta = -cosTheta;
  }
  // Nearly the same rotation: the sine below would divide by almost nothing.
  if (cosTheta > 1.f - std::numeric_limits<float>::epsilon()) {
    return glm::quat(glm::mix(a.w, z.w, t), glm::mix(a.x, z.x, t), glm::mix(a.y, z.y, t),
                     glm::mix(a.z, z.z, t));
  }
  // The branch above also catches dot products rounded past 1, for which `Acos` would give NaN.
  const float angle = Acos(cosTheta);
  return (Sin((1.f - t) * angle) * a + Sin(t * angle) * z) / Sin(angle);
}

glm::mat4 Perspective(float fovyRadians, float aspect, float nearClip, float farClip) {
  const float tanHalf = Tan(fovyRadians / 2.f);
  glm::mat4 m(0.f);
  m[0][0] = 1.f / (aspect * tanHalf);
  m[1][1] = 1.f / tanHalf;
  m[2][2] = -(farClip + nearClip) / (farClip - nearClip);
  // Copies the negated view z into clip w. With near 1 and far 3, z = -1 maps to depth -1 and z =
  // -3 to 1 after the divide.
  m[2][3] = -1.f;
  m[3][2] = -(2.f * farClip * nearClip) / (farClip - nearClip);
  return m;
}

}  // namespace engine
