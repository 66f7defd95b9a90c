#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/PlacePurchase.h"
#include "base/PlaceUpgrade.h"
#include "content/GameLayers.h"
#include "content/HeroBuilder.h"
#include "content/PoolTemplates.h"
#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/SoundHandler.h"
#include "services/VibrationHandler.h"
#include "tests/services/HapticsRecorder.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/SharedPrefsStore.h"
#include "units/Item.h"
#include "units/Player.h"
#include "units/UIHandler.h"
#include "units/UnitInventory.h"

namespace spots_test {

/// Frames of an eighth of a second: the spot's 0.75 s wait is then exactly six frames.
inline constexpr double kDt = 0.125;
/// The rewarded ad unit of the runs.
inline constexpr const char* kAdUnit = "0123456789abcdef";
/// Where the hero stands when it is off every spot.
inline constexpr glm::vec3 kAside{-6.f, 0.f, -6.f};

/// The parts of a spot as the fixture builds it.
template <class T>
struct SpotParts {
  T* spot = nullptr;
  engine::SceneObject* target = nullptr;  ///< where the items fly first, 1.5 above the spot
  engine::SceneObject* sold = nullptr;    ///< what it sells (inactive until bought)
  engine::Text* price = nullptr;          ///< the world price text
  engine::BoxCollider* trigger = nullptr;
};

/// Runs of the game on one kept store, so a test can restart: the hub, the real pools (pickups,
/// confetti), analytics, adverts and haptics with recording services, a screen handler, the
/// real hero built as the scenes build it, standing aside. Spots are made with `Spot` inside the
/// run's build (`StartRun`) or on their own later.
class SpotsFixture : public ::testing::Test {
 protected:
  test::ServiceJournal journal;  // before the runtime, which reports into it until it goes
  std::vector<std::string> haptics;
  test::AudioJournal audio;  // before the runtime, whose device records into it
  engine::MemoryPrefsStore store;
  std::unique_ptr<engine::Runtime> rt;
  GameData* hub = nullptr;
  Player* hero = nullptr;
  /// Runs after each save of the store by the game (set before `StartRun`).
  std::function<void()> onSave;

  SpotsFixture() { content::GameLayers::Define(); }
  ~SpotsFixture() override { rt.reset(); }

  /// Starts a run: saved counters `money` and `badges` (loaded onto the hero's stack at start;
  /// negative keeps what the store holds), everything above, `build` inside the same build, and
  /// the first frame. Recordings of the start are cleared.
  void StartRun(int money, int badges, const std::function<void()>& build = {}) {
    if (money >= 0) store.SetInt("Money", money);
    if (badges >= 0) store.SetInt("BadgeDNA", badges);
    engine::RuntimeOptions options = test::RecordingOptions(journal);
    options.prefs = std::make_unique<test::SharedPrefsStore>(store, onSave);
    options.services.haptics = std::make_unique<HapticsRecorder>(haptics);
    options.services.audio = std::make_unique<test::RecordingAudio>(audio);
    rt = std::make_unique<engine::Runtime>(std::move(options));
    engine::World& world = rt->GetWorld();
    rt->GetPhysics().SetFloorHeight(0.f, content::GameLayers::Ground);
    {
      engine::CreationBatch batch(world);
      hub = &world.CreateObject("GameData").AddComponent<GameData>();
      auto& pools = world.CreateObject("Pools").AddComponent<ObjectPoolsHandler>();
      content::AssignPoolTemplates(pools);
      world.CreateObject("Analytics").AddComponent<Analytics>();
      engine::AdMediationSettings ads;
      ads.rewardedAdUnitAndroid = kAdUnit;
      world.CreateObject("AdManager").AddComponent<AdManager>().UseDeploymentSettings(ads);
      world.CreateObject("Vibration").AddComponent<VibrationHandler>();
      world.CreateObject("Sound").AddComponent<SoundHandler>();
      world.CreateObject("UI").AddComponent<UIHandler>();
      content::HeroSetup setup;
      setup.start = kAside;
      hero = &content::BuildHero(world, setup);
      hub->Player = hero;
      hub->PlayerObject = &hero->Object();
      if (build) build();
    }
    Frames(1);
    Forget();
  }

