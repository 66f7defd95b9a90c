#include "content/EnemyBuilder.h"

#include <string>

#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "content/GameLayers.h"
#include "content/ShapePart.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

}  // namespace

engine::Template EnemyTemplate(const EnemyKindData& kind, const EnemyStats& stats, bool boss) {
  const std::string name = std::string(MonsterTypeName(kind.type)) + (boss ? "Boss" : "Enemy");
  return engine::Template(
      name, [name, kind, stats, boss](engine::World& w) -> engine::SceneObject& {
        engine::SceneObject& o = w.CreateObject(name);
        o.SetLayer(GameLayers::Enemy);
        const float size = boss ? 1.5f : 1.f;
        auto& collider = o.AddComponent<engine::CapsuleCollider>();
        collider.radius = 0.35f * size;
        collider.height = 1.3f * size;
        collider.center = {0.f, 0.65f * size, 0.f};
        auto& agent = o.AddComponent<engine::NavAgent>();
        agent.radius = 0.35f * size;
        auto& enemy = o.AddComponent<Enemy>();
        enemy.UnitType = ::UnitType::Enemy;
        enemy.IsBoss = boss;
        enemy._maxHP = stats.maxHP;
        enemy._baseDamage = stats.damage;
        enemy._radius = stats.attackRadius * (boss ? 1.2f : 1.f);
        enemy._visibilityRadius = stats.sightRadius;
        enemy._attacksDelay = stats.attackRecharge;
        enemy._enemyLayer =
            engine::Layers::Bit(GameLayers::Player) | engine::Layers::Bit(GameLayers::Monster);
        enemy._navMeshAgent = &agent;
        enemy._animator = &o.AddComponent<engine::Animator>();

        const glm::vec4 skin =
            kind.skins.empty() ? glm::vec4(0.8f, 0.2f, 0.2f, 1.f) : kind.skins[0];
        auto& body = Part(w, o, "Body", Mesh::Capsule, {0.f, 0.7f * size, 0.f},
                          glm::vec3(0.7f, 0.6f, 0.6f) * size, skin);
        body.castShadow = true;
        enemy._skinnedMeshRenderer = &body;
        Part(w, o, "Head", Mesh::Sphere, {0.f, 1.45f * size, 0.f}, glm::vec3(0.45f * size),
             kind.headColor);
        for (float side : {-1.f, 1.f}) {
          Part(w, o, side < 0.f ? "HornLeft" : "HornRight", Mesh::Cone,
               {side * 0.15f * size, 1.75f * size, 0.f}, glm::vec3(0.12f, 0.25f, 0.12f) * size,
               kind.headColor * glm::vec4(0.6f, 0.6f, 0.6f, 1.f));
          Part(w, o, side < 0.f ? "EyeLeft" : "EyeRight", Mesh::Sphere,
               {side * 0.1f * size, 1.5f * size, 0.2f * size}, glm::vec3(0.09f * size),
               {1.f, 0.9f, 0.3f, 1.f});
        }
        engine::SceneObject& point = w.CreateObject("UIPoint", &o.GetTransform());
        point.GetTransform().SetLocalPosition({0.f, 2.1f * size, 0.f});
        enemy.UIPoint = &point;
        return o;
      });
}

EnemiesHandler& BuildWaveHandler(engine::World& world, const GameContentData& data) {
  engine::SceneObject& o = world.CreateObject("EnemiesHandler");
  auto& wave = o.AddComponent<EnemiesHandler>();
  for (const EnemyKindData& kind : data.waves.kinds) {
    const EnemyStats* stats = data.balance.Enemy(kind.type);
    if (!stats) continue;  // the loader refuses such data
    EnemiesHandler::EnemySkin entry;
    entry.Name = std::string(MonsterTypeName(kind.type));
    entry.MonsterType = kind.type;
    for (size_t i = 0; i < kind.skins.size(); ++i) {
      MonsterSkinData skin;
      skin.Name = entry.Name + std::to_string(i);
      skin.Materials = {engine::Material{skin.Name, kind.skins[i]}};
      entry.MonsterSkinDatas.push_back(std::move(skin));
    }
    entry._enemyPrefab = EnemyTemplate(kind, *stats, false);
    entry._enemyBossPrefab = EnemyTemplate(kind, *stats, true);
    wave._enemiesData.push_back(std::move(entry));
  }
  wave.EnemiesOnLevels = data.waves.levels;
  wave.MoneyDropHPPercent = data.balance.bossMoneyDropHPPercent;
  wave.MoneyDropCountForBossHP = data.balance.bossMoneyDropCount;
  return wave;
}

}  // namespace content
