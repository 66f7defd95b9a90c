#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CapsulesHandler.h"
#include "base/LockCapsule.h"
#include "base/PlaceUpgrade.h"
#include "combat/Capsule.h"
#include "combat/LevelsHandler.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/AnalyticsServices.h"
#include "engine/ui/Text.h"
#include "services/RemoteConfigManager.h"
#include "tests/combat/FightFixture.h"

namespace combat_test {

/// The parts of a capsule as the fixture lays it out.
struct CapsuleParts {
  Capsule* capsule = nullptr;
  engine::SceneObject* root = nullptr;
  engine::SceneObject* capsuleModel = nullptr;  ///< `_capsule`
  engine::SceneObject* portalModel = nullptr;   ///< `_portal`
  engine::SceneObject* glass = nullptr;
  engine::SceneObject* spawn = nullptr;
  engine::ParticleEffect* smoke = nullptr;
  engine::ParticleEffect* portalFx = nullptr;
  engine::ParticleEffect* portalSparks = nullptr;  ///< an effect below `portalFx`
  engine::MeshRenderer* color = nullptr;           ///< `_capsuleModel`
  engine::MeshRenderer* portal = nullptr;          ///< `_portalRenderer`
  PlaceUpgrade* upgrade = nullptr;
  LockCapsule* lock = nullptr;
};

/// The fight scene of `FightFixture` with what capsules need: the base upgrade (the hub's
/// `BaseUpgrade`), the remote settings manager, the capsules handler with its default lists, a
/// Poppy monster template whose copies are made as `FightFixture` makes monsters, capsule
/// colours per skin ("Capsule s") and the portal materials. Capsules are made with
/// `MakeCapsule`; the frames step a hundredth of a second.
class CapsuleFixture : public FightFixture {
 protected:
  static constexpr double kDt = 0.01;
  static constexpr glm::vec3 kCapsuleAt{6.f, 0.f, -10.f};

  PlaceUpgrade* base = nullptr;
  RemoteConfigManager* remote = nullptr;
  CapsulesHandler* handler = nullptr;
  int templatesMade = 0;
  std::vector<double> deliveredAt;  ///< real time of each `MonsterAdded`

  ~CapsuleFixture() override { MonstersArea::MonsterAdded.UnsubscribeAll(this); }

  /// Builds the scene with `pointCount` points, the capacity saved at `capacityLevel` (0:
  /// nothing saved, two points open) and the base saved at `baseLevel` (0: nothing saved).
  void BuildCapsules(int pointCount = 5, int capacityLevel = 0, int baseLevel = 0) {
    if (baseLevel > 0) rt.Prefs().SetInt("Base_lvl", baseLevel);
    BuildFight(1, pointCount, capacityLevel);
    engine::CreationBatch batch(W());
    for (MonsterSkinData& skin : data->MonsterDatas[0].MonsterSkinDatas) {
      const float shade =
          0.1f * static_cast<float>(&skin - &data->MonsterDatas[0].MonsterSkinDatas[0]);
      skin.CapsuleMaterials = {
          engine::Material{"Capsule " + skin.Name.substr(6), {shade, 0.5f, 1.f, 1.f}}};
    }
    data->MonsterDatas[0].MonsterPrefab =
        engine::Template("Poppy", [this](engine::World&) -> engine::SceneObject& {
          ++templatesMade;
          return MakeMonsterParts({0.f, 0.f, 0.f}, {}).Object();
        });
    data->PortalMaterials = {engine::Material{"PortalRim"}, engine::Material{"PortalSlot"}};

    engine::SceneObject& spot = W().CreateObject("BaseUpgrade");
    spot.GetTransform().SetPosition({-8.f, 0.f, 8.f});
    auto& trigger = spot.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {1.6f, 1.f, 1.6f};
    base = &spot.AddComponent<PlaceUpgrade>();
    base->_name = "Base";
    base->_upgradesCost = {0, 10, 10, 10, 10, 10, 10};
    base->_costDisplay =
        &W().CreateObject("Price", &spot.GetTransform()).AddComponent<engine::Text>();
    data->BaseUpgrade = base;

    remote = &W().CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    handler = &W().CreateObject("CapsulesHandler").AddComponent<CapsulesHandler>();
    handler->_monstersBaseUpgrade = base;
    MonstersArea::MonsterAdded.Subscribe(this, [this] { deliveredAt.push_back(Now()); });
  }

