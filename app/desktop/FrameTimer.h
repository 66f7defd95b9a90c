#pragma once

namespace app {

/// Measures frames on the real clock for the desktop loop. A frame longer than `kLongestFrame`
/// (a breakpoint, a dragged window, a slow disk) counts as that long, so the game never leaps
/// ahead; the average frame rate is refreshed every half second for the `--fps` display.
class FrameTimer {
 public:
  /// The longest frame the game is told about, seconds.
  static constexpr double kLongestFrame = 0.1;

  /// Starts timing afresh at `now` (seconds), forgetting any gap (after a pause, say).
  void Reset(double now);
  /// Ends the frame at `now` and returns its duration in seconds, capped, never negative.
  double Lap(double now);
  /// Frames per second over the last measured half second (0 before the first).
  double FramesPerSecond() const { return _fps; }
  /// Average real frame time over that span, milliseconds (uncapped).
  double FrameMilliseconds() const { return _fps > 0.0 ? 1000.0 / _fps : 0.0; }
  /// True once after each refresh of the averages.
  bool TakeRefreshed();

 private:
  double _last = 0.0;
  double _spanStart = 0.0;
  int _spanFrames = 0;
  double _fps = 0.0;
  bool _refreshed = false;
};

}  // namespace app
