/*
 * Makes templates that assemble an allied monster from its stats, a skin and the table row of its
 * kind. AlliedMonsterTemplate only prepares and copies its inputs; the objects are created when
 * the template's function runs with a world, and that function then links the components to one
 * another. Attack effects are child objects created inactive and added as the flag bits of the
 * kind ask. AssignMonsterTemplates puts such a template into each record that has matching stats.
 */
#include "content/MonsterTemplates.h"

#include <string>

#include "combat/LightningEffect.h"
#include "combat/Monster.h"
#include "combat/WavesEffect.h"
#include "content/GameLayers.h"
#include "content/MonsterModels.h"
#include "engine/anim/Animator.h"
#include "engine/fx/LightningLine.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace content {
namespace {

// Which attack effects a kind shows.
enum Effects : unsigned { kNoEffect = 0, kLightning = 1, kWaves = 2 };

// A kind's attack effects and the size it takes on the floor (its collider and agent; the
// model is drawn at its own size).
struct KindBody {
  ::MonsterType type;
  float width;
  float height;
  // Bits of `Effects` joined with |: the Demogorgon's 1 | 2 = 3 passes both tests and gets both
  // effects.
  unsigned effects;
};

// KindOf falls back to the row at index 3, so a row added or moved before Poppy's changes what an
// unlisted type gets.
constexpr KindBody kKinds[] = {
    {::MonsterType::Alien, 0.6f, 1.4f, kLightning},
    {::MonsterType::Pumpkin, 0.75f, 1.5f, kNoEffect},
    {::MonsterType::Siren, 0.55f, 1.45f, kWaves},
    {::MonsterType::Poppy, 0.65f, 1.45f, kNoEffect},
    {::MonsterType::Slender, 0.45f, 1.75f, kLightning},
    {::MonsterType::Cat, 0.55f, 1.25f, kNoEffect},
    {::MonsterType::Lizard, 0.65f, 1.3f, kNoEffect},
    {::MonsterType::Vendigo, 0.75f, 1.7f, kWaves},
    {::MonsterType::Spider, 0.7f, 1.1f, kNoEffect},
    {::MonsterType::Demogorgon, 0.8f, 1.8f, kLightning | kWaves},
    {::MonsterType::Bat, 0.5f, 1.15f, kWaves},
    {::MonsterType::Venom, 0.8f, 1.7f, kLightning},
    {::MonsterType::Rainbow, 0.75f, 1.6f, kWaves},
};

// Returns a reference into the constant table, so it stays valid for the whole run. A type without
// a row gets Poppy's: 0.65 wide, 1.45 high and no effects.
const KindBody& KindOf(::MonsterType type) {
  for (const KindBody& kind : kKinds) {
    if (kind.type == type) return kind;
  }
  return kKinds[3];  // a plain one
}

// Makes a child of `parent` at the local offset `at`; the caller fills in the settings afterwards.
// The object is switched off before the component is added, so the effect is never on an active
// object while it is still being set up.
engine::ParticleEffect& Particles(engine::World& world, engine::SceneObject& parent,
                                  const char* name, glm::vec3 at) {
  engine::SceneObject& o = world.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  o.SetActive(false);
  return o.AddComponent<engine::ParticleEffect>();
}

// Builds a chain of objects: the effect with its bolt, the bolt's end below it, and the sparks
// below that end. Moving the end therefore carries the bolt's tip and the sparks together.
LightningEffect& AddLightning(engine::World& world, engine::SceneObject& monster, float height) {
  engine::SceneObject& o = world.CreateObject("LightningEffect", &monster.GetTransform());
  o.GetTransform().SetLocalPosition({0.f, height, 0.f});
  o.SetActive(false);
  auto& effect = o.AddComponent<LightningEffect>();
  engine::SceneObject& end = world.CreateObject("LightningEnd", &o.GetTransform());
  auto& bolt = o.AddComponent<engine::LightningLine>();
  bolt.end = &end;
  bolt.width = 0.11f;
  bolt.jitter = 0.22f;
  bolt.color = {0.8f, 0.92f, 1.f, 1.f};
  effect._lightningScript = &bolt;
  effect._endPos = &end;
  auto& flash = Particles(world, end, "LightningFX", {0.f, 0.f, 0.f});
  // Electric sparks where the bolt strikes.
  flash.settings.burstCount = 16;
  // With no steady emission, the 16 sparks of the burst are all there is.
  flash.settings.emissionRate = 0.f;
  flash.settings.lifetime = 0.32f;
  flash.settings.startSpeed = 3.5f;
  flash.settings.speedJitter = 0.5f;
  flash.settings.startSize = 0.12f;
  flash.settings.mesh = engine::MeshRenderer::Mesh::Box;
  flash.settings.spin = 3.f;
  flash.settings.drag = 2.f;
  // Sparks shrink to nothing over their life instead of vanishing at full size.
  flash.settings.endSize = 0.f;
  flash.settings.color = {1.f, 1.f, 1.f, 1.f};
  flash.settings.endColor = {0.35f, 0.65f, 1.f, 1.f};
  effect._lightningFX = &flash;
  return effect;
}

// Builds two separate effects: the ring stays at the monster, while the tornado hangs below a
// holder of its own. The holder is what `_targetFxTransform` refers to, so the tornado can be
// placed elsewhere without moving the ring.
WavesEffect& AddWaves(engine::World& world, engine::SceneObject& monster) {
  engine::SceneObject& o = world.CreateObject("WavesEffect", &monster.GetTransform());
  o.SetActive(false);
  auto& effect = o.AddComponent<WavesEffect>();
  auto& waves = Particles(world, o, "WavesFX", {0.f, 0.3f, 0.f});
  // A ring of water rolling out round the monster's feet.
  waves.settings.burstCount = 36;
  waves.settings.emissionRate = 0.f;
  waves.settings.lifetime = 0.6f;
  waves.settings.shape = engine::EmitShape::Ring;
  waves.settings.startRadius = 0.35f;
  waves.settings.startSpeed = 4.f;
  // Without drag a drop would travel 4 * 0.6 = 2.4 units outwards in its life, on top of the start
  // radius of 0.35; drag keeps the ring smaller than that.
  waves.settings.drag = 1.5f;
  waves.settings.upwardSpeed = 0.5f;
  waves.settings.startSize = 0.2f;
  waves.settings.sizeJitter = 0.3f;
  waves.settings.endSize = 0.2f;
  waves.settings.color = {0.4f, 0.75f, 1.f, 1.f};
  waves.settings.endColor = {0.85f, 0.95f, 1.f, 1.f};
  effect._playerFx = &waves;
  engine::SceneObject& holder = world.CreateObject("Tornado", &o.GetTransform());
  auto& tornado = Particles(world, holder, "TornadoFX", {0.f, 0.f, 0.f});
  tornado.settings.looping = true;
  tornado.settings.duration = 0.5f;
  // A column of spray rising round the victim, widening as it climbs.
  tornado.settings.emissionRate = 50.f;
  tornado.settings.lifetime = 0.8f;
  tornado.settings.shape = engine::EmitShape::Ring;
  tornado.settings.startRadius = 0.25f;
  tornado.settings.startSpeed = 0.7f;
  tornado.settings.upwardSpeed = 1.2f;
  tornado.settings.gravity = -3.f;  // the swirl rises
  tornado.settings.startSize = 0.17f;
  tornado.settings.sizeJitter = 0.4f;
  tornado.settings.endSize = 0.3f;
  // At 50 a second and a life of 0.8 seconds about 40 particles live at once, so the cap of 48
  // leaves a little room. Raising the rate or the lifetime needs a higher cap too.
  tornado.settings.maxParticles = 48;
  tornado.settings.color = {0.7f, 0.85f, 1.f, 1.f};
  tornado.settings.endColor = {0.95f, 0.97f, 1.f, 1.f};
  effect._targetFx = &tornado;
  effect._targetFxTransform = &holder;
  return effect;
}

}  // namespace

