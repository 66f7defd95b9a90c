#pragma once
#include <string>

#include "engine/routine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Contact;

/// Base of every game and engine component. The engine calls the hooks below in one fixed order,
/// documented here and nowhere else:
///
/// Lifecycle: Created -> Enabled -> Started (once, before the first frame) -> Frame ... ->
/// Disabled -> Destroyed.
/// - `OnCreated` runs once, the first time the object is active in the hierarchy: at creation
///   for an active object, at its first activation for one created inactive. Objects built by a
///   scene load or a template get every `OnCreated` (each followed by that component's
///   `OnEnabled`, object by object in creation order) only after the whole build, so fields set
///   by the builder are in place, and before any `OnStarted`. Objects made while those hooks run
///   (a template copied in an `OnCreated`) join the end of the same list: each `OnCreated` of a
///   build runs exactly once, in creation order.
/// - `OnEnabled` / `OnDisabled` run each time the component becomes active and enabled, or stops
///   being so (its own enabled flag, its object's or any parent's activation).
/// - `OnStarted` runs once, at the start of the first frame in which the component is active and
///   enabled; an object created during a frame is started at the beginning of the next one.
/// - `OnFrame` runs once per frame while active, enabled and started, in the order the
///   components were added. Only components that override it are visited.
/// - `OnDestroyed` runs when the object goes (after `OnDisabled`), if `OnCreated` ran. From the
///   `World::Destroy` call until then the object is already dead to game code: no `OnStarted`,
///   `OnFrame`, routine or tween step, and its Refs read empty (the rule is on `World::Destroy`).
/// - Deactivating an object stops the routines of every component below it. While the
///   `OnDisabled` hooks of a deactivation run, the objects already read inactive (a routine
///   started there is refused); a hook that activates the object again ends the deactivation,
///   and the components it re-enabled stay enabled.
class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// The scene object carrying this component.
  SceneObject& Object() const { return *_object; }
  /// True once the component is attached to an object.
  bool HasObject() const { return _object != nullptr; }
  /// The object's transform.
  Transform& GetTransform() const;
  /// The world the object lives in.
  World& GetWorld() const;
  /// The component's own enabled flag.
  bool Enabled() const { return _enabled; }
  /// Enables or disables the component; `OnEnabled` / `OnDisabled` fire when that changes
  /// whether it is active and enabled.
  void SetEnabled(bool enabled);
  /// True when the component is enabled and its object is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  /// A readable name for messages: the object's name and the component's type.
  std::string DebugName() const;

  /// Another component of the same object, or null.
  template <class T>
  T* GetComponent() const;

  /// Starts a routine owned by this component. It runs at once up to its first wait, then is
  /// advanced by the frame loop. It stops when stopped here, when the object is deactivated or
  /// destroyed. Returns an empty handle when the routine finished without waiting; on a
  /// destroyed object nothing runs and the handle is empty.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops a routine started here; the handle becomes empty. Nothing if it already ended.
  void StopRoutine(RoutineHandle& handle);
  /// Stops every routine started by this component.
  void StopAllRoutines();
  /// While `skip` holds, the frame walk passes this component by without calling `OnFrame` and
  /// without reading it: for a component whose `OnFrame` has nothing to do until one of its own
  /// calls says otherwise (a pickup lying still), so that a frame over thousands of them does
  /// not wait on memory for each. The component keeps its place in the frame order.
  void SetFrameSkipped(bool skip);
  /// True while `SetFrameSkipped(true)` holds.
  bool FrameSkipped() const { return _frameSkipped; }

  // The hooks are public so the engine can tell, at compile time, which components override
  // `OnFrame`; game code does not call them.

  /// Once, when the object is first active (see the class comment).
  virtual void OnCreated() {}
  /// Each time the component becomes active and enabled.
  virtual void OnEnabled() {}
  /// Each time the component stops being active and enabled.
  virtual void OnDisabled() {}
  /// Once, before the component's first frame.
  virtual void OnStarted() {}
  /// Once per frame while active, enabled and started.
  virtual void OnFrame() {}
  /// When the object is destroyed.
  virtual void OnDestroyed() {}
  /// A body or agent entered a trigger volume this object owns or is.
  virtual void OnZoneEnter(Collider& other) { (void)other; }
  /// A body or agent stays inside a trigger volume (each physics step).
  virtual void OnZoneStay(Collider& other) { (void)other; }
  /// A body or agent left a trigger volume.
  virtual void OnZoneExit(Collider& other) { (void)other; }
  /// A solid contact began.
  virtual void OnContact(const Contact& contact) { (void)contact; }
  /// The application was paused (true) or resumed (false).
  virtual void OnAppPause(bool paused) { (void)paused; }
  /// The application is quitting.
  virtual void OnAppQuit() {}

 protected:
  Component() = default;

  /// The single-instance claim of scene-wide managers, for `OnCreated`: when `instance` is
  /// empty it becomes this component (its object then survives scene loads if
  /// `keepAcrossLoads`) and the result is true; otherwise a manager already exists, this
  /// component's object is destroyed and the result is false, so the caller stops there.
  template <class T>
  bool ClaimInstance(T*& instance, bool keepAcrossLoads = false) {
    if (instance != nullptr && instance != this) {
      DestroyOwnObject();
      return false;
    }
    instance = static_cast<T*>(this);
    if (keepAcrossLoads) KeepObjectAcrossLoads();
    return true;
  }
  /// The release matching `ClaimInstance`, for `OnDestroyed`: empties `instance` when it is this
  /// component, and leaves another's claim alone. Returns true when it released the claim, so
  /// the caller can give up what else the single instance held (hooks it set).
  template <class T>
  bool ReleaseInstance(T*& instance) {
    if (instance != this) return false;
    instance = nullptr;
    return true;
  }

 private:
  void DestroyOwnObject();
  void KeepObjectAcrossLoads();

  friend class World;
  friend class SceneObject;
  friend class Physics;
  friend class RoutineRunner;

  SceneObject* _object = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _enabledFired = false;
  bool _started = false;
  bool _startQueued = false;
  bool _hasFrame = false;
  bool _destroyed = false;
  bool _listenersDropped = false;  // the world has dropped its lapsed listeners
  bool _frameSkipped = false;
  size_t _frameIndex = SIZE_MAX;
  // Routines of this component that the runner still counts as running: stopping the routines
  // of a component that has none (most of those deactivated or destroyed) walks nothing.
  int _runningRoutines = 0;
};

}  // namespace engine
