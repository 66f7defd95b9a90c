/*
 * Turns a pointer into a slot table and an id; null leaves both empty.
 */
#include "engine/scene/Ref.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

ObjectRef::ObjectRef(const SceneObject* object) {
  if (object) {
    _slots = &object->GetWorld().Slots();
    _id = object->Id();
  }
}

}  // namespace engine
