#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/events/Event.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {

World::World(const Clock& clock) : _clock(clock), _routines(clock) {}

World::~World() {
  _tearingDown = true;
  _inFrame = false;
  for (size_t i = 0; i < _order.size(); ++i) {
    SceneObject* o = _order[i];
    if (o && !o->GetTransform().Parent()) DestroyNow(*o);
  }
  for (size_t i = 0; i < _order.size(); ++i) {
    if (_order[i]) DestroyNow(*_order[i]);
  }
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(_slots.slots.size());
    _slots.slots.emplace_back();
  }
  ObjectSlots::Slot& slot = _slots.slots[index];
  slot.destroyed = false;
  slot.object.reset(new SceneObject(this, ObjectId{index, slot.generation}, std::move(name)));
  SceneObject& object = *slot.object;
  object._sceneName = _buildingScene.empty() ? _activeScene : _buildingScene;
  object._orderIndex = _order.size();
  _order.push_back(&object);
  ++_contentVersion;
  if (parent) {
    object._transform._parent = parent;
    parent->_children.push_back(&object._transform);
    object._transform.InvalidateTree();
    // Made below a destroyed object, it is destroyed with it.
    if (parent->Object().IsDestroyed()) MarkTree(object, true);
  }
  if (_batchDepth > 0 || _runningBatchHooks) {
    object._awaitingHooks = true;
    _batchObjects.push_back(&object);
  }
  return object;
}

SceneObject& World::Instantiate(const Template& tpl, glm::vec3 position, glm::quat rotation,
                                Transform* parent) {
  BeginBatch();
  SceneObject& root = tpl.Build(*this);
  if (parent) root.GetTransform().SetParent(parent, false);
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetRotation(rotation);
  EndBatch();
  return root;
}

SceneObject& World::Instantiate(const Template& tpl, Transform* parent) {
  BeginBatch();
  SceneObject& root = tpl.Build(*this);
  if (parent) root.GetTransform().SetParent(parent, false);
  EndBatch();
  return root;
}

void World::EndBatch() {
  // A build ended inside the hooks of another (a template made in an `OnCreated`) leaves its
  // objects at the end of the list being run, so every object gets its hooks once and in order.
  if (--_batchDepth > 0 || _runningBatchHooks) return;
  HookScope scope(*this);
  _runningBatchHooks = true;
  // Hooks may create objects (they join the end) or destroy these; walk by index.
  for (size_t i = 0; i < _batchObjects.size(); ++i) {
    SceneObject* o = _batchObjects[i];
    if (!o) continue;
    o->_awaitingHooks = false;
    for (int c = 0; c < o->ComponentCount(); ++c) {
      if (o->IsDestroyed() || !o->ActiveInHierarchy()) break;
      Activate(o->ComponentAt(c));
    }
  }
  _batchObjects.clear();
  _runningBatchHooks = false;
}

World::HookScope::HookScope(World& world) : _world(world) {
  ++_world._hookDepth;
}

World::HookScope::~HookScope() {
  if (--_world._hookDepth > 0 || _world._inFrame || _world._walkingFrame || _world._flushing)
    return;
  // Outside a frame, what the hooks destroyed goes as soon as they are done.
  _world._flushing = true;
  for (size_t i = 0; i < _world._destroyQueue.size(); ++i) {
    if (_world._destroyQueue[i]) _world.DestroyNow(*_world._destroyQueue[i]);
  }
  _world._destroyQueue.clear();
  _world._flushing = false;
}

void World::OnFrameSkippedChanged(Component& c) {
  if (c._frameIndex < _frameList.size() && _frameList[c._frameIndex] == &c)
    _frameSkips[c._frameIndex] = c._frameSkipped ? 1 : 0;
}

void World::OnComponentAttached(Component& c) {
  ++_contentVersion;
  if (c._hasFrame) {
    c._frameIndex = _frameList.size();
    _frameList.push_back(&c);
    _frameSkips.push_back(c._frameSkipped ? 1 : 0);
  }
  SceneObject& o = c.Object();
  if (o.IsDestroyed()) return;
  if (_batchDepth > 0 && !o._awaitingHooks) {
    // An object made before the build gains a component during it: the new component's hooks
    // wait for the end of the build like everything else built there (those it already had
    // ran before and are not run again).
    o._awaitingHooks = true;
    _batchObjects.push_back(&o);
  }
  if (o._awaitingHooks) return;
  if (o.ActiveInHierarchy()) Activate(c);
}

