#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
// Frame times are sums of many small steps; a tiny tolerance keeps a 0.2 s wait at 60 frames per
// second from slipping a frame because of rounding.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineRunner::~RoutineRunner() {
  for (auto& e : _entries) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  auto handle = routine.Release();
  if (!handle) return {};
  const ObjectId object = owner && owner->HasObject() ? owner->Object().Id() : ObjectId{};
  _entries.push_back(Entry{++_nextId, owner, object, handle, 0, 0.0, RoutineWait::None, false});
  if (owner) ++owner->_runningRoutines;
  const uint64_t id = _nextId;
  Resume(_entries.size() - 1);
  if (_depth == 0) Compact();
  return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineRunner::Resume(size_t index) {
  auto handle = _entries[index].handle;
  ++_depth;
  handle.promise().wait = RoutineWait::None;
  handle.resume();
  --_depth;
  // Routines started meanwhile went to the end and nothing was removed, so the entry is still
  // at its place (the vector may have moved it in memory).
  Entry& e = _entries[index];
  if (e.stopped) return;
  if (handle.done()) {
    MarkStopped(index);
    return;
  }
  const auto& promise = handle.promise();
  e.suspendedFrame = _clock.FrameCount();
  e.wait = promise.wait;
  e.until = 0.0;
  if (promise.wait == RoutineWait::GameSeconds) e.until = _clock.Time() + promise.seconds;
  if (promise.wait == RoutineWait::RealSeconds) e.until = _clock.RealTime() + promise.seconds;
}

bool RoutineRunner::Ready(const Entry& e) const {
  if (e.stopped || _clock.FrameCount() <= e.suspendedFrame) return false;
  switch (e.wait) {
    case RoutineWait::GameSeconds:
      return _clock.Time() + kTimeTolerance >= e.until;
    case RoutineWait::RealSeconds:
      return _clock.RealTime() + kTimeTolerance >= e.until;
    default:
      return true;
  }
}

void RoutineRunner::MarkStopped(size_t index) {
  Entry& e = _entries[index];
  if (e.stopped) return;
  e.stopped = true;
  if (e.owner) --const_cast<Component*>(e.owner)->_runningRoutines;
  ++_stoppedCount;
  _firstStopped = std::min(_firstStopped, index);
}

size_t RoutineRunner::Find(uint64_t id) const {
  auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                             [](const Entry& e, uint64_t wanted) { return e.id < wanted; });
  return it != _entries.end() && it->id == id ? static_cast<size_t>(it - _entries.begin())
                                              : _entries.size();
}

void RoutineRunner::Update() {
  const size_t count = _entries.size();
  for (size_t i = 0; i < count && i < _entries.size(); ++i) {
    if (Ready(_entries[i])) Resume(i);
  }
  if (_depth == 0) Compact();
}

void RoutineRunner::Stop(RoutineHandle handle) {
  const size_t index = Find(handle.id);
  if (index < _entries.size()) MarkStopped(index);
  if (_depth == 0) Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
  // The routines started without an owner are not counted anywhere: those need the walk.
  for (size_t i = 0; i < _entries.size() && (!owner || owner->_runningRoutines > 0); ++i) {
    if (_entries[i].owner == owner) MarkStopped(i);
  }
  if (_depth == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  const size_t index = Find(handle.id);
  return index < _entries.size() && !_entries[index].stopped;
}

int RoutineRunner::Count() const {
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineRunner::Compact() {
  if (_stoppedCount == 0) return;
  // Destroying a frame runs its locals' destructors, which must not start or stop routines.
  const auto first = _entries.begin() + static_cast<std::ptrdiff_t>(_firstStopped);
  for (auto it = first; it != _entries.end(); ++it) {
    if (it->stopped && it->handle) {
      it->handle.destroy();
      it->handle = {};
    }
  }
  _entries.erase(std::remove_if(first, _entries.end(), [](const Entry& e) { return !e.handle; }),
                 _entries.end());
  _stoppedCount = 0;
  _firstStopped = SIZE_MAX;
}

}  // namespace engine
