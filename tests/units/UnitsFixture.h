#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/SoundHandler.h"
#include "services/VibrationHandler.h"
#include "tests/services/HapticsRecorder.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/RecordingServices.h"
#include "units/Collectable.h"
#include "units/HealthBarUI.h"
#include "units/Item.h"
#include "units/LostLoot.h"
#include "units/MoneyView.h"
#include "units/TargetPointer.h"
#include "units/UIHandler.h"
#include "units/Unit.h"
#include "units/UnitInventory.h"

namespace units_test {

inline constexpr int kGroundLayer = 6;
inline constexpr int kPlayerLayer = 7;
inline constexpr int kMonsterLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kCollectableLayer = 10;

/// A fighter as the allied monsters and enemies are: placed with health and damage, running
/// Unit's frame step and healing. It records when it checked its attack radius.
class TestFighter : public Unit {
 public:
  std::vector<int64_t> checkFrames;  ///< frame numbers of the attack-radius checks

  /// Places the unit as the subclasses do.
  void Place(int hp, int damage) {
    _maxHP = hp;
    CurrentHP = hp;
    _baseDamage = damage;
    Damage = damage;
    _isAlive = true;
    CreateHealthBarUI();
  }
  void SetFrameSkip(int frames) { _frameSkip = frames; }
  int FrameSkip() const { return _frameSkip; }
  void SetRecharging(bool value) { _recharging = value; }

  void OnFrame() override {
    Unit::OnFrame();
    CheckHealing();
  }
  void CheckEnemiesInAttackRadius() override {
    checkFrames.push_back(engine::GameClock().FrameCount());
    Unit::CheckEnemiesInAttackRadius();
  }
};

/// The hero's side of picking up, as far as pickups and the stack need it: it answers
/// `Collectable::Autocollect` and, while `touching`, tries every frame to take the pickups it
/// stands on.
class TestCollector : public engine::Component {
 public:
  UnitInventory* inventory = nullptr;
  bool touching = true;
  glm::vec3 halfSize{0.6f};
  std::vector<engine::Collider*> scratch;

  void Collect(Collectable& collectable) {
    if (!collectable.CanCollect()) return;
    collectable.Collect();
    if (inventory && collectable.Item()) inventory->Add(*collectable.Item(), false);
  }
  void OnEnabled() override { Collectable::Autocollect.Subscribe<&TestCollector::Collect>(this); }
  void OnDisabled() override {
    Collectable::Autocollect.Unsubscribe<&TestCollector::Collect>(this);
  }
  void OnFrame() override {
    if (!touching) return;
    engine::Runtime::Current().GetPhysics().OverlapBox(
        GetTransform().Position(), halfSize, glm::quat(1, 0, 0, 0),
        engine::Layers::Bit(kCollectableLayer), scratch);
    for (engine::Collider* c : scratch) {
      if (auto* pickup = c->Object().GetComponent<Collectable>()) Collect(*pickup);
    }
  }
};

/// A run with the game's hub, pools of real pickups (item, pickup, ball collider, frozen body),
/// the screen handler with health bars and three pointers, a main camera, a floor and a hero
/// object with a stack holder. Static hooks the units use are reset around each test.
class UnitsFixture : public ::testing::Test {
 protected:
  std::vector<std::string> haptics;  // before the runtime: its teardown stops haptics
  test::ServiceJournal journal;      // the reports sent, also before the runtime
  test::AudioJournal audio;          // the sounds played, also before the runtime
  engine::Runtime rt{Options(haptics, journal, audio)};
  GameData* data = nullptr;
  ObjectPoolsHandler* pools = nullptr;
  UIHandler* ui = nullptr;
  engine::SceneObject* container = nullptr;
  engine::SceneObject* hero = nullptr;
  engine::SceneObject* holder = nullptr;
  engine::SceneObject* cameraObject = nullptr;
  std::vector<TargetPointer*> pointers;
  int healthBarsBuilt = 0;
  int bossBarsBuilt = 0;

  static engine::RuntimeOptions Options(std::vector<std::string>& hapticCalls,
                                        test::ServiceJournal& reports, test::AudioJournal& sounds) {
    engine::RuntimeOptions options;
    options.prefs = std::make_unique<engine::MemoryPrefsStore>();
    options.services.haptics = std::make_unique<HapticsRecorder>(hapticCalls);
    options.services.audio = std::make_unique<test::RecordingAudio>(sounds);
    options.services.primary = std::make_unique<test::RecordingPrimary>(reports);
    options.services.reporting = std::make_unique<test::RecordingReporting>(reports);
    options.services.ads = std::make_unique<test::RecordingAds>(reports);
    return options;
  }