void World::OnComponentEnabledChanged(Component& c, bool wasActiveAndEnabled) {
  if (c.Object()._awaitingHooks || !c._created) return;
  const bool now = c.IsActiveAndEnabled();
  if (now && !wasActiveAndEnabled) Activate(c);
  if (!now && wasActiveAndEnabled) Deactivate(c);
}

void World::Activate(Component& c) {
  if (c._destroyed || c.Object().IsDestroyed()) return;
  HookScope scope(*this);
  if (!c._created) {
    c._created = true;
    c.OnCreated();
  }
  // A component that destroyed its own object while being created goes no further.
  if (c._destroyed || c.Object().IsDestroyed()) return;
  if (c._enabled && !c._enabledFired && c.Object().ActiveInHierarchy()) {
    c._enabledFired = true;
    c.OnEnabled();
    if (!c._started && !c._startQueued && !c._destroyed) {
      c._startQueued = true;
      _startQueue.push_back(&c);
    }
  }
}

void World::Deactivate(Component& c) {
  HookScope scope(*this);
  if (c._enabledFired) {
    c._enabledFired = false;
    c.OnDisabled();
  }
}

void World::ActivateTree(SceneObject& object) {
  if (!object._activeSelf || object._awaitingHooks) return;
  for (int c = 0; c < object.ComponentCount(); ++c) Activate(object.ComponentAt(c));
  for (int i = 0; i < object.GetTransform().ChildCount(); ++i)
    ActivateTree(object.GetTransform().Child(i)->Object());
}

void World::DeactivateTree(SceneObject& object) {
  for (int c = 0; c < object.ComponentCount(); ++c) {
    // A hook that activated the object again ended this deactivation; what it fired stands.
    if (_destroyWalks == 0 && object.ActiveInHierarchy()) return;
    Component& comp = object.ComponentAt(c);
    Deactivate(comp);
    _routines.StopAll(&comp);
  }
  // Children inactive by their own flag were disabled when they went inactive.
  for (int i = 0; i < object.GetTransform().ChildCount(); ++i) {
    SceneObject& child = object.GetTransform().Child(i)->Object();
    if (child._activeSelf) DeactivateTree(child);
  }
}

void World::StopRoutinesBelow(SceneObject& object) {
  for (int c = 0; c < object.ComponentCount(); ++c) _routines.StopAll(&object.ComponentAt(c));
  for (int i = 0; i < object.GetTransform().ChildCount(); ++i)
    StopRoutinesBelow(object.GetTransform().Child(i)->Object());
}

void World::OnHierarchyActivationMaybeChanged(SceneObject& object, bool wasActive) {
  ++_activationVersion;
  const bool now = object.ActiveInHierarchy();
  if (now == wasActive) return;
  if (now) {
    ActivateTree(object);
  } else {
    // The flags already read inactive while the hooks run, so `OnDisabled` sees the object as it
    // now is and a routine started from one on an object already walked is refused.
    DeactivateTree(object);
    // A hook may have started routines below anyway (on an object it reactivated and that a
    // later hook deactivated again); an inactive object keeps none.
    if (!object.ActiveInHierarchy()) StopRoutinesBelow(object);
  }
}

void World::Destroy(SceneObject& object) {
  if (object.IsDestroyed()) return;
  const bool defer = _inFrame || _walkingFrame || _hookDepth > 0 || _batchDepth > 0;
  MarkTree(object, defer);
  if (!defer) DestroyNow(object);
}

void World::MarkDestroyed(SceneObject& object) {
  object._destroyPending = true;
  _slots.slots[object.Id().index].destroyed = true;
}

void World::MarkTree(SceneObject& object, bool queue) {
  MarkDestroyed(object);
  ++_contentVersion;
  for (int c = 0; c < object.ComponentCount(); ++c) _routines.StopAll(&object.ComponentAt(c));
  // Every marked object is queued, not only the top one: one moved out from under its parent
  // before the sweep still goes.
  if (queue) _destroyQueue.push_back(&object);
  for (int i = 0; i < object.GetTransform().ChildCount(); ++i)
    MarkTree(object.GetTransform().Child(i)->Object(), queue);
}

