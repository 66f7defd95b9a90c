#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/PlaceUpgrade.h"
#include "combat/AreaCollider.h"
#include "combat/GlobalSettings.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/FloatingJoystick.h"
#include "tests/units/UnitsFixture.h"
#include "ui/CannonOfferRV.h"
#include "ui/ExtraModeOfferRV.h"
#include "units/Player.h"
#include "units/PlayerAnimationEvents.h"
#include "units/PlayerSkin.h"

namespace units_test {

/// The hero with a few hooks opened for tests: the attack flag, the frame skip of its
/// attack-radius check, and a record of the frames on which that check ran.
class TestPlayer : public Player {
 public:
  std::vector<int64_t> checkFrames;  ///< frame numbers of the attack-radius checks

  void SetAttacked(bool value) { _attacked = value; }
  void SetFrameSkip(int frames) { _frameSkip = frames; }
  float Radius() const { return _radius; }
  void CheckEnemiesInAttackRadius() override {
    checkFrames.push_back(engine::GameClock().FrameCount());
    Player::CheckEnemiesInAttackRadius();
  }
};

/// An offer button that counts its activation checks and notes whether the hub's base-side zone
/// was occupied at each. Its own check 2 s after its start is left out: the tests count the
/// checks the hero asks for.
template <class Base>
class CountingOffer : public Base {
 public:
  int checks = 0;
  void CheckActivationDelayed(float) override {}
  std::vector<bool> baseSideOccupied;
  void CheckActivation() override {
    ++checks;
    const GameData* hub = GameData::Instance;
    const AreaCollider* side = hub ? hub->PlayerAreaCollider.Get() : nullptr;
    baseSideOccupied.push_back(side && side->IsActivated);
  }
};

/// One of the hero's models as the fixture builds it.
struct ModelParts {
  PlayerSkin* skin = nullptr;
  engine::Animator* animator = nullptr;
  engine::SceneObject* holder = nullptr;
  engine::SceneObject* rightFoot = nullptr;
  engine::SceneObject* leftFoot = nullptr;
  engine::MeshRenderer* body = nullptr;
  std::vector<engine::SceneObject*> weapons;
};

/// The units scene plus the hero: three models (Poppy, Venom, Rainbow) with animators, feet,
/// holders, bodies and five weapons each, a collider on the player layer, a navigation agent, a
/// joystick, the base upgrade spot, both floor zones, the two offers and the game settings. The
/// monster table has Poppy, Venom, Rainbow and Alien records whose skin i is coloured (i, r, 0)
/// with r the record's index, so a colour names the skin it came from.
class PlayerFixture : public UnitsFixture {
 protected:
  TestPlayer* player = nullptr;
  PlaceUpgrade* upgrade = nullptr;
  AreaCollider* baseSide = nullptr;
  AreaCollider* enemySide = nullptr;
  CountingOffer<CannonOfferRV>* cannonOffer = nullptr;
  CountingOffer<ExtraModeOfferRV>* extraOffer = nullptr;
  GlobalSettings* settings = nullptr;
  engine::ParticleEffect* upgradeFx = nullptr;
  std::array<ModelParts, 3> models;

  static constexpr int kHeroHP = 100;
  static constexpr ::MonsterType kTable[] = {::MonsterType::Poppy, ::MonsterType::Venom,
                                             ::MonsterType::Rainbow, ::MonsterType::Alien};

  /// The colour of skin `skin` of table record `record`.
  static glm::vec4 SkinColor(int record, int skin) {
    return {static_cast<float>(skin) / 10.f, static_cast<float>(record) / 10.f, 0.f, 1.f};
  }

  /// Builds the scene (saved counters `money` and `badges`, saved base level `baseLevel`) and
  /// the hero at `start`, then runs the frame in which everything starts.
  void BuildHero(int money = 0, int badges = 0, int baseLevel = 1, glm::vec3 start = {0, 0, 0}) {
    if (baseLevel != 1) rt.Prefs().SetInt("Base_lvl", baseLevel);
    Build(money, badges);
    for (int r = 0; r < 4; ++r) {
      MonsterData record;
      record.MonsterType = kTable[r];
      for (int s = 0; s < 5; ++s) {
        MonsterSkinData skin;
        skin.Name = "Skin" + std::to_string(s);
        skin.Materials = {engine::Material{skin.Name, SkinColor(r, s)}};
        record.MonsterSkinDatas.push_back(skin);
      }
      data->MonsterDatas.push_back(record);
    }
    data->PlayerScale = {1.f, 1.1f, 1.2f, 1.3f};
    data->MonstersScale = {1.f, 1.5f, 1.75f};
    data->WeaponsLevelUnlock = {2, 4, 6, 8};

    // The hero object exists already: components added to an active object are created at
    // once, so it waits inactive until it is wired.
    hero->SetActive(false);
    engine::World& world = W();
    {
      engine::CreationBatch batch(world);
      Wire(start);
    }
    hero->SetActive(true);
  }

