#pragma once
#include "engine/scene/ObjectId.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {

class SceneObject;

/// A weak reference to a scene object: reads as null from the moment `World::Destroy` is called on
/// the object or on any object above it (the rule of destroyed objects is written on
/// `World::Destroy`). Keep this, not a pointer, in anything that lives beyond the current call.
class ObjectRef {
 public:
  ObjectRef() = default;
  /// Refers to `object` (null gives an empty reference).
  ObjectRef(const SceneObject* object);  // NOLINT: implicit on purpose, like a pointer
  /// The object, or null once it was destroyed (or if never set).
  SceneObject* Get() const { return _slots ? _slots->Live(_id) : nullptr; }
  /// The object while it is still in memory, even when already marked destroyed: for engine
  /// code that runs the destruction hooks, which game code never needs.
  SceneObject* Existing() const { return _slots ? _slots->Existing(_id) : nullptr; }
  /// True until the object is destroyed.
  explicit operator bool() const { return Get() != nullptr; }
  /// The id referred to.
  ObjectId Id() const { return _id; }
  /// Forgets the object.
  void Reset() { *this = ObjectRef(); }
  /// References are equal when they name the same object.
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a._id == b._id; }

 private:
  const ObjectSlots* _slots = nullptr;  // the table of the object's world
  ObjectId _id;
};

/// A weak reference to a component: null once its object is destroyed (as `ObjectRef`).
template <class T>
class Ref {
 public:
  Ref() = default;
  /// Refers to `component` (null gives an empty reference).
  Ref(T* component)  // NOLINT: implicit on purpose, like a pointer
      : _object(component ? &component->Object() : nullptr), _component(component) {}
  /// The component, or null.
  T* Get() const { return _object.Get() ? _component : nullptr; }
  /// Member access; check first.
  T* operator->() const { return Get(); }
  /// True until the component's object is destroyed.
  explicit operator bool() const { return Get() != nullptr; }
  /// Forgets the component.
  void Reset() { *this = Ref(); }
  /// References are equal when they name the same component.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  ObjectRef _object;
  T* _component = nullptr;
};

}  // namespace engine
