#pragma once
#include <cstdint>

namespace engine {

/// The run's one clock. Front ends feed it the real duration of each frame; game time follows it
/// scaled by `TimeScale`. Times are kept in double precision so long runs do not drift; the
/// per-frame deltas are single precision as the game computes with them.
class Clock {
 public:
  /// Starts a new frame that lasted `realDelta` seconds of real time (negative is taken as 0).
  void BeginFrame(double realDelta);

  /// Game seconds of the current frame (real delta times the time scale).
  float DeltaTime() const { return _deltaTime; }
  /// Real seconds of the current frame, unaffected by the time scale.
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  /// Game seconds since the run began.
  double Time() const { return _time; }
  /// Real seconds since the run began.
  double RealTime() const { return _realTime; }
  /// Frames begun so far; the first frame is frame 1.
  int64_t FrameCount() const { return _frameCount; }
  /// The factor from real to game time (1 normally, 0 pauses game time).
  float TimeScale() const { return _timeScale; }
  /// Changes the time scale from the next frame on; negative values are taken as 0.
  void SetTimeScale(float scale) { _timeScale = scale < 0.f ? 0.f : scale; }

 private:
  float _deltaTime = 0.f;
  float _unscaledDeltaTime = 0.f;
  double _time = 0.0;
  double _realTime = 0.0;
  int64_t _frameCount = 0;
  float _timeScale = 1.f;
};

/// Source of the local date and time, as 100-nanosecond ticks since 00:00 on 1 January of year 1
/// (proleptic Gregorian calendar), the form in which the game stores dates.
class WallClock {
 public:
  virtual ~WallClock() = default;
  /// The current local date-time in ticks.
  virtual int64_t LocalTicks() const = 0;
};

/// The device's clock in its local time zone.
class SystemWallClock final : public WallClock {
 public:
  /// Reads the system clock and the local offset from UTC.
  int64_t LocalTicks() const override;
};

/// A wall clock that shows a set time, for tests and reproducible runs.
class FixedWallClock final : public WallClock {
 public:
  /// Shows `ticks` until changed.
  explicit FixedWallClock(int64_t ticks = 0) : _ticks(ticks) {}
  /// Returns the set time.
  int64_t LocalTicks() const override { return _ticks; }
  /// Changes the shown time.
  void Set(int64_t ticks) { _ticks = ticks; }

 private:
  int64_t _ticks;
};

/// Ticks per second of the date-time format.
inline constexpr int64_t kTicksPerSecond = 10'000'000;
/// Ticks per day of the date-time format.
inline constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
/// Ticks from 0001-01-01 to the Unix epoch 1970-01-01.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

}  // namespace engine