  void Wire(glm::vec3 start) {
    engine::World& world = W();
    settings = &world.CreateObject("Settings").AddComponent<GlobalSettings>();
    settings->ShowLoseScreen = false;
    upgrade = &world.CreateObject("BaseUpgrade").AddComponent<PlaceUpgrade>();
    upgrade->_name = "Base";
    baseSide = &world.CreateObject("BaseSide").AddComponent<AreaCollider>();
    enemySide = &world.CreateObject("EnemySide").AddComponent<AreaCollider>();
    enemySide->_enemiesArea = true;
    cannonOffer = &world.CreateObject("CannonOffer").AddComponent<CountingOffer<CannonOfferRV>>();
    extraOffer = &world.CreateObject("ExtraOffer").AddComponent<CountingOffer<ExtraModeOfferRV>>();
    auto& stick = world.CreateObject("Joystick").AddComponent<engine::FloatingJoystick>();

    hero->GetTransform().SetPosition(start);
    hero->AddComponent<engine::SphereCollider>().radius = 0.3f;
    auto& agent = hero->AddComponent<engine::NavAgent>();
    agent.radius = 0.3f;
    player = &hero->AddComponent<TestPlayer>();
    player->UnitType = ::UnitType::Player;
    player->_maxHP = kHeroHP;
    player->_enemyLayer = engine::Layers::Bit(kEnemyLayer);
    player->_navMeshAgent = &agent;
    player->_joystick = &stick;
    engine::SceneObject& point = world.CreateObject("UIPoint", &hero->GetTransform());
    point.GetTransform().SetLocalPosition({0.f, 2.f, 0.f});
    player->UIPoint = &point;
    upgradeFx = &world.CreateObject("UpgradeFx", &hero->GetTransform())
                     .AddComponent<engine::ParticleEffect>();
    player->_upgradeFX = upgradeFx;
    const ::MonsterType shown[] = {::MonsterType::Poppy, ::MonsterType::Venom,
                                   ::MonsterType::Rainbow};
    for (int m = 0; m < 3; ++m) {
      models[static_cast<size_t>(m)] = Model(shown[m]);
      player->_playerSkins.emplace_back(models[static_cast<size_t>(m)].skin);
    }
    player->_stackHolder = models[0].holder;

    data->Player = player;
    data->BaseUpgrade = upgrade;
    data->PlayerAreaCollider = baseSide;
    data->EnemyAreaCollider = enemySide;
    data->CannonOfferRV = cannonOffer;
    data->ExtraModeOfferRV = extraOffer;
  }

  /// Runs the start frame after `BuildHero` and forgets what it recorded.
  void Start() {
    Frames(1);
    haptics.clear();
    for (ModelParts& m : models) m.animator->ClearTriggersFired();
  }

  ModelParts Model(::MonsterType type) {
    engine::World& world = W();
    ModelParts parts;
    engine::SceneObject& o =
        world.CreateObject(std::string(MonsterTypeName(type)) + "Model", &hero->GetTransform());
    o.SetActive(false);
    parts.skin = &o.AddComponent<PlayerSkin>();
    parts.skin->MonsterType = type;
    parts.animator = &o.AddComponent<engine::Animator>();
    o.AddComponent<PlayerAnimationEvents>();
    parts.skin->_animator = parts.animator;
    parts.body = &o.AddComponent<engine::MeshRenderer>();
    parts.skin->_skinnedMeshRenderer = parts.body;
    parts.holder = &world.CreateObject("Holder", &o.GetTransform());
    parts.holder->GetTransform().SetLocalPosition({0.f, 1.f, -0.3f});
    parts.skin->_stackHolder = parts.holder;
    parts.rightFoot = &world.CreateObject("RightFoot", &o.GetTransform());
    parts.rightFoot->GetTransform().SetLocalPosition({0.2f, 0.f, 0.f});
    parts.leftFoot = &world.CreateObject("LeftFoot", &o.GetTransform());
    parts.leftFoot->GetTransform().SetLocalPosition({-0.2f, 0.f, 0.f});
    parts.skin->_rightFoot = parts.rightFoot;
    parts.skin->_leftFoot = parts.leftFoot;
    for (int w = 0; w < 5; ++w) {
      engine::SceneObject& weapon =
          world.CreateObject("Weapon" + std::to_string(w), &o.GetTransform());
      weapon.SetActive(false);
      parts.weapons.push_back(&weapon);
      parts.skin->Weapons.emplace_back(&weapon);
    }
    return parts;
  }

  /// The model worn, as built.
  const ModelParts& Worn() const {
    for (const ModelParts& m : models) {
      if (m.skin == player->CurrentPlayerSkin()) return m;
    }
    return models[0];
  }
  /// Indexes of the active weapons of the model worn.
  std::vector<int> ActiveWeapons() const {
    std::vector<int> active;
    const ModelParts& m = Worn();
    for (size_t i = 0; i < m.weapons.size(); ++i) {
      if (m.weapons[i]->ActiveSelf()) active.push_back(static_cast<int>(i));
    }
    return active;
  }
  /// True when the animator of the model worn was given `trigger` since it was last cleared.
  bool Fired(std::string_view trigger) const {
    const auto& fired = Worn().animator->TriggersFired();
    return std::find(fired.begin(), fired.end(), trigger) != fired.end();
  }
  /// Holds the stick at `axes` (zero lets go).
  void Stick(glm::vec2 axes) {
    rt.GetInput().SetStickOverride(axes == glm::vec2(0.f) ? std::nullopt
                                                          : std::optional<glm::vec2>(axes));
  }
  /// The haptics played (the handler's stops before each one left out).
  std::vector<std::string> Played() const {
    std::vector<std::string> played;
    for (const std::string& h : haptics) {
      if (h != "StopAll") played.push_back(h);
    }
    return played;
  }
  void Wait(double seconds) {
    TickUntil([] { return false; }, seconds);
  }
  /// An enemy with `hp` health at `at`, boss or not, that does not fight back.
  TestFighter& Enemy(glm::vec3 at, int hp, bool boss = false) {
    TestFighter& enemy = Fighter("enemy", ::UnitType::Enemy, at, kEnemyLayer, 0, hp);
    enemy.IsBoss = boss;
    return enemy;
  }
};

}  // namespace units_test
