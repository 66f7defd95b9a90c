/*
 * Turns enemy data into templates and the wave handler that holds them. BuildWaveHandler looks up
 * each kind's stats, then asks EnemyTemplate for an ordinary and a boss version. The templates
 * only record how to build an enemy; the objects, components and model come into being when a
 * template is run on a world.
 */
#include "content/EnemyBuilder.h"

#include <string>

#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "content/GameLayers.h"
#include "content/MonsterModels.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace content {
engine::Template EnemyTemplate(const EnemyKindData& kind, const EnemyStats& stats, bool boss) {
  const std::string name = std::string(MonsterTypeName(kind.type)) + (boss ? "Boss" : "Enemy");
  // Captures copies, not references, because the template is stored and run after the arguments
  // may be gone.
  return engine::Template(
      name, [name, kind, stats, boss](engine::World& w) -> engine::SceneObject& {
        engine::SceneObject& o = w.CreateObject(name);
        o.SetLayer(GameLayers::Enemy);
        const float size = boss ? 1.5f : 1.f;
        auto& collider = o.AddComponent<engine::CapsuleCollider>();
        collider.radius = 0.35f * size;
        collider.height = 1.3f * size;
        // The centre is half the height, so the capsule stands on the object's origin. A boss is
        // 1.95 high with its centre at 0.975.
        collider.center = {0.f, 0.65f * size, 0.f};
        auto& agent = o.AddComponent<engine::NavAgent>();
        agent.radius = 0.35f * size;
        auto& enemy = o.AddComponent<Enemy>();
        enemy.UnitType = ::UnitType::Enemy;
        enemy.IsBoss = boss;
        enemy._maxHP = stats.maxHP;
        enemy._baseDamage = stats.damage;
        // A boss's reach grows by 1.2, not by its size of 1.5: a radius of 2 becomes 2.4.
        enemy._radius = stats.attackRadius * (boss ? 1.2f : 1.f);
        enemy._visibilityRadius = stats.sightRadius;
        enemy._attacksDelay = stats.attackRecharge;
        enemy._enemyLayer =
            engine::Layers::Bit(GameLayers::Player) | engine::Layers::Bit(GameLayers::Monster);
        enemy._navMeshAgent = &agent;
        enemy._animator = &o.AddComponent<engine::Animator>();

        // The model sits in a child scaled as the enemy, so a boss's parts grow with it while
        // the enemy's own scale stays the game's.
        engine::SceneObject& model = w.CreateObject("Model", &o.GetTransform());
        model.GetTransform().SetLocalScale(glm::vec3(size));
        // A kind without skins falls back to a plain red, so the first skin is read only if there
        // is one.
        std::vector<engine::Material> skin{engine::Material{
            name, kind.skins.empty() ? glm::vec4(0.8f, 0.2f, 0.2f, 1.f) : kind.skins[0]}};
        const MonsterModel figure = BuildMonsterModel(w, model, {kind.type, skin, boss});
        enemy._skinnedMeshRenderer = figure.body;
        engine::SceneObject& point = w.CreateObject("UIPoint", &o.GetTransform());
        // The point hangs on the unscaled root, not on the model, so the size is applied here by
        // hand. A figure of height 1 puts it at 1.35, or 2.025 for a boss.
        point.GetTransform().SetLocalPosition({0.f, (figure.height + 0.35f) * size, 0.f});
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
      // Names count from 0 within the kind, in the order of its colours.
      skin.Name = entry.Name + std::to_string(i);
      skin.Materials = {engine::Material{skin.Name, kind.skins[i]}};
      entry.MonsterSkinDatas.push_back(std::move(skin));
    }
    entry._enemyPrefab = EnemyTemplate(kind, *stats, false);
    entry._enemyBossPrefab = EnemyTemplate(kind, *stats, true);
    wave._enemiesData.push_back(std::move(entry));
  }
  // The handler gets its own copy, so a staged fight that rewrites a level's groups leaves the
  // loaded data unchanged for the next scene build.
  wave.EnemiesOnLevels = data.waves.levels;
  wave.MoneyDropHPPercent = data.balance.bossMoneyDropHPPercent;
  wave.MoneyDropCountForBossHP = data.balance.bossMoneyDropCount;
  return wave;
}

}  // namespace content
