/*
 * Turns a haptic kind into four on/off times and passes them to the browser's vibration call. The
 * script side drops trailing zeros first, so {15, 60, 25, 0} is sent as 15, 60, 25. `StopAll`
 * takes the same path with nothing but zeros.
 */
#include "app/web/BrowserHaptics.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, mo_vibrate, (int a, int b, int c, int d), {
  if (!navigator.vibrate) return;
  const pattern = [a, b, c, d];
  while (pattern.length && pattern[pattern.length - 1] === 0) pattern.pop();
  try { navigator.vibrate(pattern.length ? pattern : 0); } catch (e) {}
});
// clang-format on

}  // namespace

namespace app {

BrowserHaptics::Pattern BrowserHaptics::PatternOf(engine::HapticKind kind) {
  using engine::HapticKind;
  switch (kind) {
    case HapticKind::Selection:
      return {{5, 0, 0, 0}};
    case HapticKind::Success:
      return {{15, 60, 25, 0}};
    case HapticKind::Warning:
      return {{25, 80, 25, 0}};
    case HapticKind::Failure:
      return {{40, 60, 40, 60}};
    case HapticKind::LightImpact:
      return {{10, 0, 0, 0}};
    case HapticKind::MediumImpact:
      return {{20, 0, 0, 0}};
    case HapticKind::HeavyImpact:
      return {{35, 0, 0, 0}};
    case HapticKind::RigidImpact:
      return {{15, 0, 0, 0}};
    case HapticKind::SoftImpact:
      return {{25, 0, 0, 0}};
  }
  // A value outside the cases gives all zeros, which `Play` would send as a stop.
  return {};
}

void BrowserHaptics::Play(engine::HapticKind kind) {
  const Pattern p = PatternOf(kind);
  mo_vibrate(p.ms[0], p.ms[1], p.ms[2], p.ms[3]);
}

void BrowserHaptics::StopAll() {
  // Four zeros empty the pattern, and `mo_vibrate` then passes 0, which cancels the vibration.
  mo_vibrate(0, 0, 0, 0);
}

}  // namespace app