engine::Template AlliedMonsterTemplate(const AlliedMonsterStats& stats, const MonsterData* record) {
  std::vector<engine::Material> skin;
  if (record && !record->MonsterSkinDatas.empty())
    skin = record->MonsterSkinDatas.front().Materials;
  // Catches three cases alike: no record, a record without skins, and a first skin without
  // materials.
  if (skin.empty()) skin = {engine::Material{"Grey", {0.6f, 0.6f, 0.6f, 1.f}}};
  const std::string name = "Monster" + std::string(MonsterTypeName(stats.type));
  // Everything is captured by value because the function runs later, when `record` and the
  // caller's `stats` may be gone.
  return engine::Template(name, [stats, skin, name](engine::World& world) -> engine::SceneObject& {
    engine::SceneObject& o = world.CreateObject(name);
    o.SetLayer(GameLayers::Monster);
    engine::SceneObject& model = world.CreateObject("Model", &o.GetTransform());
    model.SetActive(false);  // shown once the monster is placed
    const MonsterModel figure = BuildMonsterModel(world, model, {stats.type, skin, false});
    const KindBody& kind = KindOf(stats.type);
    auto& collider = o.AddComponent<engine::CapsuleCollider>();
    // The table gives full widths, so both radii are halves: 0.6 becomes 0.3.
    collider.radius = kind.width / 2.f;
    collider.height = kind.height;
    // The origin is at the monster's feet, so the centre is raised by half the height: Slender's
    // 1.75 gives 0.875.
    collider.center = {0.f, kind.height / 2.f, 0.f};
    auto& agent = o.AddComponent<engine::NavAgent>();
    agent.radius = kind.width / 2.f;
    agent.speed = stats.speed;

    auto& monster = o.AddComponent<Monster>();
    monster.UnitType = ::UnitType::Monster;
    monster._monsterType = stats.type;
    monster._maxHP = stats.maxHP;
    monster._baseDamage = stats.damage;
    monster._radius = stats.attackRadius;
    monster._attacksDelay = stats.attackRecharge;
    // This field takes a mask of layers, not a layer number, hence the Bit call.
    monster._enemyLayer = engine::Layers::Bit(GameLayers::Enemy);
    monster._navMeshAgent = &agent;

    engine::SceneObject& point = world.CreateObject("UIPoint", &o.GetTransform());
    // Measured from the top of the drawn figure, not from the collider's height in the table: a
    // figure 1.5 high gets its point at 1.9.
    point.GetTransform().SetLocalPosition({0.f, figure.height + 0.4f, 0.f});
    monster.UIPoint = &point;

    auto& animator = model.AddComponent<engine::Animator>();
    animator.stepPeriod = 0.5f;
    monster._animator = &animator;
    monster._monsterModel = &model;
    // The renderer that carries the skin; the other skin-coloured parts follow it, so this one
    // link is enough to recolour the figure.
    monster._skinnedMeshRenderer = figure.body;

    const unsigned effects = kind.effects;
    // The two tests are independent, so a kind may have both effects, one or none. The bolt starts
    // at 0.6 of the figure's height: 0.9 for a figure of 1.5.
    if (effects & kLightning)
      monster._lightningEffect = &AddLightning(world, o, figure.height * 0.6f);
    if (effects & kWaves) monster._wavesEffect = &AddWaves(world, o);
    return o;
  });
}

void AssignMonsterTemplates(std::vector<MonsterData>& records,
                            const std::vector<AlliedMonsterStats>& stats) {
  for (MonsterData& record : records) {
    for (const AlliedMonsterStats& s : stats) {
      if (s.type != record.MonsterType) continue;
      // The template copies the record's first skin as it is now; a later change to the record's
      // materials does not reach it.
      record.MonsterPrefab = AlliedMonsterTemplate(s, &record);
      break;
    }
  }
}

}  // namespace content
