#pragma once
#include "core/ItemType.h"
#include "core/ObjectPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

/// The game's pools of pickups, stack items, money models and effects, made and filled when the
/// scene is created. Every pool keeps its waiting objects under this component's transform.
/// Reached through `Instance`.
class ObjectPoolsHandler : public engine::Component {
 public:
  /// The single handler; set in `OnCreated`, cleared when it is destroyed.
  static ObjectPoolsHandler* Instance;

  // Scene data: the templates of the pools, set by the scene builder.
  /// Money item: a pickup that can also sit in the hero's stack.
  engine::Template _moneyPrefab;
  /// DNA badge item.
  engine::Template _badgeDNAPrefab;
  /// DNA badge model.
  engine::Template _badgeDNAModelPrefab;
  /// Money model.
  engine::Template _moneyModelPrefab;
  /// Confetti effect.
  engine::Template _fxConfettiPrefab;
  /// Hit effect.
  engine::Template _fxHitPrefab;
  /// Step-attack effect.
  engine::Template _fxStepHitPrefab;
  /// Cannon ball explosion effect.
  engine::Template _cannonExplosionPrefab;
  /// Sparkle of a pickup taken.
  engine::Template _fxPickupPrefab;
  /// Puff of an item paid into a spot.
  engine::Template _fxPaymentPrefab;
  /// Poof of a fighter falling.
  engine::Template _fxDeathPrefab;

  /// Money items (20 made at start).
  ObjectPool& MoneyPool() { return _moneyPool; }
  /// DNA badge items (20 made at start).
  ObjectPool& BadgeDNAPool() { return _badgeDNAPool; }
  /// DNA badge models (none made at start).
  ObjectPool& BadgeDNAModelPool() { return _badgeDNAModelPool; }
  /// Money models (2 made at start).
  ObjectPool& MoneyModelsPool() { return _moneyModelsPool; }
  /// Confetti effects (none made at start).
  ObjectPool& FxConfettiPool() { return _fxConfettiPool; }
  /// Hit effects (6 made at start).
  ObjectPool& FxHitPool() { return _fxHitPool; }
  /// Step-attack effects (4 made at start).
  ObjectPool& FxStepHitPool() { return _fxStepHitPool; }
  /// Cannon ball explosion effects (2 made at start).
  ObjectPool& CannonExplosionPool() { return _cannonExplosionPool; }
  /// Pickup sparkles (6 made at start).
  ObjectPool& FxPickupPool() { return _fxPickupPool; }
  /// Payment puffs (4 made at start).
  ObjectPool& FxPaymentPool() { return _fxPaymentPool; }
  /// Death poofs (4 made at start).
  ObjectPool& FxDeathPool() { return _fxDeathPool; }
  /// Plays an effect of `pool` at `at`, unrotated, if the pool has one waiting; it is never
  /// grown for this, so a burst of many effects in one frame shows what the pool holds and a
  /// frame allocates nothing. The effect's `FX` gives it back when it has played. Returns
  /// whether one played.
  static bool PlayEffect(ObjectPool& pool, glm::vec3 at);
  /// The pool of a carried item kind: `MoneyPool` for money, `BadgeDNAPool` for every other
  /// value, `None` included.
  ObjectPool& ConsumablePool(ItemType itemType);

  /// Becomes `Instance` (a second handler destroys its own object instead), then makes the pools
  /// and fills them.
  void OnCreated() override;
  /// Clears `Instance` if it is this handler.
  void OnDestroyed() override;

 private:
  ObjectPool _moneyPool;
  ObjectPool _badgeDNAPool;
  ObjectPool _badgeDNAModelPool;
  ObjectPool _moneyModelsPool;
  ObjectPool _fxConfettiPool;
  ObjectPool _fxHitPool;
  ObjectPool _fxStepHitPool;
  ObjectPool _cannonExplosionPool;
  ObjectPool _fxPickupPool;
  ObjectPool _fxPaymentPool;
  ObjectPool _fxDeathPool;
};
