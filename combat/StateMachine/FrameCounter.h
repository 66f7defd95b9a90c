#pragma once

namespace StateMachine {

/// The skip counter of a state's periodic check. The bound is drawn anew (2 to 4) on every
/// entry so that a wave of enemies does not run its overlap queries on the same frames.
struct FrameCounter {
  /// Updates counted since the last check.
  int _frameSkipped = 0;
  /// The check runs once `_frameSkipped` exceeds this bound.
  int _frameSkip = 0;

  /// Draws a new bound from the run's random source and starts counting from 0.
  void Restart();
  /// Counts one update; true when the periodic check is due on it (every `_frameSkip` + 1
  /// updates, the first time on update `_frameSkip` + 2).
  bool Due() {
    const bool due = _frameSkipped > _frameSkip;
    if (due) _frameSkipped = 0;
    ++_frameSkipped;
    return due;
  }
};

}  // namespace StateMachine
