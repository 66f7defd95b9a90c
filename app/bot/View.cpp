/*
 * Answers questions about one frame's snapshot of what a player sees, and turns counter text into
 * numbers. The lookups scan the snapshot's lists on each call and keep no index. OnScreen needs
 * both the camera matrix and hasCamera to be set, while ReadCount stands apart and touches no
 * snapshot.
 */
#include "app/bot/View.h"

#include <algorithm>
#include <limits>

#include <glm/vec4.hpp>

namespace bot {

// screenSize keeps its value; every other field goes back to its empty state.
void View::Clear() {
  hero.reset();
  things.clear();
  spots.clear();
  modeSpots.clear();
  buttons.clear();
  texts.clear();
  screens.clear();
  money.reset();
  badges.reset();
  targetArrow.reset();
  arrowHeading.reset();
  worldToScreen = glm::mat4(1.f);
  hasCamera = false;
  cannon.Clear();
}

bool View::ScreenOpen(const std::string& name) const {
  return std::find(screens.begin(), screens.end(), name) != screens.end();
}

const SeenButton* View::Button(ButtonRole role) const {
  for (const SeenButton& b : buttons) {
    // The pointer leads into the buttons list, so it holds only until that list changes.
    if (b.role == role) return &b;
  }
  return nullptr;
}

int View::Count(ThingKind kind) const {
  return static_cast<int>(std::count_if(things.begin(), things.end(),
                                        [kind](const SeenThing& t) { return t.kind == kind; }));
}

bool View::OnScreen(glm::vec3 p) const {
  if (!hasCamera) return false;
  const glm::vec4 clip = worldToScreen * glm::vec4(p, 1.f);
  // At or behind the camera plane the division would fail or mirror the point into view.
  if (clip.w <= 0.f) return false;
  const float x = clip.x / clip.w, y = clip.y / clip.w;
  return x >= -1.f && x <= 1.f && y >= -1.f && y <= 1.f;
}

std::optional<int> ReadCount(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t i = 0;
  const bool negative = text[0] == '-';
  if (negative) ++i;
  int64_t value = 0;
  int digits = 0;
  int sinceComma = -1;  // digits since the last comma; -1 before any comma
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',') {
      if (digits == 0 || (sinceComma >= 0 && sinceComma != 3)) return std::nullopt;
      sinceComma = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked at each digit, so the 64-bit value cannot overflow however long the text is.
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    ++digits;
    if (sinceComma >= 0) ++sinceComma;
  }
  // The last group has no comma after it to check it: "12,50" ends with sinceComma 2 and is
  // refused here, as is a lone "-".
  if (digits == 0 || (sinceComma >= 0 && sinceComma != 3)) return std::nullopt;
  return static_cast<int>(negative ? -value : value);
}

}  // namespace bot