void World::DestroyNow(SceneObject& object) {
  HookScope scope(*this);
  MarkDestroyed(object);
  if (object.ActiveInHierarchy()) {
    ++_destroyWalks;  // everything below goes, active or not
    DeactivateTree(object);
    --_destroyWalks;
  }
  // OnDestroyed below the object first, then on it.
  std::vector<SceneObject*> tree;
  tree.push_back(&object);
  for (size_t i = 0; i < tree.size(); ++i) {
    Transform& t = tree[i]->GetTransform();
    for (int c = 0; c < t.ChildCount(); ++c) tree.push_back(&t.Child(c)->Object());
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    SceneObject& o = **it;
    MarkDestroyed(o);
    for (int c = 0; c < o.ComponentCount(); ++c) {
      Component& comp = o.ComponentAt(c);
      if (comp._destroyed) continue;
      _routines.StopAll(&comp);
      if (comp._created) comp.OnDestroyed();
      comp._destroyed = true;
    }
  }
  if (Transform* parent = object.GetTransform().Parent()) {
    std::erase(parent->_children, &object.GetTransform());
    object.GetTransform()._parent = nullptr;
    object.GetTransform().InvalidateTree();
  }
  ReleaseTree(object);
}

void World::ReleaseTree(SceneObject& object) {
  Transform& t = object.GetTransform();
  while (t.ChildCount() > 0) {
    Transform* child = t._children.back();
    t._children.pop_back();
    child->_parent = nullptr;
    child->InvalidateTree();
    ReleaseTree(child->Object());
  }
  for (int c = 0; c < object.ComponentCount(); ++c) {
    Component& comp = object.ComponentAt(c);
    _routines.StopAll(&comp);
    if (comp._frameIndex != SIZE_MAX && comp._frameIndex < _frameList.size())
      _frameList[comp._frameIndex] = nullptr;  // a hole, marked with the order's below
    if (comp._startQueued)
      std::replace(_startQueue.begin(), _startQueue.end(), &comp, static_cast<Component*>(nullptr));
  }
  std::replace(_batchObjects.begin(), _batchObjects.end(), &object,
               static_cast<decltype(&object)>(nullptr));
  // Its own place, not a search: the world's teardown releases every object, which searching
  // the whole order would make quadratic.
  assert(_order[object._orderIndex] == &object);
  _order[object._orderIndex] = nullptr;
  ++_contentVersion;
  _listsHaveHoles = true;
  std::replace(_destroyQueue.begin(), _destroyQueue.end(), &object,
               static_cast<decltype(&object)>(nullptr));
  const uint32_t index = object.Id().index;
  ObjectSlots::Slot& slot = _slots.slots[index];
  ++slot.generation;
  // A subscription left behind is reported here, while each component is still whole, so the
  // report names its own type rather than the base's.
  for (int c = 0; c < object.ComponentCount(); ++c) {
    Component& comp = object.ComponentAt(c);
    EventBase::DropLapsedListeners(&comp, [&comp] { return comp.DebugName(); });
    comp._listenersDropped = true;
  }
  std::unique_ptr<SceneObject> dying = std::move(slot.object);
  _freeSlots.push_back(index);
  dying.reset();
}

void World::DontDestroyOnLoad(SceneObject& object) {
  SceneObject* root = &object;
  while (root->GetTransform().Parent()) root = &root->GetTransform().Parent()->Object();
  root->_persistent = true;
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
  _scenes[std::move(name)] = std::move(builder);
}

bool World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("scene '" + name + "' is not registered; register it with World::RegisterScene");
    return false;
  }
  if (_inFrame || _walkingFrame) {
    _pendingScene = name;
  } else {
    PerformSceneLoad(name);
  }
  return true;
}

void World::PerformSceneLoad(const std::string& name) {
  for (size_t i = 0; i < _order.size(); ++i) {
    SceneObject* o = _order[i];
    if (o && !o->GetTransform().Parent() && !o->_persistent) DestroyNow(*o);
  }
  Compact();
  HookScope scope(*this);
  _activeScene = name;
  _buildingScene = name;
  BeginBatch();
  _scenes.at(name)(*this);
  _buildingScene.clear();
  EndBatch();
}

SceneObject* World::FindObject(std::string_view name) const {
  for (SceneObject* o : _order) {
    if (o && !o->IsDestroyed() && o->ActiveInHierarchy() && o->Name() == name) return o;
  }
  return nullptr;
}

void World::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  for (size_t i = 0; i < _order.size(); ++i) {
    if (_order[i]) fn(*_order[i]);
  }
}

bool World::FindRoutineOnDeadObject(std::string& description) const {
  bool found = false;
  _routines.ForEachRunning([&](ObjectId id) {
    if (found || id.IsNull()) return;  // a routine without an object has nothing to outlive
    const SceneObject* o = Resolve(id);
    if (o && !o->IsDestroyed() && o->ActiveInHierarchy()) return;
    found = true;
    if (!o) {
      description = "a routine runs for object #" + std::to_string(id.index) + " (generation " +
                    std::to_string(id.generation) + "), which is no longer in memory";
    } else {
      description = "a routine runs for " + o->Name() +
                    (o->IsDestroyed() ? ", which is destroyed" : ", which is inactive");
    }
  });
  return found;
}

