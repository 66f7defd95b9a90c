/*
 * Advances real and game time from one frame delta, and builds local date-time ticks from the
 * system's UTC time plus the zone offset.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

void Clock::BeginFrame(double realDelta) {
  // The negated test also turns NaN into 0, which would otherwise stay in both running totals.
  if (!(realDelta > 0.0)) realDelta = 0.0;
  ++_frameCount;
  _unscaledDeltaTime = static_cast<float>(realDelta);
  _deltaTime = static_cast<float>(realDelta * _timeScale);
  _realTime += realDelta;
  _time += realDelta * _timeScale;
}

int64_t SystemWallClock::LocalTicks() const {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  int64_t offsetSeconds = local.tm_gmtoff;
  int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
  return kUnixEpochTicks + unixTicks + offsetSeconds * kTicksPerSecond;
}

}  // namespace engine
