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
  _entries.push_back(Entry{++_nextId, owner, object, handle, 0, 0.0, false});
  const uint64_t id = _nextId;
  Resume(_entries.size() - 1);
  if (_depth == 0) Compact();
  return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineRunner::Resume(size_t index) {
  auto handle = _entries[index].handle;
  const uint64_t id = _entries[index].id;
  ++_depth;
  handle.promise().wait = RoutineWait::None;
  handle.resume();
  --_depth;
  // The entry may have moved while the routine ran (others were started).
  auto it =
      std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == id; });
  if (it == _entries.end()) return;
  if (handle.done()) {
    it->stopped = true;
    return;
  }
  const auto& promise = handle.promise();
  it->suspendedFrame = _clock.FrameCount();
  it->until = 0.0;
  if (promise.wait == RoutineWait::GameSeconds) it->until = _clock.Time() + promise.seconds;
  if (promise.wait == RoutineWait::RealSeconds) it->until = _clock.RealTime() + promise.seconds;
}

bool RoutineRunner::Ready(const Entry& e) const {
  if (e.stopped || _clock.FrameCount() <= e.suspendedFrame) return false;
  switch (e.handle.promise().wait) {
    case RoutineWait::GameSeconds:
      return _clock.Time() + kTimeTolerance >= e.until;
    case RoutineWait::RealSeconds:
      return _clock.RealTime() + kTimeTolerance >= e.until;
    default:
      return true;
  }
}

void RoutineRunner::Update() {
  const size_t count = _entries.size();
  for (size_t i = 0; i < count && i < _entries.size(); ++i) {
    if (Ready(_entries[i])) Resume(i);
  }
  if (_depth == 0) Compact();
}

void RoutineRunner::Stop(RoutineHandle handle) {
  for (auto& e : _entries) {
    if (e.id == handle.id) e.stopped = true;
  }
  if (_depth == 0) Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
  for (auto& e : _entries) {
    if (e.owner == owner) e.stopped = true;
  }
  if (_depth == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (const auto& e : _entries) {
    if (e.id == handle.id) return !e.stopped;
  }
  return false;
}

int RoutineRunner::Count() const {
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineRunner::Compact() {
  // Destroying a frame runs its locals' destructors, which must not start or stop routines.
  for (auto& e : _entries) {
    if (e.stopped && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
