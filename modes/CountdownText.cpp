/*
 * Turns seconds into clock text, clamping first because casting a not-a-number or out-of-range
 * value to an integer is undefined.
 */
#include "modes/CountdownText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void WriteCountdownText(float seconds, std::string& out) {
  const double left = std::isnan(seconds) ? 0.0 : std::clamp<double>(seconds, 0.0, 1e8);
  const long whole = static_cast<long>(std::floor(left));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", whole / 60, whole % 60);
  out = buffer;
}
