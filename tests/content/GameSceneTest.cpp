/*
 * Loads the registered game scene into a runtime with an in-memory preference store, steps it in
 * frames of a sixtieth of a second and checks both what is on screen and what gets saved.
 * GameSceneRun does the setup: saved values go in first, then the content is registered, the scene
 * loaded and one frame run. The tests drive the scene with queued input or direct calls, step more
 * frames and read back objects, the store and the static Instance pointers. Those pointers outlive
 * no single scene, so a test that needs two scenes ends the first before it builds the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "base/PlacePurchase.h"
#include "base/PlaceUpgrade.h"
#include "combat/AreaCollider.h"
#include "combat/Capsule.h"
#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "combat/LevelsHandler.h"
#include "combat/MonstersArea.h"
#include "content/ContentDir.h"
#include "content/ContentFiles.h"
#include "content/GameContent.h"
#include "core/Consumable.h"
#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/Cannon.h"
#include "services/GameSettingsUI.h"
#include "services/SoundHandler.h"
#include "services/VibrationHandler.h"
#include "ui/Suitcase.h"
#include "ui/SuitcaseOfferUI.h"
#include "units/Collectable.h"
#include "units/Player.h"

namespace {

// A run of the game scene as the application builds it, on a memory store.
struct GameSceneRun {
  // Borrowed pointer to the store that the runtime takes over below; it is valid only as long as
  // the runtime lives, and lets a test read saved values directly.
  engine::MemoryPrefsStore* store = nullptr;
  std::unique_ptr<engine::Runtime> runtime;

  explicit GameSceneRun(bool developer,
                        const std::function<void(engine::PrefsStore&)>& saved = {}) {
    engine::RuntimeOptions options;
    auto prefs = std::make_unique<engine::MemoryPrefsStore>();
    store = prefs.get();
    // Runs before the runtime exists, so the values are in place when the scene is created. With
    // no function given the store stays blank, which is how the tests model a fresh install.
    if (saved) saved(*store);
    options.prefs = std::move(prefs);
    options.developer = developer;
    runtime = std::make_unique<engine::Runtime>(std::move(options));
    std::string error;
    // EXPECT rather than ASSERT, because gtest's fatal checks return from the enclosing function
    // and do not compile in a constructor. A failed registration is reported and the setup carries
    // on.
    EXPECT_TRUE(content::RegisterGameContent(*runtime, error)) << error;
    runtime->GetWorld().LoadScene("Game");
    Frame();
  }

  void Frame() { runtime->Tick(1.0 / 60); }

  engine::SceneObject& Object(const char* name) const {
    engine::SceneObject* o = runtime->GetWorld().FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }

  // A tap in the middle of a screen element: down on one frame, up on the next.
  void Tap(const char* name) {
    // The point is taken once, before the press, so press and release land on the same spot even
    // if the element moves between the frames. A tap costs two frames, which matters to tests that
    // count them.
    const glm::vec2 at =
        Object(name).GetComponent<engine::RectTransform>()->ScreenRectangle().Center();
    runtime->GetInput().QueuePointerDown(at.x, at.y);
    Frame();
    runtime->GetInput().QueuePointerUp(at.x, at.y);
    Frame();
  }
};

}  // namespace

TEST(GameScene, WiresTheCameraTheScreenAndTheHub) {
  GameSceneRun run(false);
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->DepthTextureRequested()) << "the hub asks for it when it is created";
  ASSERT_NE(GameData::Instance, nullptr);
  EXPECT_NE(engine::EventSystem::Current(), nullptr);
  EXPECT_EQ(engine::EventSystem::Current()->Object().Tag(), "EventSystem");
  EXPECT_NE(run.runtime->GetWorld().FindObjectOfType<engine::FloatingJoystick>(), nullptr);
}

// The developer key wipes the store only in developer mode, since D also steers.
TEST(GameScene, KeyDWipesTheStoreOnlyInDeveloperMode) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer" : "player");
    // Each pass builds its own run on its own blank store, so the wipe in one pass cannot colour
    // the other.
    GameSceneRun run(developer);
    // The key has to be there after the first frame, or its absence further down would prove
    // nothing about the wipe.
    ASSERT_TRUE(run.store->HasKey("DataFirstStartGame"));
    run.runtime->GetInput().QueueKeyDown(engine::Key::D);
    run.runtime->Tick(1.0 / 60);
    // In player mode the key must survive, so HasKey is compared with !false; in developer mode it
    // must be gone, so it is compared with !true.
    EXPECT_EQ(run.store->HasKey("DataFirstStartGame"), !developer);
  }
}

TEST(GameScene, CountersShowTheHubsCurrenciesWithSeparators) {
  GameSceneRun run(false);
  // Looks the object up and copies its text on each call, so a check after a frame reads the new
  // text and not one held from before.
  auto text = [&](const char* name) { return run.Object(name).GetComponent<engine::Text>()->text; };
  EXPECT_EQ(text("MoneyCounterText"), "0");
  GameData::Instance->Money()->Add(12345);
  GameData::Instance->BadgeDNA()->Add(7);
  // Gives the counters a frame to show the new amounts. 12345 then gains its separator, while 7 is
  // too short to need one.
  run.Frame();
  EXPECT_EQ(text("MoneyCounterText"), "12,345");
  EXPECT_EQ(text("BadgeDNACounterText"), "7");
}

TEST(GameScene, SettingsScreenOpensSwitchesVibrationAndSoundAndCloses) {
  GameSceneRun run(false);
  // The screen is still closed at this point, and the lookup with true has to find its component
  // all the same. The reference taken from it stays good while the screen opens and closes.
  auto* settings = run.runtime->GetWorld().FindObjectOfType<GameSettingsUI>(true);
  ASSERT_NE(settings, nullptr);
  engine::SceneObject& screen = settings->Object();
  EXPECT_FALSE(screen.ActiveSelf());
  run.Tap("SettingsButton");
  ASSERT_TRUE(screen.ActiveSelf());
  // Without this frame the sprite checks below would look at buttons that the screen's start has
  // not set up yet.
  run.Frame();  // the screen starts on the frame after it opened
  ASSERT_TRUE(VibrationHandler::Instance->UseHaptic()) << "on for a fresh install";
  EXPECT_EQ(run.Object("VibrationButton").GetComponent<engine::Image>()->sprite, "VibrationOn");

  run.Tap("VibrationButton");
  EXPECT_FALSE(VibrationHandler::Instance->UseHaptic());
  EXPECT_EQ(run.Object("VibrationButton").GetComponent<engine::Image>()->sprite, "VibrationOff");

  // The sound switch beside it, on its own key.
  ASSERT_NE(SoundHandler::Instance, nullptr);
  EXPECT_TRUE(SoundHandler::Instance->UseSound()) << "on for a fresh install";
  EXPECT_EQ(run.Object("SoundButton").GetComponent<engine::Image>()->sprite, "SoundOn");
  run.Tap("SoundButton");
  EXPECT_FALSE(SoundHandler::Instance->UseSound());
  EXPECT_TRUE(run.runtime->GetServices().audio->Muted());
  EXPECT_EQ(run.Object("SoundButton").GetComponent<engine::Image>()->sprite, "SoundOff");
  // The default of -1 tells a switch that was never saved from one saved as off: only a stored 0
  // passes. Both keys are read after both taps, so turning the sound off must not have disturbed
  // the saved vibration.
  EXPECT_EQ(run.store->GetInt("Sound", -1), 0);
  EXPECT_EQ(run.store->GetInt("Vibrations", -1), 0);

  run.Tap("SettingsClose");
  EXPECT_FALSE(screen.ActiveSelf());
}

// The scene is built from the content files: the base as base.json lays it out, the first level
// content with its wave, the sky of its environment.
TEST(GameScene, BuildsTheBaseAndTheFirstLevelFromTheData) {
  // A second, independent load of the content files. Expected values come from it instead of being
  // written out here, so rebalancing the data does not break the checks that use it.
  content::GameContentData data;
  std::string error;
  ASSERT_TRUE(content::LoadGameContent(content::ContentDir(), data, error)) << error;
  GameSceneRun run(false);
  engine::World& world = run.runtime->GetWorld();

  ASSERT_NE(GameData::Instance->Player.Get(), nullptr);
  const glm::vec3 hero = GameData::Instance->Player.Get()->GetTransform().Position();
  EXPECT_FLOAT_EQ(hero.z, data.base.heroStart.z);
  ASSERT_NE(GameData::Instance->BaseUpgrade.Get(), nullptr);
  // A blank store means no base upgrade has been bought, so the price on offer is the first entry
  // of the cost list.
  EXPECT_EQ(GameData::Instance->BaseUpgrade.Get()->CurrentUpgradeCost(),
            data.balance.baseUpgrade.costs[0]);
  ASSERT_NE(GameData::Instance->PlayerAreaCollider.Get(), nullptr);
  ASSERT_NE(GameData::Instance->EnemyAreaCollider.Get(), nullptr);
  EXPECT_TRUE(GameData::Instance->PlayerAreaCollider.Get()->IsActivated);

  // Level 1 plays content 1 with its spawn points and its wave on the enemy side.
  ASSERT_NE(LevelsHandler::Instance, nullptr);
  ASSERT_NE(LevelsHandler::Instance->CurrentLevel.Get(), nullptr);
  EXPECT_EQ(LevelsHandler::Instance->CurrentLevel.Get()->Name(), "Level_1");
  EnemiesHandler& wave = *EnemiesHandler::Instance;
  EXPECT_EQ(wave._spawnPoints.size(), data.levels[0].spawnPoints.size());
  EXPECT_EQ(wave.EnemiesOnLevels.size(), 13u);
  ASSERT_EQ(wave.EnemiesCount, data.waves.levels[0].EnemyGroups[0].Count);
  // Positive z is the enemy side of the field and negative z the base side, so an enemy starting
  // at zero or below would stand on the wrong half.
  for (const auto& e : wave.Enemies) EXPECT_GT(e.Get()->StartPos.z, 0.f);
  // Fatal on purpose: the colour is optional, and the next line dereferences it.
  ASSERT_TRUE(engine::Camera::Main()->clearColor.has_value());
  EXPECT_EQ(*engine::Camera::Main()->clearColor, data.levels[0].skyColor);

  // The first capsule is for sale at once, at a price the money on the floor pays; the others
  // wait behind their locked signs.
  const char* kinds[] = {"Alien", "Pumpkin", "Siren", "Slender"};
  // The position in kinds doubles as the index into the balance and base lists, so the order of
  // the names must match the order of the capsules in the data.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kinds[i]);
    const std::string spot = std::string("Capsule") + kinds[i] + "Spot";
    engine::SceneObject* sale = nullptr;
    // Visits objects by hand because the spots after the first are inactive and must still be
    // found. If several objects shared the name, the last one visited would be kept.
    world.ForEachObject([&](engine::SceneObject& o) {
      if (o.Name() == spot) sale = &o;
    });
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->ActiveSelf(), i == 0);
    EXPECT_EQ(sale->GetComponent<PlacePurchase>()->Cost(),
              data.balance.capsules[size_t(i)].purchase.costs[0]);
    // Capsule objects count from 1 while the data counts from 0: i = 0 gives Capsule1, which must
    // have no Capsule1Locked sign, and i = 3 gives Capsule4, which must have one.
    const std::string name = "Capsule" + std::to_string(i + 1);
    EXPECT_EQ(world.FindObject(name + "Locked") != nullptr, i > 0);
    // The capsule waits for its purchase, with its kind's saved level key.
    engine::SceneObject* capsule = nullptr;
    world.ForEachObject([&](engine::SceneObject& o) {
      if (o.Name() == name) capsule = &o;
    });
    ASSERT_NE(capsule, nullptr);
    ASSERT_NE(capsule->GetComponent<Capsule>(), nullptr);
    EXPECT_EQ(capsule->GetComponent<Capsule>()->_monsterType, data.base.capsules[size_t(i)].type);
    EXPECT_FALSE(capsule->ActiveSelf());
  }
  for (const char* place :
       {"StartPlace", "StartMoney", "CannonLock", "GiantCapsulePlace", "ShopPlace"})
    EXPECT_NE(world.FindObject(place), nullptr) << place;
  EXPECT_EQ(world.FindObject("MonsterAreaUpgrade"), nullptr) << "until the first capsule is bought";
  // The cannon waits behind its lock for a higher base.
  ASSERT_TRUE(GameData::Instance->Cannon);
  EXPECT_FALSE(GameData::Instance->Cannon->Object().ActiveInHierarchy());
}

TEST(GameScene, ADroppedSuitcaseOpensItsPopupWhoseButtonsTakeTaps) {
  content::GameContentData data;
  std::string error;
  ASSERT_TRUE(content::LoadGameContent(content::ContentDir(), data, error)) << error;
  GameSceneRun run(false);
  engine::World& world = run.runtime->GetWorld();
  GameData& hub = *GameData::Instance;
  ASSERT_NE(hub.SuitcaseOfferUI.Get(), nullptr);
  EXPECT_FALSE(hub.SuitcaseOfferUI.Get()->IsShown());
  EXPECT_EQ(world.FindObject("SuitcaseOfferScreen"), nullptr) << "hidden until a suitcase opens";

  // SpawnSuitcase is a hook that may be unset, so it is tested before it is called; its own result
  // then has to report that a suitcase was dropped.
  ASSERT_TRUE(Enemy::SpawnSuitcase && Enemy::SpawnSuitcase());
  run.Frame();
  const Suitcase* suitcase = world.FindObjectOfType<Suitcase>();
  ASSERT_NE(suitcase, nullptr);
  const glm::vec3 at = suitcase->GetTransform().Position();
  EXPECT_EQ(at, data.base.suitcaseSpawn);
  EXPECT_LT(at.z, 0.f) << "on the base side";

  // Puts the hero right on the suitcase instead of walking him there, then leaves three frames for
  // the contact to be noticed and the popup to open.
  hub.Player.Get()->GetTransform().SetPosition(at);
  for (int i = 0; i < 3; ++i) run.Frame();
  ASSERT_TRUE(hub.SuitcaseOfferUI.Get()->IsShown());
  // The reward is derived from the price of the base upgrade now on offer, which on a blank store
  // is the first cost in the list.
  const int reward = SuitcaseOfferUI::RewardFor(data.balance.baseUpgrade.costs[0]);
  EXPECT_EQ(hub.SuitcaseOfferUI.Get()->_rewardText->text, "+$" + std::to_string(reward));
  // Steering is off while the popup is up; the last check of the test makes sure closing it hands
  // the joystick back.
  EXPECT_FALSE(hub.Joystick->Enabled());

  // 150 frames are two and a half seconds of game time. A tap before the button is ready would not
  // close the popup.
  for (int i = 0; i < 150; ++i) run.Frame();  // the skip button has faded in
  run.Tap("SuitcaseSkipButton");
  // Half a second for the popup to close, after which the suitcase itself must be gone as well.
  for (int i = 0; i < 30; ++i) run.Frame();
  EXPECT_FALSE(hub.SuitcaseOfferUI.Get()->IsShown());
  EXPECT_EQ(world.FindObjectOfType<Suitcase>(), nullptr);
  EXPECT_TRUE(hub.Joystick->Enabled());
}

TEST(GameScene, TheStartMoneyLiesThereUntilANewPlayerHasGatheredItOnce) {
  {
    // Lives in its own block so that this scene is destroyed before the second one is built; the
    // hub is reached through a static pointer that both would otherwise share.
    GameSceneRun fresh(false);
    engine::SceneObject* pile = fresh.runtime->GetWorld().FindObject("StartMoney");
    ASSERT_NE(pile, nullptr);
    // The tutorial's target arrow stands over the money, the direction arrow beside the hero.
    const engine::SceneObject& arrow = fresh.Object("TutorialArrowTarget");
    EXPECT_LT(glm::length(arrow.GetTransform().Position() - pile->GetTransform().Position()),
              1e-4f);
    // ... and that is where a heap was thrown, not the middle of the floor.
    std::vector<Collectable*> pickups;
    fresh.runtime->GetWorld().FindObjectsOfType(pickups);
    ASSERT_FALSE(pickups.empty());
    // Starts far beyond any distance on the field, so the first pickup replaces it. Only x and z
    // are compared further down, since the arrow hangs above the money and its height would spoil
    // the distance.
    float nearest = 1e9f;
    for (const Collectable* c : pickups) {
      const glm::vec3 d = c->Object().GetTransform().Position() - arrow.GetTransform().Position();
      nearest = std::min(nearest, glm::length(glm::vec2(d.x, d.z)));
    }
    EXPECT_LT(nearest, 1.f) << "the arrow bobs over the money";
    EXPECT_NE(fresh.runtime->GetWorld().FindObject("TutorialArrowDirection"), nullptr);
    Consumable& money = *GameData::Instance->Money();
    // Brings the balance to exactly 9 whatever it was before. The next coin makes 10, and the flag
    // must be saved by that very Add, as no frame runs before it is read.
    money.Add(9 - money.Count());
    EXPECT_EQ(fresh.store->GetInt("StartMoney", 0), 0) << "not yet the first capsule's price";
    money.Add(1);
    EXPECT_EQ(fresh.store->GetInt("StartMoney", 0), 1);
  }
  // The saved flag alone marks a returning player: neither the pile, nor the arrow, nor a single
  // pickup may be created.
  GameSceneRun again(false, [](engine::PrefsStore& s) { s.SetInt("StartMoney", 1); });
  EXPECT_EQ(again.runtime->GetWorld().FindObject("StartMoney"), nullptr) << "no heaps thrown";
  EXPECT_EQ(again.runtime->GetWorld().FindObject("TutorialArrowTarget"), nullptr);
  EXPECT_EQ(again.runtime->GetWorld().FindObjectOfType<Collectable>(), nullptr);
}

// Money lying in a heap stays where it fell for the hero to collect: an enemy standing in it
// neither wakes nor shoves the pickups that lie on others (those on the floor are frozen anyway).
TEST(GameScene, FightersWalkThroughPickupsWithoutMovingThem) {
  GameSceneRun run(false);
  // Three seconds of game time. Positions recorded earlier would still be changing by themselves,
  // and no body would be asleep yet.
  for (int i = 0; i < 180; ++i) run.Frame();  // the start money lands and settles
  std::vector<Collectable*> pickups;
  run.runtime->GetWorld().FindObjectsOfType(pickups);
  const Collectable* onOthers = nullptr;
  for (const Collectable* c : pickups) {
    const engine::RigidBody* body = c->Object().GetComponent<engine::RigidBody>();
    // Frozen pickups are kinematic and would stay put whatever touched them, so the test needs one
    // that physics could move and that is at rest. The last match is kept.
    if (body && !body->IsKinematic() && body->IsSleeping()) onOthers = c;
  }
  ASSERT_NE(onOthers, nullptr) << "a heap has pickups lying on others, asleep";
  std::vector<Enemy*> enemies;
  run.runtime->GetWorld().FindObjectsOfType<Enemy>(enemies);
  ASSERT_FALSE(enemies.empty());
  std::vector<glm::vec3> before;
  for (const Collectable* c : pickups) before.push_back(c->Object().GetTransform().Position());
  const glm::vec3 at = onOthers->Object().GetTransform().Position();
  for (int i = 0; i < 30; ++i) {
    // The enemy is put back on the spot before each of the 30 frames, because its own movement
    // would otherwise carry it out of the heap.
    enemies.front()->GetTransform().SetPosition({at.x, 0.f, at.z});
    run.Frame();
  }
  for (size_t i = 0; i < pickups.size(); ++i) {
    // Exact equality is meant here: a body that sleeps through the half second is not integrated,
    // so not even rounding may shift it.
    EXPECT_EQ(pickups[i]->Object().GetTransform().Position(), before[i]) << i;
  }
  // Unchanged positions do not settle it alone, since a body could wake and happen to stay in
  // place.
  EXPECT_TRUE(onOthers->Object().GetComponent<engine::RigidBody>()->IsSleeping());
}

// The first capsule's spot restores itself as bought while the scene is created; the area
// upgrade it reveals then comes with its saved level, and the yard opens its points by it.
TEST(GameScene, APlayerWhoBoughtTheFirstCapsuleFindsTheAreaUpgradeWithItsLevel) {
  // The first value marks the Alien capsule's spot as bought, the second gives the area upgrade
  // its level, and the third keeps the start money out of the scene.
  GameSceneRun run(false, [](engine::PrefsStore& s) {
    s.SetInt("OpenSpotCapsuleAlien", 1);
    s.SetInt("MonsterAreaUpgrade_lvl", 3);
    s.SetInt("StartMoney", 1);
  });
  engine::SceneObject& spot = run.Object("MonsterAreaUpgrade");
  ASSERT_NE(spot.GetComponent<PlaceUpgrade>(), nullptr);
  EXPECT_EQ(spot.GetComponent<PlaceUpgrade>()->UpgradeLevel(), 3);
  ASSERT_NE(MonstersArea::Instance, nullptr);
  // At level 3 four points are open, or all of them if the area has fewer: with three points the
  // minimum is 3. The explicit size_t is needed because 4 is an int and std::min wants both
  // arguments of one type.
  EXPECT_EQ(MonstersArea::Instance->_pointsUnlocked.size(),
            std::min<size_t>(4, MonstersArea::Instance->_points.size()));
}

TEST(GameScene, AFallAndATakenPickupShowEffectsThatGoBackToTheirPools) {
  GameSceneRun run(false);
  ObjectPoolsHandler& pools = *ObjectPoolsHandler::Instance;
  ObjectPool& deaths = pools.FxDeathPool();
  ObjectPool& pickups = pools.FxPickupPool();
  // Counts are taken before anything happens and compared relatively, so the test does not depend
  // on how large the pools are configured.
  const int deathsHeld = deaths.AvailableCount();
  const int pickupsHeld = pickups.AvailableCount();
  ASSERT_GT(deathsHeld, 0);
  ASSERT_GT(pickupsHeld, 0);

  std::vector<Enemy*> enemies;
  run.runtime->GetWorld().FindObjectsOfType<Enemy>(enemies);
  ASSERT_FALSE(enemies.empty());
  enemies.front()->Die();
  std::vector<Collectable*> heaps;
  run.runtime->GetWorld().FindObjectsOfType<Collectable>(heaps);
  ASSERT_FALSE(heaps.empty()) << "the start money lies there for a new player";
  heaps.front()->Collect();
  // Read before any frame runs, so each effect must leave its pool within the call that triggers
  // it, one per event.
  EXPECT_EQ(deaths.AvailableCount(), deathsHeld - 1);
  EXPECT_EQ(pickups.AvailableCount(), pickupsHeld - 1);
  // Effects need a frame to emit; before it their particle counts say nothing.
  run.Frame();
  int showing = 0;
  std::vector<engine::ParticleEffect*> effects;
  run.runtime->GetWorld().FindObjectsOfType<engine::ParticleEffect>(effects);
  for (const engine::ParticleEffect* e : effects) {
    const std::string& name = e->Object().Name();
    // Idle instances may carry the same names, so the particle count separates the two that are
    // playing from those at rest.
    if ((name == "FxDeath" || name == "FxPickup") && e->ParticleCount() > 0) ++showing;
  }
  EXPECT_EQ(showing, 2);
  // A second and a half for both effects to finish. The counts must return to their starting
  // values, or every fall and pickup would drain the pools a little further.
  for (int i = 0; i < 90; ++i) run.Frame();
  EXPECT_EQ(deaths.AvailableCount(), deathsHeld);
  EXPECT_EQ(pickups.AvailableCount(), pickupsHeld);
}
