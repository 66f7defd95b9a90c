#include "units/Item.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"

void Item::DestroyDelayed(float time) {
  // A sequence owned by the object, not a routine: routines stop when the object goes inactive,
  // and a delayed destruction must happen all the same.
  engine::SceneObject* object = &Object();
  engine::MakeSequence(object).AppendInterval(time).AppendCallback(
      [object] { object->GetWorld().Destroy(*object); });
}
