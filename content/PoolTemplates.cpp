#include "content/PoolTemplates.h"

#include "content/GameLayers.h"
#include "content/PickupTemplates.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/World.h"
#include "ui/FX.h"

namespace content {
namespace {

engine::Template Item(const char* name, int layer) {
  return engine::Template(name, [name, layer](engine::World& world) -> engine::SceneObject& {
    engine::SceneObject& o = world.CreateObject(name);
    o.SetLayer(layer);
    return o;
  });
}

// How each pooled effect bursts; all are one-shot, so `FX` gives them back when they end.
struct EffectLook {
  const char* name;
  FXType type;
  int burst;
  float lifetime;
  float speed;
  float size;
  float gravity;
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};
};

engine::Template Effect(EffectLook look) {
  return engine::Template(look.name, [look](engine::World& world) -> engine::SceneObject& {
    engine::SceneObject& o = world.CreateObject(look.name);
    auto& particles = o.AddComponent<engine::ParticleEffect>();
    particles.settings.burstCount = look.burst;
    particles.settings.emissionRate = 0.f;
    particles.settings.lifetime = look.lifetime;
    particles.settings.startSpeed = look.speed;
    particles.settings.startSize = look.size;
    particles.settings.gravity = look.gravity;
    particles.settings.color = look.color;
    auto& fx = o.AddComponent<FX>();
    fx._fxType = look.type;
    fx._fx = &particles;
    return o;
  });
}

}  // namespace

void AssignPoolTemplates(ObjectPoolsHandler& pools) {
  pools._moneyPrefab = MoneyPickupTemplate();
  pools._badgeDNAPrefab = BadgeDNAPickupTemplate();
  pools._badgeDNAModelPrefab = Item("BadgeDNAModel", 0);
  pools._moneyModelPrefab = Item("MoneyModel", 0);
  pools._fxConfettiPrefab = Effect({"FxConfetti", FXType::Confetti, 60, 1.6f, 6.f, 0.12f, 6.f});
  pools._fxHitPrefab = Effect({"FxHit", FXType::Hit, 12, 0.35f, 3.f, 0.15f, 0.f});
  pools._fxStepHitPrefab = Effect({"FxStepHit", FXType::HitStep, 16, 0.5f, 2.5f, 0.2f, 2.f});
  pools._cannonExplosionPrefab = Effect({"CannonExplosion",
                                         FXType::ExplosionCannon,
                                         40,
                                         0.8f,
                                         5.f,
                                         0.3f,
                                         3.f,
                                         {1.f, 0.55f, 0.15f, 1.f}});
}

}  // namespace content
