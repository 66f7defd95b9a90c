#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PlaceUpgrade.h"
#include "combat/AreaCollider.h"
#include "combat/FightHandler.h"
#include "combat/LightningEffect.h"
#include "combat/Monster.h"
#include "combat/MonstersArea.h"
#include "combat/WavesEffect.h"
#include "engine/fx/LightningLine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "tests/combat/EnemyFixture.h"

namespace combat_test {

/// What an allied monster is built with in the fight tests.
struct MonsterSpec {
  int level = 1;
  int hp = 20;
  int damage = 5;
  ::MonsterType type = ::MonsterType::Poppy;
  bool lightning = false;
  bool waves = false;
};

/// The combat scene with the fight's managers: a monster area whose points lie in a row at
/// z = -6 (x = 0, 1.5, 3, ...), each with its lock marker, opened by a real capacity upgrade
/// spot; the fight handler; the hub's monster scales and a monster record whose skin s is
/// named "Poppy s". Monsters are made as a capsule makes them.
class FightFixture : public EnemyFixture {
 protected:
  static constexpr const char* kCapacityName = "MonstersCapacity";

  MonstersArea* area = nullptr;
  FightHandler* fight = nullptr;
  PlaceUpgrade* capacity = nullptr;
  std::vector<engine::SceneObject*> points;
  std::vector<engine::SceneObject*> locks;

  FightFixture() { ResetFightStatics(); }
  ~FightFixture() override { ResetFightStatics(); }

  static void ResetFightStatics() {
    FightHandler::ShowWinScreen = nullptr;
    FightHandler::StartButtonShown = nullptr;
    AreaCollider::SkullCounterShown = nullptr;
    AreaCollider::LevelsProgressBarShown = nullptr;
  }

  /// Builds the scene at player level `level` with `pointCount` area points and the capacity
  /// upgrade saved at `capacityLevel` (0: nothing saved), then runs the first frame.
  void BuildFight(int level = 1, int pointCount = 5, int capacityLevel = 0) {
    if (capacityLevel > 0) rt.Prefs().SetInt(std::string(kCapacityName) + "_lvl", capacityLevel);
    BuildCombat(level);
    {
      engine::CreationBatch batch(W());
      data->MonstersScale = {1.f, 1.1f, 1.2f};
      MonsterData record;
      record.MonsterType = ::MonsterType::Poppy;
      for (int s = 0; s < 6; ++s) {
        MonsterSkinData skin;
        skin.Name = "Poppy " + std::to_string(s);
        skin.Materials = {engine::Material{skin.Name}};
        record.MonsterSkinDatas.push_back(skin);
      }
      data->MonsterDatas = {record};

      engine::SceneObject& spot = W().CreateObject(kCapacityName);
      spot.GetTransform().SetPosition({-8.f, 0.f, -8.f});
      auto& trigger = spot.AddComponent<engine::BoxCollider>();
      trigger.isTrigger = true;
      trigger.size = {1.6f, 1.f, 1.6f};
      capacity = &spot.AddComponent<PlaceUpgrade>();
      capacity->_name = kCapacityName;
      capacity->_upgradesCost = {0, 10, 20, 30};
      capacity->_cost = 10;
      capacity->_consumableTarget = &W().CreateObject("Target", &spot.GetTransform());
      capacity->_costDisplay =
          &W().CreateObject("Price", &spot.GetTransform()).AddComponent<engine::Text>();
      capacity->_objectSaled = &W().CreateObject("Sold", &spot.GetTransform());

      engine::SceneObject& yard = W().CreateObject("MonstersArea");
      yard.GetTransform().SetPosition({0.f, 0.f, -6.f});
      area = &yard.AddComponent<MonstersArea>();
      area->_capacityUpgrade = capacity;
      points.clear();
      locks.clear();
      for (int i = 0; i < pointCount; ++i) {
        engine::SceneObject& p =
            W().CreateObject("Point" + std::to_string(i), &yard.GetTransform());
        p.GetTransform().SetPosition({1.5f * static_cast<float>(i), 0.f, -6.f});
        p.SetActive(false);
        engine::SceneObject& lock =
            W().CreateObject("Lock" + std::to_string(i), &yard.GetTransform());
        lock.SetActive(false);
        points.push_back(&p);
        locks.push_back(&lock);
        area->_points.emplace_back(&p);
        area->_pointsLock.emplace_back(&lock);
      }
      fight = &W().CreateObject("FightHandler").AddComponent<FightHandler>();
    }
    Frames(1);
  }

