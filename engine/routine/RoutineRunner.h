#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ObjectId.h"

namespace engine {

class Clock;
class Component;

/// Advances the routines of a world once per frame, in the order they were started. A routine
/// waiting N seconds resumes in the first frame after the one it suspended in whose time has
/// reached the wait's end. The world stops a component's routines when its object is destroyed
/// (at the `World::Destroy` call, not at the sweep) or deactivated, so a routine never resumes
/// on an object that is dead or inactive.
class RoutineRunner {
 public:
  /// Runs routines against `clock`.
  explicit RoutineRunner(const Clock& clock) : _clock(clock) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  /// Runs `routine` at once up to its first wait and keeps it if it did not finish.
  RoutineHandle Start(Component* owner, Routine routine);
  /// Stops a routine; safe for a routine stopping itself, and for ended routines.
  void Stop(RoutineHandle handle);
  /// Stops every routine of `owner`.
  void StopAll(const Component* owner);
  /// True while the routine has neither ended nor been stopped.
  bool IsRunning(RoutineHandle handle) const;
  /// Number of routines still running.
  int Count() const;
  /// The routine phase of a frame: resumes every routine whose wait is over.
  void Update();
  /// Calls `fn(objectId)` with the id of the owner's object (taken when the routine started) for
  /// every routine still running, in start order: for checks that no routine outlives its
  /// object, which resolve the id instead of touching an owner that may be gone.
  template <class Fn>
  void ForEachRunning(Fn&& fn) const {
    for (const Entry& e : _entries) {
      if (!e.stopped && e.handle) fn(e.object);
    }
  }

 private:
  struct Entry {
    uint64_t id;
    const Component* owner;
    ObjectId object;  // the owner's object when the routine started
    co::coroutine_handle<Routine::promise_type> handle;
    int64_t suspendedFrame;
    double until;
    // The routine's wait as it suspended, kept here so that the frame's walk over the routines
    // does not read every coroutine frame (memory of its own) to learn that it still waits.
    RoutineWait wait;
    bool stopped;
  };
  void Resume(size_t index);
  bool Ready(const Entry& e) const;
  // Marks the entry at `index` stopped, once.
  void MarkStopped(size_t index);
  // The place of the entry with this id, or the end: entries stay in id order.
  size_t Find(uint64_t id) const;
  void Compact();

  const Clock& _clock;
  // In start order, which is id order; only `Compact` removes entries (never while a routine
  // runs), so an entry keeps its place while routines run.
  std::vector<Entry> _entries;
  // Stopped entries whose frames `Compact` has not destroyed yet, and the first one's place.
  size_t _stoppedCount = 0;
  size_t _firstStopped = SIZE_MAX;
  uint64_t _nextId = 0;
  int _depth = 0;
};

}  // namespace engine
