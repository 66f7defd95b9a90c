#pragma once

namespace engine {

/// Runs every tween and sequence of a run (see Tween.h). Placeholder until tweens land.
class TweenManager {
 public:
  /// The tween phase of a frame.
  void Update(float gameDelta, float realDelta) {
    (void)gameDelta;
    (void)realDelta;
  }
};

}  // namespace engine
