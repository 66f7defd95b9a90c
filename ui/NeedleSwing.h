#pragma once
#include "engine/scene/Component.h"

/// Swings its object about the screen axis from `amplitude` degrees left of the centre to as far
/// right and back, like a needle over a dial. `speed` 1 swings at the normal pace; 0 holds the
/// needle where it is (as an animator's speed does). Game time.
class NeedleSwing : public engine::Component {
 public:
  /// Degrees either side of the centre.
  float amplitude = 25.f;
  /// Seconds of one swing from the left end to the right end and back.
  float period = 1.6f;
  /// Playback speed: 1 normal, 0 holds.
  float speed = 1.f;

  /// Starts the swing at the centre, going right.
  void OnEnabled() override;
  /// Moves the needle on by the frame's game time.
  void OnFrame() override;

 private:
  void Apply();
  float _phase = 0.f;  // fraction of a period gone, 0..1
};
