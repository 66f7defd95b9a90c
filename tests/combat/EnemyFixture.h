#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "combat/LevelsHandler.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/render/MeshRenderer.h"
#include "services/Analytics.h"
#include "tests/units/UnitsFixture.h"

namespace combat_test {

using units_test::kEnemyLayer;
using units_test::kMonsterLayer;
using units_test::kPlayerLayer;

/// Puts the parts of an enemy on `o`: collider, animator, agent, body and health bar point.
inline Enemy& AddEnemyParts(engine::World& w, engine::SceneObject& o, bool boss, int hp,
                            int damage) {
  o.SetLayer(kEnemyLayer);
  o.AddComponent<engine::SphereCollider>().radius = 0.3f;
  Enemy& e = o.AddComponent<Enemy>();
  e.UnitType = ::UnitType::Enemy;
  e.IsBoss = boss;
  e._maxHP = hp;
  e._baseDamage = damage;
  e._enemyLayer = engine::Layers::Bit(kPlayerLayer) | engine::Layers::Bit(kMonsterLayer);
  e._animator = &o.AddComponent<engine::Animator>();
  e._navMeshAgent = &o.AddComponent<engine::NavAgent>();
  e._skinnedMeshRenderer =
      &w.CreateObject("Body", &o.GetTransform()).AddComponent<engine::MeshRenderer>();
  engine::SceneObject& point = w.CreateObject("UIPoint", &o.GetTransform());
  point.GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
  e.UIPoint = &point;
  return e;
}

/// The units scene on an open walkable floor, with the level handler at a saved level, the
/// analytics gateway and the wave handler. Enemies look for the hero and the monsters.
class EnemyFixture : public units_test::UnitsFixture {
 protected:
  LevelsHandler* levels = nullptr;
  EnemiesHandler* wave = nullptr;

  EnemyFixture() { ResetCombatStatics(); }
  ~EnemyFixture() override { ResetCombatStatics(); }

  static void ResetCombatStatics() {
    Enemy::SuitcaseOfferShown = nullptr;
    Enemy::SpawnSuitcase = nullptr;
  }

  /// Builds the scene at player level `level`.
  void BuildCombat(int level = 1) {
    rt.Prefs().SetInt("LevelNumber", level);
    Build();
    rt.GetNavigation().AddWalkableRect({-40, 0, -40}, {40, 0, 40});
    engine::CreationBatch batch(W());
    levels = &W().CreateObject("Levels").AddComponent<LevelsHandler>();
    W().CreateObject("Analytics").AddComponent<Analytics>();
    wave = &W().CreateObject("Enemies").AddComponent<EnemiesHandler>();
  }

  static engine::LayerMask Opponents() {
    return engine::Layers::Bit(kPlayerLayer) | engine::Layers::Bit(kMonsterLayer);
  }

  /// An enemy at `at`, placed for the current level and, when `start`, started (its first
  /// frame has run).
  Enemy& MakeEnemy(glm::vec3 at, bool boss = false, int hp = 20, int damage = 5,
                   bool start = true) {
    Enemy* e = nullptr;
    {
      engine::CreationBatch batch(W());
      engine::SceneObject& o = W().CreateObject(boss ? "Boss" : "Enemy");
      o.GetTransform().SetPosition(at);
      e = &AddEnemyParts(W(), o, boss, hp, damage);
    }
    e->Init(levels ? levels->CurrentLevelNumber() : 1);
    if (start) Frames(1);
    return *e;
  }

  /// An allied monster at `at` that does not fight back.
  units_test::TestFighter& Monster(glm::vec3 at, int hp = 1000) {
    return Fighter("monster", ::UnitType::Monster, at, kMonsterLayer, 0, hp);
  }

  static StateMachine::State* Current(const Enemy& e) {
    return e.StateHandler->StateMachine.CurrentState;
  }

  /// Pickups of `type` lying thrown (active and not yet collected) under the pools.
  int Thrown(ItemType type) {
    scratch.clear();
    pools->Object().GetComponentsInChildren<Collectable>(scratch);
    return static_cast<int>(std::count_if(scratch.begin(), scratch.end(), [type](Collectable* c) {
      return c->Inited() && c->Item() && c->Item()->Type() == type;
    }));
  }
  std::vector<Collectable*> scratch;

  /// Reports sent with "name:" at their start.
  int Sent(const std::string& name) const {
    return static_cast<int>(
        std::count_if(journal.design.begin(), journal.design.end(),
                      [&](const std::string& d) { return d.rfind(name + ":", 0) == 0; }));
  }
};

}  // namespace combat_test
