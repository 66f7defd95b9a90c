#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/events/Event.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() {
  // The world reports lapsed listeners when it frees the object; this catches a component freed
  // any other way, which can only name the base type.
  if (_object && !_listenersDropped)
    EventBase::DropLapsedListeners(this, [this] { return DebugName(); });
}

Transform& Component::GetTransform() const {
  return _object->GetTransform();
}

World& Component::GetWorld() const {
  return _object->GetWorld();
}

void Component::DestroyOwnObject() {
  GetWorld().Destroy(Object());
}

void Component::KeepObjectAcrossLoads() {
  GetWorld().DontDestroyOnLoad(Object());
}

void Component::SetFrameSkipped(bool skip) {
  if (skip == _frameSkipped) return;
  _frameSkipped = skip;
  if (_object) _object->GetWorld().OnFrameSkippedChanged(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled == _enabled) return;
  const bool was = IsActiveAndEnabled();
  _enabled = enabled;
  _object->GetWorld().OnComponentEnabledChanged(*this, was);
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && _object && !_destroyed && _object->ActiveInHierarchy();
}

std::string Component::DebugName() const {
  std::string name = _object ? _object->Name() : std::string("?");
  return name + " (" + typeid(*this).name() + ")";
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // A destroyed object runs nothing more; its routine would be stopped unrun at the sweep.
  if (_object && (_destroyed || _object->IsDestroyed())) return {};
  if (!_object || !_object->ActiveInHierarchy()) {
    Log::Warning("routine not started: " + DebugName() + " is inactive");
    return {};
  }
  return GetWorld().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle && _object) GetWorld().Routines().Stop(handle);
  handle = {};
}

void Component::StopAllRoutines() {
  if (_object) GetWorld().Routines().StopAll(this);
}

}  // namespace engine
