/*
 * Maps each haptic kind to a fixed string literal, which callers may keep but must not free.
 */
#include "engine/services/Haptics.h"

namespace engine {

const char* HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return "Selection";
    case HapticKind::Success: return "Success";
    case HapticKind::Warning: return "Warning";
    case HapticKind::Failure: return "Failure";
    case HapticKind::LightImpact: return "LightImpact";
    case HapticKind::MediumImpact: return "MediumImpact";
    case HapticKind::HeavyImpact: return "HeavyImpact";
    case HapticKind::RigidImpact: return "RigidImpact";
    case HapticKind::SoftImpact: return "SoftImpact";
  }
  // With no default case above, compilers can warn when a new kind lacks a name.
  return "?";
}

}  // namespace engine
