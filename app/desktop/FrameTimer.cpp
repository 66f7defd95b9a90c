/*
 * Turns clock readings into capped game steps, while a separate count averages the uncapped frame
 * rate.
 */
#include "app/desktop/FrameTimer.h"

namespace app {

void FrameTimer::Reset(double now) {
  _last = now;
  _spanStart = now;
  _spanFrames = 0;
}

double FrameTimer::Lap(double now) {
  double dt = now - _last;
  _last = now;
  if (dt < 0.0) dt = 0.0;
  ++_spanFrames;
  const double span = now - _spanStart;
  if (span >= 0.5) {
    _fps = double(_spanFrames) / span;
    _spanStart = now;
    _spanFrames = 0;
    _refreshed = true;
  }
  // Only the returned step is capped: after a 0.4 s stall it is 0.1.
  return dt > kLongestFrame ? kLongestFrame : dt;
}

bool FrameTimer::TakeRefreshed() {
  const bool was = _refreshed;
  _refreshed = false;
  return was;
}

}  // namespace app
