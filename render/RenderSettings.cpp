/*
 * Converts colours between linear light and display values channel by channel, clamping to 0..1
 * first so that `pow` gets no negative base.
 */
#include "render/RenderSettings.h"

#include <cmath>

namespace render {

glm::vec3 LinearToSrgb(glm::vec3 linear) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) {
    const float c = linear[i] < 0.f ? 0.f : (linear[i] > 1.f ? 1.f : linear[i]);
    out[i] = c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
  }
  return out;
}

glm::vec3 DisplayToLinear(glm::vec3 display) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) {
    const float c = display[i] < 0.f ? 0.f : (display[i] > 1.f ? 1.f : display[i]);
    // A plain power curve, not the piecewise one above: 0.5 becomes about 0.218.
    out[i] = std::pow(c, 2.2f);
  }
  return out;
}

}  // namespace render