  /// Ends the run (the world goes, spots store themselves) and starts the next on the same store.
  void Restart(const std::function<void()>& build = {}) {
    rt.reset();
    StartRun(-1, -1, build);
  }

  /// Forgets the reports, haptics and sounds recorded so far.
  void Forget() {
    journal.design.clear();
    journal.reports.clear();
    journal.adCalls.clear();
    haptics.clear();
    audio.calls.clear();
  }
  /// How often the sound was played since the last `Forget`.
  int Heard(GameSound sound) const {
    return test::CountCalls(audio, "play Sound/" + std::string(GameSoundName(sound)));
  }

  /// A spot of type T called `name` at `at` for `cost` items: a trigger on the zone layer, the
  /// target point, the price text and the sold object; `wire` sets more before its creation.
  template <class T = PlacePurchase>
  SpotParts<T> Spot(const std::string& name, glm::vec3 at, int cost,
                    const std::function<void(T&)>& wire = {}) {
    engine::World& world = rt->GetWorld();
    engine::CreationBatch batch(world);
    SpotParts<T> parts;
    engine::SceneObject& o = world.CreateObject(name);
    o.SetLayer(content::GameLayers::Zone);
    o.GetTransform().SetPosition(at);
    parts.trigger = &o.AddComponent<engine::BoxCollider>();
    parts.trigger->isTrigger = true;
    parts.trigger->size = {1.6f, 1.f, 1.6f};
    parts.trigger->center = {0.f, 0.5f, 0.f};
    parts.target = &world.CreateObject("Target", &o.GetTransform());
    parts.target->GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
    parts.price = &world.CreateObject("Price", &o.GetTransform()).AddComponent<engine::Text>();
    parts.sold = &world.CreateObject("Sold" + name);
    parts.sold->SetActive(false);
    parts.spot = &o.AddComponent<T>();
    parts.spot->_name = name;
    parts.spot->_cost = cost;
    parts.spot->_consumableTarget = parts.target;
    parts.spot->_costDisplay = parts.price;
    parts.spot->_objectSaled = parts.sold;
    if (wire) wire(*parts.spot);
    return parts;
  }

  void Frames(int n, double dt = kDt) {
    for (int i = 0; i < n; ++i) rt->Tick(dt);
  }
  /// Runs frames until `done` holds, at most `limit`; returns the frames run.
  template <class Pred>
  int FramesUntil(Pred done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  /// Lets the spot's first second pass so that it notices the hero.
  void WaitUnlock() { Frames(9); }

  /// Puts the hero on `spot` (it is noticed in the next physics step).
  void StepOn(const PlacePurchase& spot) {
    hero->GetTransform().SetPosition(spot.GetTransform().Position());
  }
  /// Puts the hero off every spot.
  void StepOff() { hero->GetTransform().SetPosition(kAside); }

  UnitInventory& Stack() { return *hero->UnitInventory(); }
  /// Items of `type` in the hero's stack.
  int Carried(ItemType type) {
    const auto& items = Stack().Items();
    return static_cast<int>(std::count_if(items.begin(), items.end(), [type](const auto& item) {
      return item && item->Type() == type;
    }));
  }
  int Money() const { return hub->Money()->Count(); }
  int Badges() const { return hub->BadgeDNA()->Count(); }

  /// The advert service reports that the viewer earned the reward of the video it showed.
  void GrantReward(const std::string& placement) {
    engine::AdInfo ad;
    ad.adUnitId = kAdUnit;
    ad.networkName = "Local";
    ad.placement = placement;
    engine::AdMediationEvents::RewardedVideoRewardGranted().Raise(ad);
  }

  /// The design events reported so far.
  const std::vector<std::string>& Design() const { return journal.design; }
  /// Items of either kind that exist in the scene, waiting in pools or not.
  int ItemsInScene() const {
    std::vector<Item*> items;
    rt->GetWorld().FindObjectsOfType(items, true);
    return static_cast<int>(items.size());
  }
};

}  // namespace spots_test