int World::ObjectCount() const {
  return static_cast<int>(std::count_if(_order.begin(), _order.end(),
                                        [](const SceneObject* o) { return o != nullptr; }));
}

void World::RunPendingStarts() {
  // Starts may enable further components; those join the end of the queue and start too.
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    Component* c = _startQueue[i];
    if (!c) continue;
    _startQueue[i] = nullptr;
    c->_startQueued = false;
    if (c->_started || !c->IsActiveAndEnabled() || c->Object().IsDestroyed()) continue;
    c->_started = true;
    c->OnStarted();
  }
  _startQueue.clear();
}

void World::RunFrame() {
  _walkingFrame = true;
  const size_t count = _frameList.size();
  // The components lie all over the heap and many of them return at once: the walk waits on
  // memory, not on work, so the next ones are asked for ahead, and those that asked to be
  // skipped are not read at all. Components made during the walk join the end of the list and
  // wait for the next frame; nothing leaves it before the walk ends (it leaves a hole).
  constexpr size_t kAhead = 8;
  const auto run = [this](size_t i) {
    if (_frameSkips[i]) return;
    Component* c = _frameList[i];
    // `IsActiveAndEnabled` written out, without the calls.
    if (!c || !c->_started || c->_destroyed || !c->_enabled) return;
    const SceneObject& o = *c->_object;
    if (!o.IsDestroyed() && o.ActiveInHierarchy()) c->OnFrame();
  };
  const auto fetchObject = [this](size_t i) {
    if (const Component* c = _frameList[i]; c && !_frameSkips[i]) __builtin_prefetch(c->_object);
  };
  // The bulk of the list, where both looks ahead fall inside it, without checking that.
  const size_t bulk = count > kAhead ? count - kAhead : 0;
  size_t i = 0;
  for (; i < bulk; ++i) {
    if (const Component* c = _frameList[i + kAhead]; c && !_frameSkips[i + kAhead])
      __builtin_prefetch(c);
    fetchObject(i + kAhead / 2);
    run(i);
  }
  for (; i < count; ++i) {
    if (i + kAhead / 2 < count) fetchObject(i + kAhead / 2);
    run(i);
  }
  _walkingFrame = false;
}

void World::FlushDeferred() {
  const bool wasInFrame = _inFrame;
  _inFrame = false;
  for (size_t i = 0; i < _destroyQueue.size(); ++i) {
    if (_destroyQueue[i]) DestroyNow(*_destroyQueue[i]);
  }
  _destroyQueue.clear();
  if (!_pendingScene.empty()) {
    std::string scene = std::move(_pendingScene);
    _pendingScene.clear();
    PerformSceneLoad(scene);
  }
  Compact();
  _inFrame = wasInFrame;
}

void World::Compact() {
  // Closing no gaps would write every object's and component's place again, every frame: with
  // tens of thousands of objects that walk is a cache miss each.
  if (!_listsHaveHoles) return;
  _listsHaveHoles = false;
  size_t kept = 0;
  for (SceneObject* o : _order) {
    if (!o) continue;
    o->_orderIndex = kept;
    _order[kept++] = o;
  }
  _order.resize(kept);
  size_t w = 0;
  for (size_t r = 0; r < _frameList.size(); ++r) {
    if (!_frameList[r]) continue;
    _frameList[r]->_frameIndex = w;
    _frameSkips[w] = _frameSkips[r];
    _frameList[w++] = _frameList[r];
  }
  _frameList.resize(w);
  _frameSkips.resize(w);
}

void World::BroadcastAppPause(bool paused) {
  HookScope scope(*this);
  for (size_t i = 0; i < _order.size(); ++i) {
    SceneObject* o = _order[i];
    if (!o || o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    for (int c = 0; c < o->ComponentCount(); ++c) {
      Component& comp = o->ComponentAt(c);
      if (comp._created && !comp._destroyed) comp.OnAppPause(paused);
    }
  }
}

void World::BroadcastAppQuit() {
  HookScope scope(*this);
  for (size_t i = 0; i < _order.size(); ++i) {
    SceneObject* o = _order[i];
    if (!o || o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    for (int c = 0; c < o->ComponentCount(); ++c) {
      Component& comp = o->ComponentAt(c);
      if (comp._created && !comp._destroyed) comp.OnAppQuit();
    }
  }
}

}  // namespace engine