  /// How often the sound was played so far.
  int Heard(GameSound sound) const {
    return test::CountCalls(audio, "play Sound/" + std::string(GameSoundName(sound)));
  }

  UnitsFixture() { ResetStatics(); }
  ~UnitsFixture() override { ResetStatics(); }

  static void ResetStatics() {
    Unit::MonstersAreaObject.Reset();
    Collectable::AnyEnemyLeft = nullptr;
  }

  engine::World& W() { return rt.GetWorld(); }
  engine::Physics& P() { return rt.GetPhysics(); }

  /// Builds the scene; `money` and `badges` are the saved counters.
  void Build(int money = 0, int badges = 0) {
    if (money) rt.Prefs().SetInt("Money", money);
    if (badges) rt.Prefs().SetInt("BadgeDNA", badges);
    P().SetFloorHeight(0.f, kGroundLayer);
    engine::World& world = W();
    {
      engine::CreationBatch batch(world);
      cameraObject = &world.CreateObject("MainCamera");
      cameraObject->SetTag("MainCamera");
      cameraObject->AddComponent<engine::Camera>();

      hero = &world.CreateObject("Hero");
      hero->SetLayer(kPlayerLayer);
      holder = &world.CreateObject("StackHolder", &hero->GetTransform());
      holder->GetTransform().SetLocalPosition({0.f, 1.f, -0.3f});

      data = &world.CreateObject("GameData").AddComponent<GameData>();
      data->PlayerObject = hero;
      data->CollectableLayer = engine::Layers::Bit(kCollectableLayer);
      data->LostLootPrefab =
          engine::Template("LostLoot", [](engine::World& w) -> engine::SceneObject& {
            engine::SceneObject& o = w.CreateObject("LostLoot");
            o.AddComponent<LostLoot>();
            return o;
          });

      pools = &world.CreateObject("Pools").AddComponent<ObjectPoolsHandler>();
      pools->_moneyPrefab = PickupTemplate("Money", ItemType::Money);
      pools->_badgeDNAPrefab = PickupTemplate("BadgeDNA", ItemType::BadgeDNA);
      for (engine::Template* t :
           {&pools->_badgeDNAModelPrefab, &pools->_moneyModelPrefab, &pools->_fxConfettiPrefab,
            &pools->_fxStepHitPrefab, &pools->_cannonExplosionPrefab}) {
        *t = engine::Template("Plain", [](engine::World& w) -> engine::SceneObject& {
          return w.CreateObject("Plain");
        });
      }
      pools->_fxHitPrefab = engine::Template("FxHit", [](engine::World& w) -> engine::SceneObject& {
        engine::SceneObject& o = w.CreateObject("FxHit");
        o.AddComponent<engine::ParticleEffect>();
        return o;
      });

      engine::SceneObject& canvas = world.CreateObject("UI");
      ui = &canvas.AddComponent<UIHandler>();
      container = &world.CreateObject("UIContainer", &canvas.GetTransform());
      auto& full = container->AddComponent<engine::RectTransform>();
      full.SetAnchors({0.f, 0.f}, {1.f, 1.f});
      full.sizeDelta = {0.f, 0.f};
      ui->UIContainer = container;
      ui->HealthBarPrefab = BarTemplate("HealthBar", healthBarsBuilt);
      ui->HealthBarBossPrefab = BarTemplate("HealthBarBoss", bossBarsBuilt);
      for (int i = 0; i < 3; ++i) {
        engine::SceneObject& p =
            world.CreateObject("Pointer" + std::to_string(i), &container->GetTransform());
        p.SetActive(false);
        auto& pointer = p.AddComponent<TargetPointer>();
        pointer._pointerRectTransform = &p.AddComponent<engine::RectTransform>();
        pointer._arrow =
            &world.CreateObject("Arrow", &p.GetTransform()).AddComponent<engine::Image>();
        pointer._icon =
            &world.CreateObject("Icon", &p.GetTransform()).AddComponent<engine::Image>();
        pointers.push_back(&pointer);
        ui->TargetPointers.emplace_back(&pointer);
      }
      world.CreateObject("Vibration").AddComponent<VibrationHandler>();
      world.CreateObject("Sound").AddComponent<SoundHandler>();
    }
    haptics.clear();
    audio.calls.clear();
  }

