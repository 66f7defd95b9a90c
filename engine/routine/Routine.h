#pragma once
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/Coroutine.h"
#include "engine/routine/RoutineFramePool.h"

namespace engine {

/// What a suspended routine waits for.
enum class RoutineWait { None, Frame, GameSeconds, RealSeconds };

/// A resumable task: a C++20 coroutine that returns `Routine` and waits with
/// `co_await WaitGameSeconds{s}`, `co_await WaitRealSeconds{s}` or `co_await NextFrame{}`.
/// Start it with `Component::StartRoutine`; it runs at once up to its first wait and is then
/// resumed by the frame loop's routine phase, no earlier than the next frame.
class Routine {
 public:
  /// The coroutine promise; holds what the routine waits for.
  struct promise_type {
    RoutineWait wait = RoutineWait::None;  ///< the pending wait
    double seconds = 0.0;                  ///< its length, for the timed waits
    /// Makes the routine object.
    Routine get_return_object() {
      return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    /// Routines start suspended; the runner resumes them at once.
    co::suspend_always initial_suspend() noexcept { return {}; }
    /// The frame stays until the runner destroys it.
    co::suspend_always final_suspend() noexcept { return {}; }
    /// Routines return nothing.
    void return_void() {}
    /// Game code does not throw; an escaping exception is a bug.
    void unhandled_exception() { std::terminate(); }
    /// Frames come from the routine frame pool: routines start and end all the time in play.
    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    /// Gives the frame back to the pool.
    static void operator delete(void* frame, std::size_t size) noexcept {
      RoutineFramePool::Free(frame, size);
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Hands the coroutine over to a runner.
  co::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }
  /// True when the routine holds a coroutine.
  bool Valid() const { return static_cast<bool>(_handle); }

 private:
  explicit Routine(co::coroutine_handle<promise_type> h) : _handle(h) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  co::coroutine_handle<promise_type> _handle;
};

/// Suspends the routine for `seconds` of game time (scaled by the time scale).
struct WaitGameSeconds {
  float seconds;  ///< game seconds to wait
  /// Always suspends, so even a zero wait lasts until the next frame.
  bool await_ready() const noexcept { return false; }
  /// Records the wait for the runner.
  void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = RoutineWait::GameSeconds;
    h.promise().seconds = seconds;
  }
  /// Nothing to return.
  void await_resume() const noexcept {}
};

/// Suspends the routine for `seconds` of real time, unaffected by the time scale.
struct WaitRealSeconds {
  float seconds;  ///< real seconds to wait
  /// Always suspends, so even a zero wait lasts until the next frame.
  bool await_ready() const noexcept { return false; }
  /// Records the wait for the runner.
  void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = RoutineWait::RealSeconds;
    h.promise().seconds = seconds;
  }
  /// Nothing to return.
  void await_resume() const noexcept {}
};

/// Suspends the routine until the next frame's routine phase.
struct NextFrame {
  /// Always suspends.
  bool await_ready() const noexcept { return false; }
  /// Records the wait for the runner.
  void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = RoutineWait::Frame;
  }
  /// Nothing to return.
  void await_resume() const noexcept {}
};

/// Names a running routine so that its owner can stop it. Empty once stopped through
/// `Component::StopRoutine`; ask `RoutineRunner::IsRunning` whether it is still going.
struct RoutineHandle {
  uint64_t id = 0;  ///< 0 for no routine
  /// True when the handle names a routine.
  explicit operator bool() const { return id != 0; }
  /// Handles are equal when they name the same routine.
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