  /// A capsule of Poppies called `name` with `delay`; the first frame after it has run.
  CapsuleParts MakeCapsule(const std::string& name = "Capsule1", float delay = 0.5f) {
    CapsuleParts p;
    {
      engine::CreationBatch batch(W());
      p.root = &W().CreateObject(name);
      p.root->GetTransform().SetPosition(kCapsuleAt);
      engine::Transform* root = &p.root->GetTransform();
      p.capsule = &p.root->AddComponent<Capsule>();
      Capsule& c = *p.capsule;
      c._capsuleName = name;
      c._monsterType = ::MonsterType::Poppy;
      c._delay = delay;

      p.capsuleModel = &W().CreateObject("CapsuleModel", root);
      p.glass = &W().CreateObject("Glass", &p.capsuleModel->GetTransform());
      p.glass->GetTransform().SetLocalPosition({0.f, c._yGlassUpPos, 0.f});
      p.color = &W().CreateObject("Cap", &p.capsuleModel->GetTransform())
                     .AddComponent<engine::MeshRenderer>();
      engine::SceneObject& pivot = W().CreateObject("SmokePivot", &p.capsuleModel->GetTransform());
      pivot.GetTransform().SetLocalPosition({0.f, 1.7f, 0.f});
      engine::SceneObject& smoke = W().CreateObject("Smoke", &pivot.GetTransform());
      smoke.SetActive(false);
      p.smoke = &smoke.AddComponent<engine::ParticleEffect>();
      p.smoke->settings.looping = true;

      p.portalModel = &W().CreateObject("PortalModel", root);
      p.portal = &p.portalModel->AddComponent<engine::MeshRenderer>();
      engine::SceneObject& fx = W().CreateObject("PortalFX", &p.portalModel->GetTransform());
      fx.SetActive(false);
      p.portalFx = &fx.AddComponent<engine::ParticleEffect>();
      p.portalFx->settings.looping = true;
      p.portalSparks =
          &W().CreateObject("Sparks", &fx.GetTransform()).AddComponent<engine::ParticleEffect>();
      p.portalSparks->settings.looping = true;
      p.portalSparks->settings.playOnAwake = true;

      p.spawn = &W().CreateObject("SpawnPos", root);
      p.spawn->GetTransform().SetLocalPosition({0.f, 0.5f, 0.f});

      engine::SceneObject& spot = W().CreateObject(name + "Upgrade", root);
      spot.GetTransform().SetPosition(kCapsuleAt + glm::vec3(0.f, 0.f, -2.f));
      auto& trigger = spot.AddComponent<engine::BoxCollider>();
      trigger.isTrigger = true;
      trigger.size = {1.6f, 1.f, 1.6f};
      p.upgrade = &spot.AddComponent<PlaceUpgrade>();
      p.upgrade->_name = name + "Upgrade";
      p.upgrade->_upgradesCost = {0, 5, 5, 5, 5, 5, 5};
      p.upgrade->_costDisplay =
          &W().CreateObject("Price", &spot.GetTransform()).AddComponent<engine::Text>();
      engine::SceneObject& lock = W().CreateObject(name + "Lock", root);
      p.lock = &lock.AddComponent<LockCapsule>();
      p.lock->_capsuleUpgrade = true;
      p.lock->_capsuleIndex = 0;
      p.lock->_capsuleUpgradePlace = &spot;
      p.lock->_hintDisplay =
          &W().CreateObject("Hint", &lock.GetTransform()).AddComponent<engine::Text>();

      c._placeUpgrade = p.upgrade;
      c._capsuleGlass = p.glass;
      c._spawnPos = p.spawn;
      c._smokeFX = p.smoke;
      c._capsuleModel = p.color;
      c._capsule = p.capsuleModel;
      c._portal = p.portalModel;
      c._portalRenderer = p.portal;
      c._portalFX = p.portalFx;
      c._lock = p.lock;
    }
    Frames(1, kDt);
    return p;
  }

  double Now() { return rt.GetClock().RealTime(); }
  /// Runs frames until `done` holds, at most `seconds` of real time; true when it held.
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    const double end = Now() + seconds;
    while (!done() && Now() < end) rt.Tick(kDt);
    return done();
  }
  /// Runs `seconds` of real time.
  void Run(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
  /// The capsule colour of skin `skin` of the Poppy record.
  const engine::Material& CapsuleColor(int skin) const {
    return data->MonsterDatas[0].MonsterSkinDatas[static_cast<size_t>(skin)].CapsuleMaterials[0];
  }
  /// The remote service now has `value` under "Capsule" and says so.
  void RemoteSays(const std::string& value) {
    journal.remoteReady = true;
    journal.remoteValues["Capsule"] = value;
    engine::RemoteSettingsEvents::Updated().Raise();
  }
  /// A fight with one enemy that does not fight back; the area must hold a monster.
  void StartFight() {
    if (wave->Enemies.empty()) WaveEnemy();
    fight->StartFight();
    ASSERT_TRUE(fight->Fighting());
  }
};

}  // namespace combat_test
