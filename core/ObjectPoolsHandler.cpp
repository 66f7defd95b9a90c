#include "core/ObjectPoolsHandler.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ObjectPoolsHandler* ObjectPoolsHandler::Instance = nullptr;

void ObjectPoolsHandler::OnCreated() {
  // A duplicate's pools would only fill a doomed object with copies; it stops here.
  if (!ClaimInstance(Instance)) return;
  engine::Transform* parent = &GetTransform();
  _moneyPool = ObjectPool(_moneyPrefab, parent);
  _badgeDNAPool = ObjectPool(_badgeDNAPrefab, parent);
  _badgeDNAModelPool = ObjectPool(_badgeDNAModelPrefab, parent);
  _moneyModelsPool = ObjectPool(_moneyModelPrefab, parent);
  _fxConfettiPool = ObjectPool(_fxConfettiPrefab, parent);
  _fxHitPool = ObjectPool(_fxHitPrefab, parent);
  _fxStepHitPool = ObjectPool(_fxStepHitPrefab, parent);
  _cannonExplosionPool = ObjectPool(_cannonExplosionPrefab, parent);
  _fxPickupPool = ObjectPool(_fxPickupPrefab, parent);
  _fxPaymentPool = ObjectPool(_fxPaymentPrefab, parent);
  _fxDeathPool = ObjectPool(_fxDeathPrefab, parent);

  // The other two pools start empty; any pool grows by ten whenever play asks for more.
  _moneyPool.GrowPool(20);
  _badgeDNAPool.GrowPool(20);
  _moneyModelsPool.GrowPool(2);
  _fxHitPool.GrowPool(6);
  _cannonExplosionPool.GrowPool(2);
  _fxStepHitPool.GrowPool(4);
  // The small feedback effects are decoration: a scene without their templates plays without
  // them, quietly.
  if (_fxPickupPrefab.Valid()) _fxPickupPool.GrowPool(6);
  if (_fxPaymentPrefab.Valid()) _fxPaymentPool.GrowPool(4);
  if (_fxDeathPrefab.Valid()) _fxDeathPool.GrowPool(4);
}

bool ObjectPoolsHandler::PlayEffect(ObjectPool& pool, glm::vec3 at) {
  if (!pool.HasAvailableObjects()) return false;
  engine::SceneObject* fx = pool.GetObject(at, glm::quat(1.f, 0.f, 0.f, 0.f));
  if (!fx) return false;
  fx->SetActive(true);
  if (auto* effect = fx->GetComponent<engine::ParticleEffect>()) effect->Play();
  return true;
}

void ObjectPoolsHandler::OnDestroyed() {
  ReleaseInstance(Instance);
}

ObjectPool& ObjectPoolsHandler::ConsumablePool(ItemType itemType) {
  return itemType == ItemType::Money ? _moneyPool : _badgeDNAPool;
}
