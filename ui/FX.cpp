/*
 * Returns finished particle effects to their pools. OnFrame waits until the effect is no longer
 * alive, then asks PoolOf for the pool matching the type and hands the object over, or just
 * deactivates it.
 */
#include "ui/FX.h"

#include "core/ObjectPoolsHandler.h"
#include "engine/scene/SceneObject.h"

ObjectPool* FX::PoolOf(FXType type) {
  ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance;
  if (!pools) return nullptr;
  switch (type) {
    case FXType::Confetti:
      return &pools->FxConfettiPool();
    case FXType::Hit:
      return &pools->FxHitPool();
    case FXType::ExplosionCannon:
      return &pools->CannonExplosionPool();
    case FXType::HitStep:
      return &pools->FxStepHitPool();
    case FXType::Pickup:
      return &pools->FxPickupPool();
    case FXType::Payment:
      return &pools->FxPaymentPool();
    case FXType::Death:
      return &pools->FxDeathPool();
    // None falls through to the null below. Without a default case, compilers can warn when a new
    // kind has no pool here.
    case FXType::None:
      break;
  }
  return nullptr;
}

void FX::OnCreated() {
  if (!_fx) _fx = GetComponent<engine::ParticleEffect>();
}

void FX::OnFrame() {
  const engine::ParticleEffect* effect = _fx.Get();
  if (effect && effect->IsAlive()) return;
  // Giving back deactivates the object, which ends these calls until it is played again.
  if (ObjectPool* pool = PoolOf(_fxType)) {
    pool->AddToPool(Object());
  } else {
    Object().SetActive(false);
  }
}
