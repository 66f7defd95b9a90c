#include "content/HeroBuilder.h"

#include <string>

#include "content/GameLayers.h"
#include "content/ShapePart.h"
#include "core/GameData.h"
#include "core/MonsterType.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "units/Player.h"
#include "units/PlayerAnimationEvents.h"
#include "units/PlayerSkin.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

// Proportions of one model: the special monsters are bulkier.
struct Build {
  float bodyWidth;
  float bodyHeight;
  float headSize;
};

// The first skin's materials of `type` in the table, or a plain grey.
std::vector<engine::Material> FirstSkin(const std::vector<MonsterData>* monsters,
                                        ::MonsterType type) {
  if (monsters) {
    for (const MonsterData& record : *monsters) {
      if (record.MonsterType == type && !record.MonsterSkinDatas.empty() &&
          !record.MonsterSkinDatas.front().Materials.empty())
        return record.MonsterSkinDatas.front().Materials;
    }
  }
  return {engine::Material{"Grey", {0.6f, 0.6f, 0.6f, 1.f}}};
}

PlayerSkin& BuildModel(engine::World& world, engine::SceneObject& hero, ::MonsterType type,
                       Build build, const std::vector<MonsterData>* monsters) {
  engine::SceneObject& model =
      world.CreateObject("Model" + std::string(MonsterTypeName(type)), &hero.GetTransform());
  model.SetActive(false);
  auto& skin = model.AddComponent<PlayerSkin>();
  skin.MonsterType = type;
  auto& animator = model.AddComponent<engine::Animator>();
  animator.stepPeriod = 0.6f;
  model.AddComponent<PlayerAnimationEvents>();
  skin._animator = &animator;

  const std::vector<engine::Material> colors = FirstSkin(monsters, type);
  const glm::vec4 accent = colors.size() > 1 ? colors[1].color : colors[0].color;
  const float w = build.bodyWidth;
  const float h = build.bodyHeight;
  FigureShape shape;
  shape.width = w;
  shape.height = h;
  shape.headSize = build.headSize;
  const FigureBody figure = BuildFigureBody(world, model, shape, colors, accent);
  skin._skinnedMeshRenderer = figure.body;
  for (float side : {-1.f, 1.f}) {
    Part(world, model, side < 0.f ? "ArmLeft" : "ArmRight", Mesh::Capsule,
         {side * (w / 2.f + 0.1f), h * 0.6f, 0.f}, {0.16f, h * 0.28f, 0.16f}, accent);
  }
  engine::MeshRenderer& right = Part(world, model, "RightFoot", Mesh::Box, {0.16f, 0.05f, 0.05f},
                                     {0.18f, 0.1f, 0.3f}, accent);
  engine::MeshRenderer& left = Part(world, model, "LeftFoot", Mesh::Box, {-0.16f, 0.05f, 0.05f},
                                    {0.18f, 0.1f, 0.3f}, accent);
  skin._rightFoot = &right.Object();
  skin._leftFoot = &left.Object();

  // The holder is a flat plate on the back; the pile grows upwards from it.
  engine::MeshRenderer& holder =
      Part(world, model, "StackHolder", Mesh::Box, {0.f, h * 0.45f, -(w * 0.85f) / 2.f - 0.12f},
           {0.36f, 0.03f, 0.22f}, {0.35f, 0.25f, 0.15f, 1.f});
  holder.offset = {0.f, -0.03f, 0.f};
  skin._stackHolder = &holder.Object();

  // Five weapons in the right hand, one shown per base level band (the shield beside the
  // hammer on the left arm).
  const glm::vec3 hand{w / 2.f + 0.12f, h * 0.45f, 0.12f};
  struct Weapon {
    const char* name;
    Mesh mesh;
    glm::vec3 offset;
    glm::vec3 size;
    glm::vec4 color;
  };
  const Weapon weapons[] = {
      {"WeaponClub",
       Mesh::Cylinder,
       {0.f, 0.2f, 0.f},
       {0.09f, 0.55f, 0.09f},
       {0.55f, 0.35f, 0.2f, 1}},
      {"WeaponAxe", Mesh::Box, {0.f, 0.35f, 0.08f}, {0.04f, 0.22f, 0.24f}, {0.7f, 0.72f, 0.75f, 1}},
      {"WeaponSword", Mesh::Box, {0.f, 0.4f, 0.f}, {0.05f, 0.8f, 0.1f}, {0.85f, 0.87f, 0.9f, 1}},
      {"WeaponHammer", Mesh::Box, {0.f, 0.45f, 0.f}, {0.32f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.34f, 1}},
      {"WeaponShield",
       Mesh::Cylinder,
       {-(w + 0.3f), 0.f, 0.f},
       {0.5f, 0.06f, 0.5f},
       {0.8f, 0.65f, 0.2f, 1}},
  };
  for (const Weapon& weapon : weapons) {
    engine::MeshRenderer& part = Part(world, model, weapon.name, weapon.mesh, hand + weapon.offset,
                                      weapon.size, weapon.color);
    if (weapon.mesh == Mesh::Cylinder && weapon.size.y < 0.1f)
      part.GetTransform().SetLocalEulerAngles({0.f, 0.f, 90.f});  // the shield faces sideways
    part.Object().SetActive(false);
    skin.Weapons.emplace_back(&part.Object());
  }
  return skin;
}

}  // namespace