  /// A pickup template: item and pickup component, ball collider on the pickup layer, and a
  /// body that starts frozen (items taken from the pool go straight onto the stack).
  static engine::Template PickupTemplate(std::string name, ItemType type) {
    return engine::Template(name, [name, type](engine::World& w) -> engine::SceneObject& {
      engine::SceneObject& o = w.CreateObject(name);
      o.SetLayer(kCollectableLayer);
      o.AddComponent<Item>()._type = type;
      if (type == ItemType::Money) {
        o.AddComponent<MoneyView>();
      } else {
        o.AddComponent<Collectable>();
      }
      o.AddComponent<engine::SphereCollider>().radius = 0.1f;
      auto& body = o.AddComponent<engine::RigidBody>();
      body.SetKinematic(true);
      body.SetUseGravity(false);
      return o;
    });
  }

  /// A health bar template: view, fill with image, fade group; counts the copies it builds.
  static engine::Template BarTemplate(std::string name, int& built) {
    return engine::Template(name, [name, &built](engine::World& w) -> engine::SceneObject& {
      ++built;
      engine::SceneObject& o = w.CreateObject(name);
      o.SetActive(false);
      auto& bar = o.AddComponent<HealthBarUI>();
      o.AddComponent<engine::RectTransform>();
      bar._canvasGroup = &o.AddComponent<engine::CanvasGroup>();
      engine::SceneObject& view = w.CreateObject("View", &o.GetTransform());
      view.SetActive(false);
      bar._uiView = &view;
      engine::SceneObject& fill = w.CreateObject("Fill", &view.GetTransform());
      bar._bar = &fill.AddComponent<engine::RectTransform>();
      bar._barImage = &fill.AddComponent<engine::Image>();
      return o;
    });
  }

  /// A fighter of `type` at `position` with a ball collider on `layer`, looking for opponents
  /// on `enemyMask`, with an animator, started and placed with `hp` and `damage`.
  TestFighter& Fighter(const std::string& name, ::UnitType type, glm::vec3 position, int layer,
                       engine::LayerMask enemyMask, int hp = 20, int damage = 5) {
    TestFighter* unit = nullptr;
    {
      engine::CreationBatch batch(W());
      engine::SceneObject& o = W().CreateObject(name);
      o.SetLayer(layer);
      o.GetTransform().SetPosition(position);
      o.AddComponent<engine::SphereCollider>().radius = 0.3f;
      unit = &o.AddComponent<TestFighter>();
      unit->UnitType = type;
      unit->_enemyLayer = enemyMask;
      unit->_animator = &o.AddComponent<engine::Animator>();
      engine::SceneObject& point = W().CreateObject("UIPoint", &o.GetTransform());
      point.GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
      unit->UIPoint = &point;
    }
    unit->Place(hp, damage);
    return *unit;
  }

  /// A pickup of `type` from its pool, active, at `position`.
  Collectable& Pickup(ItemType type, glm::vec3 position) {
    engine::SceneObject* o = pools->ConsumablePool(type).GetObject(position, glm::quat(1, 0, 0, 0));
    o->SetActive(true);
    return *o->GetComponent<Collectable>();
  }

  /// A collector on the hero object that keeps `inventory`.
  TestCollector& Collector(UnitInventory* inventory, bool touching = true) {
    auto& c = hero->AddComponent<TestCollector>();
    c.inventory = inventory;
    c.touching = touching;
    return c;
  }

  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) rt.Tick(dt);
  }
  /// Ticks until `done` holds or `seconds` of real time pass; returns the real time taken.
  template <class Pred>
  double TickUntil(Pred done, double seconds, double dt = 0.01) {
    const double start = rt.GetClock().RealTime();
    while (!done() && rt.GetClock().RealTime() - start < seconds) rt.Tick(dt);
    return rt.GetClock().RealTime() - start;
  }

  int Money() const { return data->Money()->Count(); }
  int Badges() const { return data->BadgeDNA()->Count(); }
  /// Items of `type` in the pile.
  static int CountOf(const UnitInventory& inv, ItemType type) {
    int n = 0;
    for (const auto& item : inv.Items()) n += item && item->Type() == type ? 1 : 0;
    return n;
  }
};

}  // namespace units_test
