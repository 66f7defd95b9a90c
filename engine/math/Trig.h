#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Trigonometry for everything that moves the game's state, the same to the bit in every build.
// The C libraries' single-precision functions differ in their last bit between platforms (the
// desktop's glibc and the browser build's musl give other `sinf` and `cosf` for some angles),
// which a run then carries into every rotation and position after it. Their double-precision
// functions are both within one unit in the last place of a double, so the float each is rounded
// to is the same unless the exact value lies within a few double units of halfway between two
// floats: about one call in a hundred million. glm's quaternion and projection helpers call the
// float functions, hence the versions of them below.

/// The sine of `radians`.
float Sin(float radians);
/// The cosine of `radians`.
float Cos(float radians);
/// The tangent of `radians`.
float Tan(float radians);
/// The arc sine of `x` (-1..1), in radians.
float Asin(float x);
/// The arc cosine of `x` (-1..1), in radians.
float Acos(float x);
/// The angle of the point (x, y) from the x axis, in radians (-pi..pi).
float Atan2(float y, float x);

/// The rotation by `radians` about the unit vector `axis` (as `glm::angleAxis`).
glm::quat AngleAxis(float radians, glm::vec3 axis);
/// The spherical blend from `a` to `b` by `t`, along the shorter arc (as `glm::slerp`).
glm::quat Slerp(glm::quat a, glm::quat b, float t);
/// A right-handed perspective projection to clip depths -1..1 (as `glm::perspective`).
glm::mat4 Perspective(float fovyRadians, float aspect, float nearClip, float farClip);

}  // namespace engine