  /// Puts the parts of an allied monster on a new object at `at`, on the monster layer,
  /// looking for enemies; with the effects `spec` asks for.
  ::Monster& MakeMonsterParts(glm::vec3 at, const MonsterSpec& spec) {
    engine::CreationBatch batch(W());
    engine::SceneObject& o = W().CreateObject("Monster");
    o.SetLayer(kMonsterLayer);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::SphereCollider>().radius = 0.3f;
    ::Monster& m = o.AddComponent<::Monster>();
    m.UnitType = ::UnitType::Monster;
    m._monsterType = spec.type;
    m._maxHP = spec.hp;
    m._baseDamage = spec.damage;
    m._enemyLayer = engine::Layers::Bit(kEnemyLayer);
    m._animator = &o.AddComponent<engine::Animator>();
    auto& agent = o.AddComponent<engine::NavAgent>();
    agent.speed = 4.f;
    agent.radius = 0.3f;
    m._navMeshAgent = &agent;
    m._skinnedMeshRenderer =
        &W().CreateObject("Body", &o.GetTransform()).AddComponent<engine::MeshRenderer>();
    engine::SceneObject& model = W().CreateObject("Model", &o.GetTransform());
    model.SetActive(false);
    m._monsterModel = &model;
    engine::SceneObject& point = W().CreateObject("UIPoint", &o.GetTransform());
    point.GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
    m.UIPoint = &point;
    if (spec.lightning) {
      engine::SceneObject& fx = W().CreateObject("Lightning", &o.GetTransform());
      fx.SetActive(false);
      auto& effect = fx.AddComponent<LightningEffect>();
      engine::SceneObject& end = W().CreateObject("End", &fx.GetTransform());
      auto& bolt = fx.AddComponent<engine::LightningLine>();
      bolt.end = &end;
      effect._lightningScript = &bolt;
      effect._endPos = &end;
      effect._lightningFX =
          &W().CreateObject("Flash", &fx.GetTransform()).AddComponent<engine::ParticleEffect>();
      m._lightningEffect = &effect;
    }
    if (spec.waves) {
      engine::SceneObject& fx = W().CreateObject("Waves", &o.GetTransform());
      fx.SetActive(false);
      auto& effect = fx.AddComponent<WavesEffect>();
      effect._playerFx =
          &W().CreateObject("WavesFx", &fx.GetTransform()).AddComponent<engine::ParticleEffect>();
      engine::SceneObject& tornado = W().CreateObject("Tornado", &fx.GetTransform());
      tornado.SetActive(false);
      effect._targetFx = &tornado.AddComponent<engine::ParticleEffect>();
      effect._targetFxTransform = &tornado;
      m._wavesEffect = &effect;
    }
    return m;
  }

  /// A monster made as a capsule makes one: the area counts it, it is built at the yard's
  /// side, placed with `spec.level` on the next free point and joins the area; its first frame
  /// has run.
  ::Monster& MakeMonster(const MonsterSpec& spec = {}) {
    area->NewMonsterProducing();
    ::Monster& m = MakeMonsterParts({-3.f, 0.f, -6.f}, spec);
    m.Init(spec.level, area->GetEmptyPoint(true));
    area->AddMonster(&m);
    Frames(1);
    return m;
  }

  /// The monster's object stands within `tolerance` of `point` on the floor.
  static bool StandsOn(const ::Monster& m, const engine::SceneObject& point,
                       float tolerance = 0.3f) {
    glm::vec3 d = m.GetTransform().Position() - point.GetTransform().Position();
    d.y = 0.f;
    return glm::length(d) <= tolerance;
  }

  /// An enemy of the wave that does not fight back, on the enemy side.
  Enemy& WaveEnemy(glm::vec3 at = {6.f, 0.f, 12.f}) {
    Enemy& e = MakeEnemy(at, false, 50, 0);
    wave->Enemies.emplace_back(&e);
    return e;
  }

  /// Kills `unit` with one hit larger than its health.
  static void Kill(Unit& unit) { unit.TakeDamage(unit.CurrentHP + 1000); }
};

}  // namespace combat_test
