#include "render/SpriteIcons.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace render {
namespace {

glm::vec4 Shade(glm::vec4 c, float k) {
  return {std::min(c.r * k, 1.f), std::min(c.g * k, 1.f), std::min(c.b * k, 1.f), c.a};
}

glm::vec4 Toward(glm::vec4 c, glm::vec4 to, float t) {
  return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t, c.a};
}

// A rounded rectangle centred on `c`, `half` its half size, as the sprite shader draws one.
void Rounded(std::vector<SpriteVertex>& out, glm::vec2 c, glm::vec2 half, float radius,
             glm::vec4 color) {
  const glm::vec4 shape{half.x, half.y, std::min(radius, std::min(half.x, half.y)),
                        float(static_cast<int>(SpriteKind::RoundedRect))};
  const glm::vec2 corner[4] = {
      {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  for (const glm::vec2& k : corner) out.push_back({{c.x + k.x, c.y + k.y, 0.f}, k, color, shape});
}

void Circle(std::vector<SpriteVertex>& out, glm::vec2 c, float r, glm::vec4 color) {
  Rounded(out, c, {r, r}, r, color);
}

// Two banknotes, one behind the other, the front one with its round emblem and corner marks.
void Money(const engine::ScreenRect& rect, glm::vec4 color, std::vector<SpriteVertex>& out) {
  const float s = std::min(rect.width, rect.height);
  const glm::vec2 c = rect.Center();
  // Both notes stay inside the rectangle: the back one reaches 0.48 of its size from the
  // centre, the front one 0.47.
  const glm::vec2 half{s * 0.44f, s * 0.29f};
  const glm::vec2 back = c + glm::vec2(s * 0.04f, s * 0.12f);
  const glm::vec2 front = c - glm::vec2(s * 0.03f, s * 0.08f);
  const glm::vec4 dark = Shade(color, 0.55f);
  const glm::vec4 light = Toward(color, {1.f, 1.f, 1.f, 1.f}, 0.45f);
  Rounded(out, back, half, s * 0.06f, dark);
  Rounded(out, back, half - glm::vec2(s * 0.04f), s * 0.04f, Shade(color, 0.8f));
  Rounded(out, front, half, s * 0.06f, dark);
  Rounded(out, front, half - glm::vec2(s * 0.04f), s * 0.04f, color);
  Circle(out, front, s * 0.15f, dark);
  Circle(out, front, s * 0.1f, light);
  Rounded(out, front, {s * 0.02f, s * 0.08f}, s * 0.02f, dark);  // the emblem's bar
  for (const float side : {-1.f, 1.f})
    Circle(out, front + glm::vec2(side * half.x * 0.68f, 0.f), s * 0.04f, light);
}

// A round badge holding a twist of DNA: two strands of beads and the rungs between them.
void Badge(const engine::ScreenRect& rect, glm::vec4 color, std::vector<SpriteVertex>& out) {
  const float s = std::min(rect.width, rect.height);
  const glm::vec2 c = rect.Center();
  const float r = s * 0.48f;
  Circle(out, c, r, Shade(color, 0.55f));
  Circle(out, c, r * 0.84f, color);
  const glm::vec4 rung = Toward(color, {1.f, 1.f, 1.f, 1.f}, 0.35f);
  const glm::vec4 near{1.f, 1.f, 1.f, color.a};
  const glm::vec4 far = Toward(color, {1.f, 1.f, 1.f, 1.f}, 0.6f);
  constexpr int kBeads = 6;
  const float height = r * 1.2f, width = r * 0.42f;
  for (int i = 0; i < kBeads; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / kBeads;
    const float y = c.y - height * 0.5f + height * t;
    const float phase = t * glm::two_pi<float>() * 0.9f;
    const float x = std::sin(phase) * width;
    const float depth = std::cos(phase);  // which strand is in front
    Rounded(out, {c.x, y}, {std::max(std::abs(x), s * 0.02f), s * 0.022f}, s * 0.02f, rung);
    const float bead = s * 0.055f;
    Circle(out, {c.x + x, y}, bead * (1.f + 0.25f * depth), depth >= 0.f ? near : far);
    Circle(out, {c.x - x, y}, bead * (1.f - 0.25f * depth), depth >= 0.f ? far : near);
  }
}

}  // namespace

bool PushIcon(SpriteShape shape, const engine::ScreenRect& rect, glm::vec4 color,
              std::vector<SpriteVertex>& out) {
  switch (shape) {
    case SpriteShape::Money:
      Money(rect, color, out);
      return true;
    case SpriteShape::Badge:
      Badge(rect, color, out);
      return true;
    case SpriteShape::Panel:
    case SpriteShape::Round:
    case SpriteShape::Arrow:
      break;
  }
  return false;
}

}  // namespace render
