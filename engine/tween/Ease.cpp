/*
 * Maps progress to an eased fraction with one closed formula per shape. Both ends return before
 * the switch, so the formulas only see values strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/math/Trig.h"

namespace engine {

float EaseValue(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // also catches NaN
  if (t >= 1.f) return 1.f;
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - engine::Cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return engine::Sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return -(engine::Cos(kPi * t) - 1.f) * 0.5f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad: {
      // Two halves meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives u = 0.5 and 0.875.
      if (t < 0.5f) return 2.f * t * t;
      const float u = -2.f * t + 2.f;
      return 1.f - u * u * 0.5f;
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      const float u = -2.f * t + 2.f;
      return 1.f - u * u * u * 0.5f;
    }
  }
  // Reached only for a value outside the enumerators, which plays as linear.
  return t;
}

}  // namespace engine
