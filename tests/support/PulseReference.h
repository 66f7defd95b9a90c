#pragma once
#include <cmath>
#include <numbers>

namespace test {

/// The scale a pulsing element shows `seconds` after its pulse began, worked out by hand: the
/// 2.25 s loop's time eased in-out by a sine gives the timeline position; each swell (to `peak`
/// and back, twice, after a 1.2 s rest) eases out quadratically between its ends.
inline double PulseReference(double seconds, double peak) {
  const double loopTime = std::fmod(seconds, 2.25);
  const double pos = 2.25 * (1.0 - std::cos(std::numbers::pi * loopTime / 2.25)) / 2.0;
  auto step = [pos](double a, double b, double from, double to) {
    const double u = (pos - a) / (b - a);
    return from + (to - from) * (1.0 - (1.0 - u) * (1.0 - u));
  };
  if (pos < 1.2) return 1.0;
  if (pos < 1.45) return step(1.2, 1.45, 1.0, peak);
  if (pos < 1.75) return step(1.45, 1.75, peak, 1.0);
  if (pos < 2.0) return step(1.75, 2.0, 1.0, peak);
  return step(2.0, 2.25, peak, 1.0);
}

}  // namespace test
