/*
 * Hands out reusable scene objects from a first-in, first-out ring and refills it by copying the
 * template. The ring holds references rather than owning the objects, so a waiting one may be
 * destroyed elsewhere; such entries are skipped when counting and discarded when taking. The queue
 * starts at `_head` and spans `_count` slots, wrapping at the buffer's end.
 */
#include "core/ObjectPool.h"

#include <utility>

#include "engine/Runtime.h"

ObjectPool::ObjectPool(engine::Template objectPrefab, engine::Transform* parent)
    : _objectPrefab(std::move(objectPrefab)), _parent(parent) {}

bool ObjectPool::Alive(const engine::ObjectRef& object) {
  const engine::SceneObject* o = object.Get();
  return o && !o->IsDestroyed();
}

const engine::ObjectRef& ObjectPool::At(size_t offset) const {
  // Needs a non-empty buffer; with 16 slots and `_head` at 14, offset 3 is slot 1.
  return _availableObjects[(_head + offset) % _availableObjects.size()];
}

bool ObjectPool::HasAvailableObjects() const {
  // A waiting object destroyed by someone else (its parent went, say) does not count.
  for (size_t i = 0; i < _count; ++i) {
    if (Alive(At(i))) return true;
  }
  return false;
}

int ObjectPool::AvailableCount() const {
  int live = 0;
  for (size_t i = 0; i < _count; ++i) {
    if (Alive(At(i))) ++live;
  }
  return live;
}

void ObjectPool::Push(engine::ObjectRef object) {
  if (_count == _availableObjects.size()) {
    std::vector<engine::ObjectRef> wider;
    wider.reserve(_count < 8 ? 16 : _count * 2);
    // Copying in queue order straightens a wrapped ring, which is why `_head` can restart at 0.
    for (size_t i = 0; i < _count; ++i) wider.push_back(At(i));
    wider.resize(wider.capacity());
    _availableObjects = std::move(wider);
    _head = 0;
  }
  _availableObjects[(_head + _count) % _availableObjects.size()] = object;
  ++_count;
}

// Call only while `_count` is above 0; the slot is cleared so no stale reference stays behind.
engine::ObjectRef ObjectPool::Pop() {
  engine::ObjectRef front = std::exchange(_availableObjects[_head], engine::ObjectRef());
  _head = (_head + 1) % _availableObjects.size();
  --_count;
  return front;
}

engine::SceneObject* ObjectPool::GetObject(glm::vec3 position, glm::quat rotation) {
  auto takeLive = [this]() -> engine::SceneObject* {
    while (_count > 0) {
      engine::ObjectRef ref = Pop();
      if (Alive(ref)) return ref.Get();
    }
    return nullptr;
  };
  engine::SceneObject* object = takeLive();
  if (!object) {
    // One retry is enough: new copies are queued at once, and without a template the second take
    // yields null.
    GrowPool(GrowStep);
    object = takeLive();
  }
  if (!object) return nullptr;
  object->GetTransform().SetPosition(position);
  object->GetTransform().SetRotation(rotation);
  return object;
}

void ObjectPool::GrowPool(int amount) {
  if (amount <= 0) return;
  if (!_objectPrefab.Valid()) {
    engine::Log::Warning("[ObjectPool]: the pool has no template; no objects were created");
    return;
  }
  engine::World& world =
      _parent ? _parent->Object().GetWorld() : engine::Runtime::Current().GetWorld();
  for (int i = 0; i < amount; ++i) {
    engine::SceneObject& copy = world.Instantiate(_objectPrefab, _parent);
    AddToPool(copy);
  }
}

void ObjectPool::AddToPool(engine::SceneObject& instance) {
  if (instance.IsDestroyed()) return;
  const engine::ObjectRef ref(&instance);
  // A linear scan of the waiting objects; giving the same one back twice keeps its first place in
  // the queue.
  for (size_t i = 0; i < _count; ++i) {
    if (At(i) == ref) return;
  }
  instance.SetActive(false);
  instance.GetTransform().SetParent(_parent);
  Push(ref);
}

void ObjectPool::AddToPoolCollectable(engine::SceneObject& instance) {
  instance.SetActive(false);
  instance.GetWorld().Destroy(instance);
}
