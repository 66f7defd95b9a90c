#include "engine/scene/Ref.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

ObjectRef::ObjectRef(const SceneObject* object) {
  if (object) {
    _world = &object->GetWorld();
    _id = object->Id();
  }
}

SceneObject* ObjectRef::Get() const {
  SceneObject* object = Existing();
  return object && !object->IsDestroyed() ? object : nullptr;
}

SceneObject* ObjectRef::Existing() const {
  return _world ? _world->Resolve(_id) : nullptr;
}

}  // namespace engine
