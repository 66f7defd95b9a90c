/*
 * Runs the marker's motion as endless tweens, started on enabling and killed through the owning
 * object on disabling.
 */
#include "modes/Crosshair.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

void Crosshair::OnEnabled() {
  engine::Transform& t = GetTransform();
  // The tween takes the current angles in -180..180; one turn on from there.
  glm::vec3 turned = t.LocalEulerAngles();
  // An angle of 270 becomes -90, so the y target is 270, exactly one turn on.
  for (int i = 0; i < 3; ++i)
    if (turned[i] > 180.f) turned[i] -= 360.f;
  turned.y += 360.f;
  engine::DoLocalRotate(t, turned, _spinTime, engine::RotateMode::Exact)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
  if (_scale)
    engine::DoScale(t, 0.8f, 1.f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void Crosshair::OnDisabled() {
  engine::KillTweens(&Object());
}
