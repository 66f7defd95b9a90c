/*
 * Changes an object's own state first, then tells its world, which decides whether hooks run.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(World* world, ObjectId id, std::string name)
    : _world(world), _id(id), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (active == _activeSelf) return;
  // Read before the flag flips, because the world fires hooks only when this differs from the
  // state afterwards.
  const bool wasActive = ActiveInHierarchy();
  _activeSelf = active;
  _world->OnHierarchyActivationMaybeChanged(*this, wasActive);
}

void SceneObject::Attach(std::unique_ptr<Component> component, bool hasFrame) {
  // The owner and frame flag are set first, since the world reads both and may run hooks at once.
  component->_object = this;
  component->_hasFrame = hasFrame;
  Component& ref = *component;
  _components.push_back(std::move(component));
  _world->OnComponentAttached(ref);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (int i = 0; i < _transform.ChildCount(); ++i) {
    SceneObject& child = _transform.Child(i)->Object();
    if (child.Name() == name) return &child;
  }
  return nullptr;
}

}  // namespace engine
