/*
 * A ball's first touch of the ground becomes a single blast. OnContact latches the hit and
 * deactivates the ball, then Explode plays the effects, hurts the enemies found around it and
 * destroys the ball. The collider list is shared by all balls, so it is filled and emptied within
 * one explosion.
 */
#include "modes/Ball.h"

#include <glm/gtc/quaternion.hpp>

#include "combat/Enemy.h"
#include "core/GameData.h"
#include "core/ObjectPool.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "modes/CameraShaker.h"
#include "services/Analytics.h"
#include "services/GameSound.h"
#include "services/SoundHandler.h"
#include "services/VibrationHandler.h"

std::vector<engine::Collider*> Ball::_found;

// Integer division drops the remainder: a boss with a maximum of 1003 takes 200 a hit, so five
// hits add up to 1000.
int Ball::DamageTo(bool isBoss, int maxHP, int currentHP) {
  return isBoss ? maxHP / 5 : currentHP;
}

void Ball::OnStarted() {
  _groundLayer = engine::Layers::NameToLayer("Ground");
}

void Ball::OnContact(const engine::Contact& contact) {
  // Several points or later contacts may touch the ground; the latch keeps them from exploding the
  // ball again.
  if (_hitGround) return;
  // The index is still -1 if a contact comes before OnStarted has run.
  if (_groundLayer < 0) _groundLayer = engine::Layers::NameToLayer("Ground");
  for (const engine::ContactPoint& point : contact.Points()) {
    if (point.otherLayer != _groundLayer) continue;
    _hitGround = true;
    Object().SetActive(false);
    Explode();
    return;
  }
}

void Ball::Explode() {
  const glm::vec3 at = GetTransform().Position();
  if (ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance) {
    if (engine::SceneObject* fx =
            pools->CannonExplosionPool().GetObject(at, glm::quat(1, 0, 0, 0))) {
      fx->SetActive(true);
      if (auto* effect = fx->GetComponent<engine::ParticleEffect>()) effect->Play();
    }
  }
  if (GameData* hub = GameData::Instance) {
    if (CameraShaker* shaker = hub->CameraShaker.Get()) shaker->Shake();
  }
  if (VibrationHandler* haptics = VibrationHandler::Instance) haptics->MediumImpactHaptic();
  SoundHandler::Cue(GameSound::Explosion);

  engine::Runtime::Current().GetPhysics().OverlapBox(at, glm::vec3(kBlastHalfSize),
                                                     glm::quat(1, 0, 0, 0), _enemyLayer, _found);
  for (engine::Collider* collider : _found) {
    Enemy* enemy = collider->Object().GetComponent<Enemy>();
    // The mask selects colliders by layer only, so one whose own object has no Enemy is passed
    // over.
    if (!enemy) continue;
    enemy->TakeDamage(DamageTo(enemy->IsBoss, enemy->MaxHP(), enemy->CurrentHP));
    if (Analytics* analytics = Analytics::Instance) analytics->SendEventOnLevel("Cannon hit enemy");
  }
  // Keeps the capacity for the next blast but no pointers to colliders that may be gone by then.
  _found.clear();
  // The ball has done its work; it is never used again, so it goes rather than piling up
  // inactive balls over a long session.
  GetWorld().Destroy(Object());
}
