/*
 * Restarts the smoke from its low point; earlier tweens on the object are killed first, since a
 * rise still running would keep moving it away from `fromHeight`.
 */
#include "combat/CapsuleSmoke.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

void PlayRisingSmoke(engine::ParticleEffect& smoke, float fromHeight, float toHeight,
                     float seconds) {
  engine::SceneObject& o = smoke.Object();
  engine::KillTweens(&o);
  engine::Transform& t = o.GetTransform();
  glm::vec3 local = t.LocalPosition();
  local.y = fromHeight;
  t.SetLocalPosition(local);
  o.SetActive(true);
  engine::DoLocalMoveY(t, toHeight, seconds).SetEase(engine::Ease::Linear);
  smoke.Play();
}
