#include "content/PoolTemplates.h"

#include "content/GameLayers.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/scene/World.h"

namespace content {
namespace {

engine::Template Item(const char* name, int layer) {
  return engine::Template(name, [name, layer](engine::World& world) -> engine::SceneObject& {
    engine::SceneObject& o = world.CreateObject(name);
    o.SetLayer(layer);
    return o;
  });
}

}  // namespace

void AssignPoolTemplates(ObjectPoolsHandler& pools) {
  pools._moneyPrefab = Item("Money", GameLayers::Collectable);
  pools._badgeDNAPrefab = Item("BadgeDNA", GameLayers::Collectable);
  pools._badgeDNAModelPrefab = Item("BadgeDNAModel", 0);
  pools._moneyModelPrefab = Item("MoneyModel", 0);
  pools._fxConfettiPrefab = Item("FxConfetti", 0);
  pools._fxHitPrefab = Item("FxHit", 0);
  pools._fxStepHitPrefab = Item("FxStepHit", 0);
  pools._cannonExplosionPrefab = Item("CannonExplosion", 0);
}

}  // namespace content
