#pragma once
#include "engine/scene/ObjectId.h"

namespace engine {

class SceneObject;
class World;

/// A weak reference to a scene object: reads as null once the object is destroyed. Keep this,
/// not a pointer, in anything that lives beyond the current call.
class ObjectRef {
 public:
  ObjectRef() = default;
  /// Refers to `object` (null gives an empty reference).
  ObjectRef(const SceneObject* object);  // NOLINT: implicit on purpose, like a pointer
  /// The object, or null if it was destroyed or never set.
  SceneObject* Get() const;
  /// True while the object exists (including the rest of the frame in which it was destroyed).
  explicit operator bool() const { return Get() != nullptr; }
  /// The id referred to.
  ObjectId Id() const { return _id; }
  /// Forgets the object.
  void Reset() { *this = ObjectRef(); }
  /// References are equal when they name the same object.
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a._id == b._id; }

 private:
  World* _world = nullptr;
  ObjectId _id;
};

/// A weak reference to a component: null once its object is destroyed.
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
  /// True while the component's object exists.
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