Player& BuildHero(engine::World& world, const HeroSetup& setup) {
  engine::SceneObject& hero = world.CreateObject("Player");
  hero.SetLayer(GameLayers::Player);
  hero.SetTag("Player");
  hero.GetTransform().SetPosition(setup.start);

  auto& collider = hero.AddComponent<engine::CapsuleCollider>();
  collider.radius = 0.35f;
  collider.height = 1.4f;
  collider.center = {0.f, 0.7f, 0.f};
  auto& agent = hero.AddComponent<engine::NavAgent>();
  agent.radius = 0.35f;
  agent.speed = 3.5f;

  auto& player = hero.AddComponent<Player>();
  player.UnitType = ::UnitType::Player;
  player._maxHP = setup.stats.maxHP;
  player._attacksDelay = setup.stats.attackRecharge;
  player.SetSpeed(setup.stats.speed);
  player._enemyLayer = engine::Layers::Bit(GameLayers::Enemy);
  player._navMeshAgent = &agent;
  player._joystick = setup.joystick;

  engine::SceneObject& point = world.CreateObject("UIPoint", &hero.GetTransform());
  point.GetTransform().SetLocalPosition({0.f, 2.1f, 0.f});
  player.UIPoint = &point;

  engine::SceneObject& fx = world.CreateObject("UpgradeFX", &hero.GetTransform());
  fx.GetTransform().SetLocalPosition({0.f, 0.8f, 0.f});
  auto& effect = fx.AddComponent<engine::ParticleEffect>();
  effect.settings.burstCount = 24;
  effect.settings.emissionRate = 0.f;
  effect.settings.lifetime = 0.7f;
  effect.settings.startSpeed = 2.f;
  effect.settings.startSize = 0.12f;
  effect.settings.color = {1.f, 0.9f, 0.4f, 1.f};
  player._upgradeFX = &effect;

  const struct {
    ::MonsterType type;
    Build build;
  } models[] = {{::MonsterType::Poppy, {0.7f, 1.0f, 0.55f}},
                {::MonsterType::Venom, {0.85f, 1.15f, 0.6f}},
                {::MonsterType::Rainbow, {0.8f, 1.05f, 0.62f}}};
  for (const auto& m : models)
    player._playerSkins.emplace_back(&BuildModel(world, hero, m.type, m.build, setup.monsters));
  player._stackHolder = player._playerSkins.front()->_stackHolder;
  return player;
}

Player& BuildHeroWithCamera(engine::World& world, GameData& hub, const ScreenParts& screen,
                            HeroSetup setup) {
  setup.joystick = screen.joystick;
  Player& hero = BuildHero(world, setup);
  hub.Player = &hero;
  const engine::ObjectRef heroObject(&hero.Object());
  CameraRigParts rig = BuildCameraRig(world, heroObject);
  WireHub(hub, rig, screen, heroObject);
  return hero;
}

}  // namespace content
