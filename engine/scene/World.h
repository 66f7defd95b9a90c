#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/ObjectId.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace engine {

class Clock;
class Runtime;

/// Every scene object of a run, the scenes that build them, and the lifecycle rules of
/// `Component` (documented there). Structural changes are deferred while game code runs, by
/// whichever way it was reached (the frame, a creation or activation hook, a scene build, the
/// application pause and quit broadcasts, and the routines and event handlers run from any of
/// these): `Destroy` takes effect at the end of the frame, or at the end of the outermost hook or
/// broadcast outside a frame; a scene load requested during a frame happens at its end.
class World {
 public:
  /// Builds a scene's objects; the world calls it inside a creation batch.
  using SceneBuilder = std::function<void(World& world)>;

  /// A world whose routines run on `clock`.
  explicit World(const Clock& clock);
  /// Destroys every object, with `OnDisabled` and `OnDestroyed`.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// Creates an active, empty object at the origin, under `parent` if given. Made while a build's
  /// creation hooks run, it joins the end of that build.
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Copies a template at a world position and rotation, under `parent` if given; the copy's
  /// creation hooks run before this returns, except when called from a creation hook of a build:
  /// then the copy joins the end of that build and its hooks run after those of the build.
  SceneObject& Instantiate(const Template& tpl, glm::vec3 position, glm::quat rotation,
                           Transform* parent = nullptr);
  /// Copies a template under `parent`, keeping the template's local placement.
  SceneObject& Instantiate(const Template& tpl, Transform* parent = nullptr);
  /// Marks an object and everything below it for destruction at the end of the frame, or of the
  /// outermost hook or broadcast running (at once only when no game code is running).
  ///
  /// Destruction is final from this call on, for the object and everything below it: they read
  /// as destroyed at once (`IsDestroyed`, empty `Ref`/`ObjectRef`, not found by the `Find`
  /// functions), their routines stop and no new one starts, they get no further `OnStarted` or
  /// `OnFrame`, and their tweens take no further step. Only `OnDisabled` and `OnDestroyed` still
  /// run, when the object goes. An object moved out from under a destroyed parent stays
  /// destroyed and goes all the same; one moved under a destroyed parent is destroyed with it.
  void Destroy(SceneObject& object);
  /// Keeps an object's root alive across scene loads.
  void DontDestroyOnLoad(SceneObject& object);
  /// The object with this id while it is in memory (marked destroyed or not), or null.
  SceneObject* Resolve(ObjectId id) const { return _slots.Existing(id); }
  /// The table of the objects by id, which references read.
  const ObjectSlots& Slots() const { return _slots; }

  /// Registers how to build the scene called `name`.
  void RegisterScene(std::string name, SceneBuilder builder);
  /// True when a scene of that name is registered.
  bool HasScene(const std::string& name) const { return _scenes.count(name) != 0; }
  /// Replaces the loaded scene: every object not kept by `DontDestroyOnLoad` is destroyed, then
  /// the builder runs. During a frame the load happens at the frame's end. Returns false (and
  /// logs an error) for an unknown scene.
  bool LoadScene(const std::string& name);
  /// The name of the scene loaded last ("" before any).
  const std::string& ActiveSceneName() const { return _activeScene; }

  /// The first live component of type T, in creation order; inactive objects only with
  /// `includeInactive`.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (SceneObject* o : _order) {
      if (!o || o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  /// Appends every live component of type T, in creation order.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (SceneObject* o : _order) {
      if (!o || o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
      o->GetComponents<T>(out);
    }
  }
  /// The first live, active object called `name`, or null.
  SceneObject* FindObject(std::string_view name) const;
  /// Calls `fn` for every live object in creation order (for renderers and reports).
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;
  /// `ForEachObject` without the call through `std::function`, for the walks over every object
  /// of every frame (the renderer's).
  template <class Fn>
  void VisitObjects(Fn&& fn) const {
    for (size_t i = 0; i < _order.size(); ++i)
      if (_order[i]) fn(*_order[i]);
  }
  /// Number of live objects.
  int ObjectCount() const;
  /// Counts the changes of what the world holds: objects made, marked destroyed or gone, and
  /// components added. A reader that keeps a list of the objects and their components knows it
  /// still holds while this (and `Transform::HierarchyVersion`, for who lies below whom) stays
  /// the same. Moves, activation and enabling do not count.
  uint64_t ContentVersion() const { return _contentVersion; }
  /// Counts what may change whether an object is active in the hierarchy: a
  /// `SceneObject::SetActive` that changed its own flag, and parenting. While this and
  /// `ContentVersion` stay the same, every object is as active as it was.
  uint64_t ActivationVersion() const { return _activationVersion; }
  /// A number that no other world of the process had: a reader that keeps what it learnt of
  /// the objects by their ids knows when it meets another world.
  uint64_t Serial() const { return _serial; }

