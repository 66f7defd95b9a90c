#pragma once

namespace engine {

/// The standard kinds of touch-screen haptic feedback: one selection tick, three notification
/// kinds and five impact strengths.
enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact,
                        HeavyImpact, RigidImpact, SoftImpact };

/// The haptics library: plays one haptic of a kind (no fallback to a plain vibration, no
/// game-controller rumble, the default controller) and stops all haptics.
class HapticsService {
 public:
  virtual ~HapticsService() = default;
  /// Plays one haptic.
  virtual void Play(HapticKind kind) = 0;
  /// Stops every haptic being played.
  virtual void StopAll() = 0;
};

/// The name of a haptic kind ("LightImpact" and so on).
const char* HapticKindName(HapticKind kind);

}  // namespace engine
