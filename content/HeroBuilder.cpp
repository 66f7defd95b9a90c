/*
 * Puts the hero together as one object with its collider, navigation agent and `Player` component,
 * and hangs the bar point, the growth effect and the three models below it, so that they move with
 * it. `BuildHeroWithCamera` wraps this for a whole scene: it supplies the joystick, enters the
 * hero in the hub, then builds the camera rig and wires the hub to it.
 */
#include "content/HeroBuilder.h"

#include "content/GameLayers.h"
#include "content/HeroModels.h"
#include "core/GameData.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "units/Player.h"
#include "units/PlayerSkin.h"

namespace content {

Player& BuildHero(engine::World& world, const HeroSetup& setup) {
  engine::SceneObject& hero = world.CreateObject("Player");
  hero.SetLayer(GameLayers::Player);
  hero.SetTag("Player");
  hero.GetTransform().SetPosition(setup.start);

  auto& collider = hero.AddComponent<engine::CapsuleCollider>();
  collider.radius = 0.35f;
  collider.height = 1.4f;
  // Half the height of 1.4, so the capsule stands on the hero's origin, which is at its feet.
  collider.center = {0.f, 0.7f, 0.f};
  auto& agent = hero.AddComponent<engine::NavAgent>();
  agent.radius = 0.35f;
  agent.speed = 3.5f;

  auto& player = hero.AddComponent<Player>();
  player.UnitType = ::UnitType::Player;
  player._maxHP = setup.stats.maxHP;
  player._attacksDelay = setup.stats.attackRecharge;
  player.SetSpeed(setup.stats.speed);
  // A mask holding the enemy layer's bit, unlike `SetLayer` above, which takes the layer itself.
  player._enemyLayer = engine::Layers::Bit(GameLayers::Enemy);
  player._navMeshAgent = &agent;
  player._joystick = setup.joystick;

  engine::SceneObject& point = world.CreateObject("UIPoint", &hero.GetTransform());
  // Above the highest part centre of the three models, Poppy's ears at 1.7.
  point.GetTransform().SetLocalPosition({0.f, 2.1f, 0.f});
  player.UIPoint = &point;

  engine::SceneObject& fx = world.CreateObject("UpgradeFX", &hero.GetTransform());
  fx.GetTransform().SetLocalPosition({0.f, 0.8f, 0.f});
  auto& effect = fx.AddComponent<engine::ParticleEffect>();
  // A fountain of golden stars round the hero as it grows.
  effect.settings.burstCount = 40;
  // No steady stream: the stars come only from the burst of 40.
  effect.settings.emissionRate = 0.f;
  effect.settings.lifetime = 0.95f;
  effect.settings.shape = engine::EmitShape::Dome;
  effect.settings.startRadius = 0.4f;
  effect.settings.startSpeed = 2.6f;
  effect.settings.speedJitter = 0.4f;
  effect.settings.upwardSpeed = 3.f;
  effect.settings.gravity = 4.f;
  effect.settings.startSize = 0.15f;
  effect.settings.mesh = engine::MeshRenderer::Mesh::Box;
  effect.settings.spin = 2.f;
  effect.settings.endSize = 0.f;
  effect.settings.palette = {glm::vec4{1.f, 0.9f, 0.35f, 1.f}, glm::vec4{1.f, 1.f, 0.85f, 1.f},
                             glm::vec4{1.f, 0.7f, 0.2f, 1.f}, glm::vec4{0.6f, 1.f, 0.5f, 1.f}};
  // Has to match the number of colours listed in `palette`.
  effect.settings.paletteSize = 4;
  player._upgradeFX = &effect;

  // The order matters: the first model supplies the stack holder below. Footsteps and shadow keep
  // their defaults, both on.
  for (::MonsterType type : {::MonsterType::Poppy, ::MonsterType::Venom, ::MonsterType::Rainbow}) {
    HeroModelSetup model;
    model.type = type;
    model.monsters = setup.monsters;
    player._playerSkins.emplace_back(&BuildHeroModel(world, hero, model));
  }
  player._stackHolder = player._playerSkins.front()->_stackHolder;
  return player;
}

Player& BuildHeroWithCamera(engine::World& world, GameData& hub, const ScreenParts& screen,
                            HeroSetup setup) {
  // `setup` is a copy, so this replaces whatever joystick the caller put in without touching the
  // caller's own.
  setup.joystick = screen.joystick;
  Player& hero = BuildHero(world, setup);
  hub.Player = &hero;
  const engine::ObjectRef heroObject(&hero.Object());
  // The rig has to exist before `WireHub`, which receives it together with the same hero
  // reference.
  CameraRigParts rig = BuildCameraRig(world, heroObject);
  WireHub(hub, rig, screen, heroObject);
  return hero;
}

}  // namespace content