  /// The routines of this world's components.
  RoutineRunner& Routines() { return _routines; }
  /// Between frames, true when a routine still runs for an object that is destroyed, gone from
  /// memory or inactive (each of which stops its routines), with `description` naming the
  /// object and what is wrong with it. For checkers; walks every routine and allocates nothing
  /// unless it finds one.
  bool FindRoutineOnDeadObject(std::string& description) const;

 private:
  // The frame loop and the creation batch drive the world through these; game code never does.
  friend class Runtime;
  friend class CreationBatch;
  friend class SceneObject;
  friend class Transform;
  friend class Component;

  /// Frame phase: `OnStarted` of every component waiting for it.
  void RunPendingStarts();
  /// Frame phase: `OnFrame` of every started, active and enabled component.
  void RunFrame();
  /// Frame phase: destroys what was marked, then performs a requested scene load.
  void FlushDeferred();
  /// Marks the span of a frame, in which destruction and scene loads are deferred.
  void SetInFrame(bool inFrame) { _inFrame = inFrame; }
  /// Sends `OnAppPause` to every created component of active objects.
  void BroadcastAppPause(bool paused);
  /// Sends `OnAppQuit` to every created component of active objects.
  void BroadcastAppQuit();

  /// Starts a creation batch: objects and components made until the matching `EndBatch` get
  /// their creation hooks only then, in creation order.
  void BeginBatch() { ++_batchDepth; }
  /// Ends a creation batch and runs the deferred hooks when the outermost one ends.
  void EndBatch();

  /// Called when `object`'s activation may have changed; fires the hooks that follow.
  void OnHierarchyActivationMaybeChanged(SceneObject& object, bool wasActive);
  /// Called when a component is attached.
  void OnComponentAttached(Component& component);
  /// Called when a component's enabled flag changes.
  void OnComponentEnabledChanged(Component& component, bool wasActiveAndEnabled);
  /// Called when a component asks to be skipped by the frame walk, or no longer.
  void OnFrameSkippedChanged(Component& component);

  // Marks a span in which game code runs (creation, activation and destruction hooks, the
  // application broadcasts, and whatever routines and event handlers they reach): destruction
  // waits until the outermost span ends, so no list being walked loses an object under it.
  class HookScope {
   public:
    explicit HookScope(World& world);
    ~HookScope();

   private:
    World& _world;
  };

  void Activate(Component& c);
  void Deactivate(Component& c);
  void ActivateTree(SceneObject& object);
  void DeactivateTree(SceneObject& object);
  void StopRoutinesBelow(SceneObject& object);
  void DestroyNow(SceneObject& object);
  void ReleaseTree(SceneObject& object);
  void MarkTree(SceneObject& object, bool queue);
  // Sets the object's destroyed flag, and its copy in the table the references read.
  void MarkDestroyed(SceneObject& object);
  void PerformSceneLoad(const std::string& name);
  void Compact();

  const Clock& _clock;
  RoutineRunner _routines;
  ObjectSlots _slots;
  std::vector<uint32_t> _freeSlots;
  static inline uint64_t s_worlds = 0;  // worlds made so far
  uint64_t _serial = ++s_worlds;
  uint64_t _contentVersion = 0;
  uint64_t _activationVersion = 0;
  std::vector<SceneObject*> _order;         // creation order; null where destroyed
  std::vector<SceneObject*> _batchObjects;  // awaiting their creation hooks
  std::vector<Component*> _frameList;       // components that override OnFrame
  // Beside `_frameList`, 1 where the component asked to be skipped: the walk reads these bytes,
  // not the components, to pass them by.
  std::vector<uint8_t> _frameSkips;
  bool _listsHaveHoles = false;  // `_order` or `_frameList` holds a null
  std::vector<Component*> _startQueue;
  std::vector<SceneObject*> _destroyQueue;
  std::map<std::string, SceneBuilder> _scenes;
  std::string _activeScene;
  std::string _buildingScene;
  std::string _pendingScene;
  bool _inFrame = false;
  bool _walkingFrame = false;
  bool _tearingDown = false;
  int _batchDepth = 0;
  int _hookDepth = 0;
  bool _flushing = false;
  int _destroyWalks = 0;            // destructions disabling their trees
  bool _runningBatchHooks = false;  // a build's creation hooks are being run
};

/// Defers creation hooks for its lifetime, as a scene load or a template does; tests use it to
/// wire components before their `OnCreated`.
class CreationBatch {
 public:
  /// Begins a batch on `world`.
  explicit CreationBatch(World& world) : _world(world) { _world.BeginBatch(); }
  /// Ends it, running the deferred hooks.
  ~CreationBatch() { _world.EndBatch(); }
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;

 private:
  World& _world;
};

}  // namespace engine
