#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

/// A thing in a scene: a name, a tag, a layer, an active flag, a transform and components.
/// Created and destroyed only through its `World`; keep an `ObjectRef` or `Ref<T>`, not a
/// pointer, across frames.
class alignas(64) SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  /// The object's name.
  const std::string& Name() const { return _name; }
  /// Renames the object.
  void SetName(std::string name) { _name = std::move(name); }
  /// The object's tag ("Untagged" unless set).
  const std::string& Tag() const { return _tag; }
  /// Sets the tag.
  void SetTag(std::string tag) { _tag = std::move(tag); }
  /// True when the tag equals `tag`.
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  /// The layer, 0 to 31 (see `Layers`).
  int Layer() const { return _layer; }
  /// Sets the layer; values outside 0..31 are clamped.
  void SetLayer(int layer) { _layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
  /// The scene the object was built in ("" for objects made outside a scene load).
  const std::string& SceneName() const { return _sceneName; }

  /// The object's own active flag.
  bool ActiveSelf() const { return _activeSelf; }
  /// True when this object and every parent are active.
  bool ActiveInHierarchy() const {
    // Inline: the frame walk asks it of every component it runs.
    for (const Transform* t = &_transform; t; t = t->Parent()) {
      if (!t->Object()._activeSelf) return false;
    }
    return true;
  }
  /// Activates or deactivates the object; hooks fire below it where that changes anything.
  void SetActive(bool active);
  /// True once `World::Destroy` was called on it or on an object above it when it was there (see
  /// `World::Destroy` for what that means until the object goes).
  bool IsDestroyed() const { return _destroyPending; }

  /// The object's transform.
  Transform& GetTransform() { return _transform; }
  /// The object's transform.
  const Transform& GetTransform() const { return _transform; }
  /// The world the object lives in.
  World& GetWorld() const { return *_world; }
  /// The object's id.
  ObjectId Id() const { return _id; }

  /// Adds a component built from `args`. Inside a build (scene load, template, `CreationBatch`)
  /// its hooks wait for the end of the build; otherwise `OnCreated` and `OnEnabled` run now if
  /// the object is active.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::unique_ptr<T>(new T(std::forward<A>(args)...));
    T& ref = *owned;
    constexpr bool kHasFrame = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
    Attach(std::move(owned), kHasFrame);
    return ref;
  }

  /// The first component of type T (or derived from it), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (auto* t = As<T>(c.get())) return t;
    }
    return nullptr;
  }
  /// Appends every component of type T to `out`.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components) {
      if (auto* t = As<T>(c.get())) out.push_back(t);
    }
  }
  /// The first component of type T on this object or below it (depth first); inactive objects
  /// are searched only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < _transform.ChildCount(); ++i) {
      if (auto* t = _transform.Child(i)->Object().GetComponentInChildren<T>(includeInactive))
        return t;
    }
    return nullptr;
  }
  /// Appends every component of type T on this object and below it, depth first.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents<T>(out);
    for (int i = 0; i < _transform.ChildCount(); ++i)
      _transform.Child(i)->Object().GetComponentsInChildren<T>(out, includeInactive);
  }
  /// The first component of type T on this object or a parent, or null.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
      if (auto* c = t->Object().GetComponent<T>()) return c;
    }
    return nullptr;
  }
  /// Number of components.
  int ComponentCount() const { return static_cast<int>(_components.size()); }
  /// The component at `index`, in the order added.
  Component& ComponentAt(int index) const { return *_components.at(static_cast<size_t>(index)); }

  /// The child called `name` directly below this object, or null.
  SceneObject* FindChild(std::string_view name) const;

 private:
  friend class World;
  friend class Transform;
  SceneObject(World* world, ObjectId id, std::string name);
  // `c` as a T, or null. A final type has no derived ones, so comparing the dynamic type is the
  // same test as the cast without its walk over the class tree (the user interface looks its
  // elements up up the parents every frame).
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  void Attach(std::unique_ptr<Component> component, bool hasFrame);

  // What every frame reads of thousands of objects (the flags, the placement, the components)
  // comes first and together, so that each object costs the fewest cache lines; the names are
  // read by lookups and messages only. An object starts a cache line, and its first holds its
  // flags, its layer and its transform's parent, matrix stamp, stale flags and local position:
  // a collider at rest is placed, and a root object's position read, from that line alone.
  World* _world;
  ObjectId _id;
  bool _activeSelf = true;
  bool _destroyPending = false;
  bool _persistent = false;
  bool _awaitingHooks = false;
  int _layer = 0;
  Transform _transform{this};
  std::vector<std::unique_ptr<Component>> _components;
  size_t _orderIndex = 0;  // its place in the world's creation order, kept by the world
  std::string _name;
  std::string _tag = "Untagged";
  std::string _sceneName;
};

template <class T>
T* Component::GetComponent() const {
  return _object->GetComponent<T>();
}

}  // namespace engine
