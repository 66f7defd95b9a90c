#include "content/PoolTemplates.h"

#include "content/GameLayers.h"
#include "content/PickupTemplates.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/MeshRenderer.h"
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

// A one-shot burst: no emission after the burst, so `FX` gives it back when it has played.
engine::ParticleEffectSettings Burst(int count, float lifetime, float speed, float size) {
  engine::ParticleEffectSettings s;
  s.burstCount = count;
  s.emissionRate = 0.f;
  s.lifetime = lifetime;
  s.startSpeed = speed;
  s.startSize = size;
  s.maxParticles = count;
  return s;
}

engine::Template Effect(const char* name, FXType type, engine::ParticleEffectSettings settings) {
  return engine::Template(name,
                          [name, type, settings](engine::World& world) -> engine::SceneObject& {
                            engine::SceneObject& o = world.CreateObject(name);
                            auto& particles = o.AddComponent<engine::ParticleEffect>();
                            particles.settings = settings;
                            auto& fx = o.AddComponent<FX>();
                            fx._fxType = type;
                            fx._fx = &particles;
                            return o;
                          });
}

using engine::EmitShape;
using Mesh = engine::MeshRenderer::Mesh;

// Bright paper squares that fly up, tumble and rain down.
engine::ParticleEffectSettings Confetti() {
  engine::ParticleEffectSettings s = Burst(70, 1.7f, 6.5f, 0.16f);
  s.mesh = Mesh::Box;
  s.proportions = {1.3f, 0.2f, 0.9f};  // paper: flat squares
  s.shape = EmitShape::Dome;
  s.speedJitter = 0.6f;
  s.sizeJitter = 0.35f;
  s.upwardSpeed = 3.f;
  s.gravity = 7.f;
  s.drag = 0.9f;
  s.spin = 1.6f;
  s.endSize = 0.55f;
  s.palette = {glm::vec4{1.f, 0.3f, 0.55f, 1.f}, glm::vec4{1.f, 0.85f, 0.2f, 1.f},
               glm::vec4{0.25f, 0.8f, 1.f, 1.f}, glm::vec4{0.45f, 0.95f, 0.35f, 1.f}};
  s.paletteSize = 4;
  return s;
}

// White-hot sparks that cool to orange and burn out.
engine::ParticleEffectSettings HitSparks() {
  engine::ParticleEffectSettings s = Burst(12, 0.32f, 5.f, 0.13f);
  s.mesh = Mesh::Box;
  s.proportions = {0.5f, 0.5f, 1.6f};  // slivers
  s.speedJitter = 0.5f;
  s.drag = 3.f;
  s.spin = 3.f;
  s.endSize = 0.f;
  s.color = {1.f, 1.f, 0.85f, 1.f};
  s.endColor = {1.f, 0.45f, 0.1f, 1.f};
  return s;
}

// Dust thrown out along the floor round a giant's foot.
engine::ParticleEffectSettings StepDust() {
  engine::ParticleEffectSettings s = Burst(22, 0.55f, 5.f, 0.34f);
  s.shape = EmitShape::Ring;
  s.startRadius = 0.4f;
  s.speedJitter = 0.4f;
  s.sizeJitter = 0.4f;
  s.upwardSpeed = 0.8f;
  s.drag = 3.5f;
  s.endSize = 0.f;
  s.color = {0.9f, 0.8f, 0.6f, 1.f};
  s.endColor = {0.75f, 0.7f, 0.62f, 1.f};
  return s;
}

// A fireball that swells out of the ground, rises a little and cools to smoke. The ball
// bursts where it touches the floor, so the burst is a dome: nothing is lost below it.
engine::ParticleEffectSettings Explosion() {
  engine::ParticleEffectSettings s = Burst(60, 1.f, 7.5f, 0.75f);
  s.shape = EmitShape::Dome;
  s.speedJitter = 0.7f;
  s.sizeJitter = 0.5f;
  s.upwardSpeed = 1.5f;
  s.gravity = -1.5f;  // the hot cloud rises
  s.drag = 2.6f;
  s.endSize = 0.15f;
  s.color = {1.f, 0.85f, 0.3f, 1.f};
  s.endColor = {0.35f, 0.3f, 0.3f, 1.f};
  return s;
}

// A few golden glints hopping off a pickup as it is taken.
engine::ParticleEffectSettings PickupGlints() {
  engine::ParticleEffectSettings s = Burst(10, 0.45f, 2.8f, 0.17f);
  s.mesh = Mesh::Box;
  s.shape = EmitShape::Dome;
  s.upwardSpeed = 1.8f;
  s.gravity = 5.f;
  s.spin = 2.5f;
  s.endSize = 0.f;
  s.color = {1.f, 0.95f, 0.55f, 1.f};
  s.endColor = {1.f, 0.75f, 0.2f, 1.f};
  return s;
}

// A small ring puffing out where a paid item lands in a spot.
engine::ParticleEffectSettings PaymentPuff() {
  engine::ParticleEffectSettings s = Burst(12, 0.35f, 3.2f, 0.14f);
  s.shape = EmitShape::Ring;
  s.startRadius = 0.2f;
  s.drag = 4.f;
  s.upwardSpeed = 0.6f;
  s.endSize = 0.f;
  s.color = {1.f, 1.f, 0.85f, 1.f};
  s.endColor = {0.55f, 0.95f, 0.45f, 1.f};
  return s;
}

// A cartoon poof: a cloud that swells and drifts up as the fighter falls.
engine::ParticleEffectSettings DeathPoof() {
  engine::ParticleEffectSettings s = Burst(24, 0.75f, 3.2f, 0.42f);
  s.speedJitter = 0.5f;
  s.sizeJitter = 0.5f;
  s.upwardSpeed = 0.8f;
  s.gravity = -1.2f;
  s.drag = 3.f;
  s.endSize = 0.f;
  s.color = {1.f, 1.f, 1.f, 1.f};
  s.endColor = {0.6f, 0.55f, 0.7f, 1.f};
  return s;
}

}  // namespace

void AssignPoolTemplates(ObjectPoolsHandler& pools) {
  pools._moneyPrefab = MoneyPickupTemplate();
  pools._badgeDNAPrefab = BadgeDNAPickupTemplate();
  pools._badgeDNAModelPrefab = Item("BadgeDNAModel", 0);
  pools._moneyModelPrefab = Item("MoneyModel", 0);
  pools._fxConfettiPrefab = Effect("FxConfetti", FXType::Confetti, Confetti());
  pools._fxHitPrefab = Effect("FxHit", FXType::Hit, HitSparks());
  pools._fxStepHitPrefab = Effect("FxStepHit", FXType::HitStep, StepDust());
  pools._cannonExplosionPrefab = Effect("CannonExplosion", FXType::ExplosionCannon, Explosion());
  pools._fxPickupPrefab = Effect("FxPickup", FXType::Pickup, PickupGlints());
  pools._fxPaymentPrefab = Effect("FxPayment", FXType::Payment, PaymentPuff());
  pools._fxDeathPrefab = Effect("FxDeath", FXType::Death, DeathPoof());
}

}  // namespace content
