/*
 * Tests the place where the hero is offered the fight button and the two floor zones that track
 * which side he is on. The fixture puts the real hero, the start place and both zones into a built
 * fight, and its hooks append each shown or hidden value to a list. Cases jump the hero between
 * positions, run frames so the triggers respond, and compare the whole list, which catches a
 * repeated call as well as a missing one. Forget drops what the approach recorded before the part
 * under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/AreaCollider.h"
#include "combat/PlaceStartFight.h"
#include "content/HeroBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "tests/combat/FightFixture.h"
#include "units/Player.h"

using namespace combat_test;

namespace {

/// Where the hero waits, off the start place and the zones.
constexpr glm::vec3 kAway{30.f, 0.f, 30.f};

// The fight scene with the real hero, the start place at the base's front and the two floor
// zones (base side z < 0, enemy side z > 0); the hooks of the button and the displays record
// their calls.
class StartPlaceAndZonesTest : public FightFixture {
 protected:
  Player* player = nullptr;
  PlaceStartFight* place = nullptr;
  AreaCollider* baseSide = nullptr;
  AreaCollider* enemySide = nullptr;
  // One entry per hook call, in order: true for show, false for hide. An empty list therefore
  // means that the hook was not called, which differs from being told to hide.
  std::vector<bool> button, skull, bar;
  int baseActivated = 0;
  int enemyActivated = 0;

  void SetUp() override {
    FightHandler::StartButtonShown = [this](bool s) { button.push_back(s); };
    AreaCollider::SkullCounterShown = [this](bool s) { skull.push_back(s); };
    AreaCollider::LevelsProgressBarShown = [this](bool s) { bar.push_back(s); };
    BuildFight();
    // Lives until SetUp returns, so the hero, the place and the zones are created and set up
    // inside one batch.
    engine::CreationBatch batch(W());
    content::HeroSetup setup;
    setup.start = kAway;
    player = &content::BuildHero(W(), setup);

    engine::SceneObject& start = W().CreateObject("StartFightPlace");
    start.GetTransform().SetPosition({0.f, 0.f, -2.f});
    auto& trigger = start.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    // With the object at z = -2 the trigger covers x from -0.75 to 0.75 and z from -2.75 to -1.25.
    // A hero at (0.3, 0, -2.2) is still on it, one at z = -6 is not.
    trigger.size = {1.5f, 1.f, 1.5f};
    trigger.center = {0.f, 0.5f, 0.f};
    place = &start.AddComponent<PlaceStartFight>();

    for (bool enemy : {false, true}) {
      engine::SceneObject& o = W().CreateObject(enemy ? "EnemyArea" : "PlayerArea");
      o.GetTransform().SetPosition({0.f, 1.f, enemy ? 10.f : -10.f});
      auto& box = o.AddComponent<engine::BoxCollider>();
      box.isTrigger = true;
      // Centred at z = 10 or -10 and 19 deep, the zones reach from 0.5 to 19.5 on either side.
      // They leave a strip one unit wide around z = 0, so they never overlap, and kAway lies
      // outside both.
      box.size = {20.f, 2.f, 19.f};
      auto& zone = o.AddComponent<AreaCollider>();
      // The loop's flag picks the side, the slot in the shared data and the counter together, so
      // the three have to agree for each zone.
      zone._enemiesArea = enemy;
      (enemy ? enemySide : baseSide) = &zone;
      (enemy ? data->EnemyAreaCollider : data->PlayerAreaCollider) = &zone;
      zone.Activated.Subscribe(this, [this, enemy] { ++(enemy ? enemyActivated : baseActivated); });
    }
  }
  void TearDown() override {
    // The zones are still null if SetUp ended before making them.
    if (baseSide) baseSide->Activated.UnsubscribeAll(this);
    if (enemySide) enemySide->Activated.UnsubscribeAll(this);
  }

  // Sets the position in one jump, so nothing between the two places is touched, and then gives
  // the triggers two frames to notice leaving and entering.
  void WalkTo(glm::vec3 at) {
    player->GetTransform().SetPosition(at);
    Frames(2);
  }
  void Forget() {
    button.clear();
    skull.clear();
    bar.clear();
    baseActivated = enemyActivated = 0;
  }
};

TEST_F(StartPlaceAndZonesTest, TheStartPlaceOffersTheButtonWhileTheHeroStandsOnIt) {
  Frames(1);
  EXPECT_TRUE(button.empty());
  WalkTo({0.f, 0.f, -2.f});
  EXPECT_EQ(button, std::vector<bool>{true});
  EXPECT_TRUE(place->Interacting());
  WalkTo({0.3f, 0.f, -2.2f});  // moving about on the place offers nothing new
  EXPECT_EQ(button, std::vector<bool>{true});
  WalkTo({0.f, 0.f, -6.f});
  EXPECT_EQ(button, (std::vector<bool>{true, false}));
  EXPECT_FALSE(place->Interacting());

  // Others walking over the place offer nothing.
  ::Monster& m = MakeMonster();
  // A monster and an enemy are put right on the spot that made the button appear for the hero, so
  // the unchanged list shows that the place tells them apart from him.
  m.GetTransform().SetPosition({0.f, 0.f, -2.f});
  Enemy& e = MakeEnemy({0.f, 0.f, -2.f});
  Frames(2);
  (void)e;
  EXPECT_EQ(button, (std::vector<bool>{true, false}));
}

TEST_F(StartPlaceAndZonesTest, ANewLevelWithdrawsTheOfferedButtonOnce) {
  LevelsHandler::StartedNewLevel.Raise();
  EXPECT_TRUE(button.empty());  // nothing offered, nothing withdrawn
  WalkTo({0.f, 0.f, -2.f});
  LevelsHandler::StartedNewLevel.Raise();
  EXPECT_EQ(button, (std::vector<bool>{true, false}));
  EXPECT_FALSE(place->Interacting());
  // The first reset already ended the interaction, so neither a second reset nor the hero's real
  // exit may add another false.
  LevelsHandler::StartedNewLevel.Raise();
  WalkTo({0.f, 0.f, -6.f});  // stepping off after the reset withdraws nothing more
  EXPECT_EQ(button, (std::vector<bool>{true, false}));
}

TEST_F(StartPlaceAndZonesTest, TheZonesFollowTheHeroAndSwitchTheDisplays) {
  EXPECT_TRUE(baseSide->IsActivated);  // the hero starts at the base
  EXPECT_FALSE(enemySide->IsActivated);
  // Brings the hero from outside onto the base side, then clears the records, so that the lists
  // below hold just the crossings.
  WalkTo({0.f, 0.f, -6.f});
  Forget();

  WalkTo({0.f, 0.f, 8.f});
  EXPECT_TRUE(enemySide->IsActivated);
  EXPECT_FALSE(baseSide->IsActivated);
  // Entering the enemy side shows the skull counter and hides the progress bar; coming back
  // reverses both, which gives each list its second entry.
  EXPECT_EQ(skull, std::vector<bool>{true});
  EXPECT_EQ(bar, std::vector<bool>{false});
  EXPECT_EQ(enemyActivated, 1);

  WalkTo({0.f, 0.f, -8.f});
  EXPECT_TRUE(baseSide->IsActivated);
  EXPECT_FALSE(enemySide->IsActivated);
  EXPECT_EQ(skull, (std::vector<bool>{true, false}));
  EXPECT_EQ(bar, (std::vector<bool>{false, true}));
  EXPECT_EQ(baseActivated, 1);
}

TEST_F(StartPlaceAndZonesTest, ComingHomeDuringAFightKeepsTheFightDisplaysUp) {
  // Gives the fight a monster and a wave enemy before it starts; the assertion stops the case if
  // no fight is running.
  MakeMonster();
  WaveEnemy();
  fight->StartFight();
  ASSERT_TRUE(fight->Fighting());
  WalkTo({0.f, 0.f, 8.f});
  // Clears what the walk to the enemy side recorded, so anything found later comes from the way
  // home.
  Forget();
  WalkTo({0.f, 0.f, -8.f});
  EXPECT_TRUE(baseSide->IsActivated);
  EXPECT_FALSE(enemySide->IsActivated);
  EXPECT_TRUE(skull.empty());
  EXPECT_TRUE(bar.empty());
  // The zones still swap and the event is still raised during a fight; it is the display calls
  // alone that are held back.
  EXPECT_EQ(baseActivated, 1);
}

TEST_F(StartPlaceAndZonesTest, BackAtTheStartTheBaseSideIsMarkedWithoutAnnouncingIt) {
  WalkTo({0.f, 0.f, 8.f});
  Forget();
  // Called directly while the hero still stands at z = 8. No frame runs before the checks, so the
  // flags come from this call and not from the triggers.
  baseSide->SetPlayerAreaActivated();
  EXPECT_TRUE(baseSide->IsActivated);
  EXPECT_FALSE(enemySide->IsActivated);
  EXPECT_EQ(baseActivated, 0);
  EXPECT_TRUE(skull.empty());
}

TEST_F(StartPlaceAndZonesTest, WithoutDisplaysTheZonesStillTrackTheHero) {
  // Both hooks may be empty, so a zone has to test them before calling and must go on to update
  // its flags.
  AreaCollider::SkullCounterShown = nullptr;
  AreaCollider::LevelsProgressBarShown = nullptr;
  WalkTo({0.f, 0.f, 8.f});
  EXPECT_TRUE(enemySide->IsActivated);
  WalkTo({0.f, 0.f, -8.f});
  EXPECT_TRUE(baseSide->IsActivated);
}

}  // namespace
