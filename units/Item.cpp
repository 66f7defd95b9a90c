#include "units/Item.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

void Item::DestroyDelayed(float time) {
  // A sequence owned by the object, not a routine: routines stop when the object goes inactive,
  // and a delayed destruction must happen all the same.
  engine::SceneObject* object = &Object();
  engine::MakeSequence(object).AppendInterval(time).AppendCallback(
      [object] { object->GetWorld().Destroy(*object); });
}

void Item::SlideTo(float height, float seconds) {
  _slide.Kill();  // stays where it is; the new slide starts from there
  _slide = engine::DoLocalMoveY(GetTransform(), height, seconds).SetEase(engine::Ease::Linear);
}
