/*
 * Checks how the hero's looks follow saved and live state: the monster model worn, its skin, the
 * hero's size, the weapons shown, and the giant mode that overrides size and health for a while. A
 * test builds the hero with BuildHero, calls Start, then drives the player directly or raises
 * GameData events. Preferences that the start must read are written before both calls. Growth and
 * pile slides take game time, so Frames or Wait has to run before a settled value is read. One
 * index into models ties together the skin, body, animator and holder of a look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/units/PlayerFixture.h"

using namespace units_test;

namespace {

class PlayerLooksTest : public PlayerFixture {
 protected:
  float HeroScale() const { return hero->GetTransform().LocalScale().x; }
  // The fallback "(none)" tells a key that was never written, or was deleted, from a stored
  // monster name.
  std::string SavedMonster() { return rt.Prefs().GetString("PlayerMonsterSelected", "(none)"); }
};

}  // namespace

TEST_F(PlayerLooksTest, StartWearsTheSavedMonsterInTheShopsSavedSkin) {
  // Both keys are written before the hero exists, because the look is chosen from them at start.
  // The skin key is the monster's name followed by "SkinSelected".
  rt.Prefs().SetString("PlayerMonsterSelected", "Venom");
  rt.Prefs().SetInt("VenomSkinSelected", 3);
  BuildHero();
  Start();
  ASSERT_EQ(player->CurrentPlayerSkin(), models[1].skin);
  EXPECT_TRUE(models[1].skin->Object().ActiveSelf());
  EXPECT_FALSE(models[0].skin->Object().ActiveSelf());
  EXPECT_EQ(models[1].body->MainMaterial().color, SkinColor(1, 3));
  EXPECT_EQ(player->_animator.Get(), models[1].animator);
  EXPECT_EQ(player->UnitInventory()->StackHolder(), models[1].holder);
  EXPECT_TRUE(player->Active);
  EXPECT_EQ(player->CurrentHP, kHeroHP);
}

TEST_F(PlayerLooksTest, ChangePlayerSkinPicksTheModelAndRadiusAndStoresTheRequestedType) {
  BuildHero();
  Start();
  struct Case {
    ::MonsterType type;
    int model;
    float radius;
  };
  // Stopped here and again at the end of each round, so that a playing effect can only come from
  // the change just made.
  upgradeFx->Stop(true);
  // Alien and Demogorgon both end on model 0 with radius 0.7, yet each must store its own name. No
  // case expects the model of the case before it, so each round is a visible switch.
  for (const Case& c :
       {Case{::MonsterType::Venom, 1, 0.75f}, Case{::MonsterType::Alien, 0, 0.7f},
        Case{::MonsterType::Rainbow, 2, 0.75f}, Case{::MonsterType::Demogorgon, 0, 0.7f}}) {
    SCOPED_TRACE(std::string(MonsterTypeName(c.type)));
    player->ChangePlayerSkin(c.type);
    const ModelParts& model = models[static_cast<size_t>(c.model)];
    EXPECT_EQ(player->CurrentPlayerSkin(), model.skin);
    // Comparing addresses makes exactly one skin active: the expected one is on and the others are
    // off.
    for (const ModelParts& m : models) EXPECT_EQ(m.skin->Object().ActiveSelf(), &m == &model);
    EXPECT_FLOAT_EQ(player->Radius(), c.radius);
    EXPECT_EQ(SavedMonster(), MonsterTypeName(c.type)) << "stored even when model 0 shows it";
    EXPECT_EQ(player->UnitInventory()->StackHolder(), model.holder);
    EXPECT_EQ(player->SkinnedMeshRenderer(), model.body);
    EXPECT_TRUE(upgradeFx->IsPlaying());
    upgradeFx->Stop(true);
  }
}

TEST_F(PlayerLooksTest, WearingTheSameModelTypeAgainChangesAndStoresNothing) {
  BuildHero(3, 0);
  Start();
  player->ChangePlayerSkin(::MonsterType::Venom);
  // With the key gone and the effect stopped, a second change that did any work would leave a
  // trace in one of them.
  rt.Prefs().DeleteKey("PlayerMonsterSelected");
  upgradeFx->Stop(true);
  player->ChangePlayerSkin(::MonsterType::Venom);
  EXPECT_EQ(SavedMonster(), "(none)");
  EXPECT_FALSE(upgradeFx->IsPlaying());
  EXPECT_EQ(player->CurrentPlayerSkin(), models[1].skin);
}

TEST_F(PlayerLooksTest, ThePileMovesToTheNewModelsBack) {
  BuildHero(3, 2);
  Start();
  ASSERT_EQ(player->UnitInventory()->Count(), 5);
  player->ChangePlayerSkin(::MonsterType::Rainbow);
  Wait(0.3);
  for (const auto& item : player->UnitInventory()->Items())
    EXPECT_EQ(item->GetTransform().Parent(), &models[2].holder->GetTransform());
  // The fifth item has index 4, so it rests four offsets above the holder.
  EXPECT_NEAR(player->UnitInventory()->Items()[4]->GetTransform().LocalPosition().y,
              4 * UnitInventory::kOffset, 1e-5f);
}

TEST_F(PlayerLooksTest, ChangeSkinDressesTheWornBodyWithTheTablesFallback) {
  BuildHero();
  Start();
  player->ChangePlayerSkin(::MonsterType::Rainbow);
  player->ChangeSkin(4);
  EXPECT_EQ(models[2].body->MainMaterial().color, SkinColor(2, 4));
  engine::LogCapture log;
  player->ChangeSkin(9);  // no such skin: skin 0 of the first record, logged
  // The fallback comes from record 0 and not from the worn monster's own record: Rainbow, model 2,
  // ends up in colour (0, 0) instead of (2, 0).
  EXPECT_EQ(models[2].body->MainMaterial().color, SkinColor(0, 0));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Info, "Requested skin doesn't exist monster -Rainbow"));
}

TEST_F(PlayerLooksTest, TheHeroGrowsWithTheBaseLevelAndTakesTheMonstersLastScaleBeyondItsTable) {
  BuildHero();
  Start();
  // Level n reads entry n - 1 of PlayerScale: level 4 gives 1.3. Levels 5 and 9 lie past its four
  // entries, so both take 1.75.
  struct Case {
    int level;
    float scale;
  };
  // PlayerScale {1, 1.1, 1.2, 1.3}; MonstersScale ends with 1.75.
  for (const Case& c : {Case{1, 1.f}, Case{4, 1.3f}, Case{5, 1.75f}, Case{9, 1.75f}}) {
    SCOPED_TRACE(c.level);
    // A name for each level gives each spot its own "_lvl" key, so it comes up at the wanted level
    // without any purchase.
    const std::string name = "Spot" + std::to_string(c.level);
    rt.Prefs().SetInt(name + "_lvl", c.level);
    PlaceUpgrade* spot = nullptr;
    {
      engine::CreationBatch batch(W());
      spot = &W().CreateObject(name).AddComponent<PlaceUpgrade>();
      spot->_name = name;
      data->BaseUpgrade = spot;
    }
    ASSERT_EQ(spot->UpgradeLevel(), c.level);
    ASSERT_EQ(data->BaseLevel, c.level) << "the base's spot tells the hub its level";
    const float before = HeroScale();
    player->ScaleWithLevel(false);
    Frames(1);
    // Where the scale does not change, as from level 5 to level 9, there is no growth to catch
    // halfway.
    if (before != c.scale) {
      EXPECT_NE(HeroScale(), c.scale) << "a growth over 0.5 s";
    }
    Wait(0.6);
    EXPECT_FLOAT_EQ(HeroScale(), c.scale);
    EXPECT_EQ(hero->GetTransform().LocalScale(), glm::vec3(c.scale));
  }
}

TEST_F(PlayerLooksTest, ALevelStepOfTheBaseSpotGrowsTheHeroWithTheEffectAndSettlesThePile) {
  // Four money items and base level 3: the pile has an item at index 2 to disturb, and the level
  // stands for scale 1.2 and weapon 0.
  BuildHero(4, 0, 3);
  Start();
  Wait(0.6);
  EXPECT_FLOAT_EQ(HeroScale(), 1.2f) << "grown to level 3 at start, without the effect";
  EXPECT_EQ(ActiveWeapons(), (std::vector<int>{0}));
  upgradeFx->Stop(true);
  // The scale and one item are put wrong by hand. The level stays 3, so without this the event
  // would have nothing visible to correct.
  hero->GetTransform().SetLocalScale(glm::vec3(1.f));
  player->UnitInventory()->Items()[2]->GetTransform().SetLocalPosition({0.f, 5.f, 0.f});
  GameData::BaseUpgraded.Raise(true);
  EXPECT_TRUE(upgradeFx->IsPlaying());
  Wait(0.8);
  EXPECT_FLOAT_EQ(HeroScale(), 1.2f);
  EXPECT_NEAR(player->UnitInventory()->Items()[2]->GetTransform().LocalPosition().y,
              2 * UnitInventory::kOffset, 1e-5f)
      << "the pile is laid again when the growth ends";

  // Disabled, the hero no longer listens.
  player->SetEnabled(false);
  // Shrunk again so that a reaction would show: a hero still listening would be back at 1.2 after
  // the wait.
  hero->GetTransform().SetLocalScale(glm::vec3(1.f));
  GameData::BaseUpgraded.Raise(true);
  Wait(0.6);
  EXPECT_FLOAT_EQ(HeroScale(), 1.f);
}

TEST_F(PlayerLooksTest, OnlyTheBaseSpotsLevelStepsGrowAndArmTheHero) {
  BuildHero();
  Start();
  Wait(0.6);
  ASSERT_FLOAT_EQ(HeroScale(), 1.f);
  // Priced, so that a spot only steps when told to.
  upgrade->_upgradesCost = {0, 50};
  PlaceUpgrade* other = nullptr;
  {
    engine::CreationBatch batch(W());
    other = &W().CreateObject("OtherUpgrade").AddComponent<PlaceUpgrade>();
    other->_name = "Other";
    other->_upgradesCost = {0, 50};
  }
  other->Buy(true);
  other->Buy(true);
  EXPECT_EQ(data->BaseLevel, 1) << "another spot's level is not the base level";
  Wait(0.6);
  EXPECT_FLOAT_EQ(HeroScale(), 1.f);
  EXPECT_TRUE(ActiveWeapons().empty());

  upgrade->Buy(true);
  EXPECT_EQ(data->BaseLevel, 2);
  Wait(0.6);
  EXPECT_FLOAT_EQ(HeroScale(), 1.1f);
  EXPECT_EQ(ActiveWeapons(), (std::vector<int>{0}));
  // Two steps without a frame between them: the hero must settle at level 4's scale of 1.3, not at
  // level 3's 1.2.
  upgrade->Buy(false);
  upgrade->Buy(false);
  EXPECT_EQ(data->BaseLevel, 4);
  Wait(0.6);
  EXPECT_FLOAT_EQ(HeroScale(), 1.3f);
  EXPECT_EQ(ActiveWeapons(), (std::vector<int>{1}));
}

TEST_F(PlayerLooksTest, WeaponsFollowTheUnlockTable) {
  BuildHero();
  Start();
  // WeaponsLevelUnlock {2, 4, 6, 8}.
  Worn().weapons[2]->SetActive(true);
  player->EnableWeaponByLevel(1);
  EXPECT_EQ(ActiveWeapons(), (std::vector<int>{2})) << "below the first level nothing changes";
  struct Case {
    int level;
    std::vector<int> active;
  };
  // The highest unlock level reached decides: level 5 has passed 2 and 4, so weapon 1 shows alone.
  // The last entry brings weapons 3 and 4 together. Level 4 comes after 30 to prove that going
  // down takes both off again.
  for (const Case& c : {Case{2, {0}}, Case{3, {0}}, Case{5, {1}}, Case{7, {2}}, Case{8, {3, 4}},
                        Case{30, {3, 4}}, Case{4, {1}}}) {
    player->EnableWeaponByLevel(c.level);
    EXPECT_EQ(ActiveWeapons(), c.active) << c.level;
  }
  // A short table is read as far as it goes.
  data->WeaponsLevelUnlock = {2, 4};
  player->EnableWeaponByLevel(9);
  EXPECT_EQ(ActiveWeapons(), (std::vector<int>{1}));
}

TEST_F(PlayerLooksTest, GodzillaModeGrowsHealsAndShrinksBackKeepingThePileSize) {
  BuildHero(3, 0, 2);
  Start();
  Wait(0.6);
  ASSERT_FLOAT_EQ(HeroScale(), 1.1f);
  engine::SceneObject* pileHolder = Worn().holder;
  const glm::vec3 pileScale = pileHolder->GetTransform().LossyScale();
  const glm::vec3 holderLocal = pileHolder->GetTransform().LocalPosition();
  // Hurt first, so that the heal on entering the mode can be told from a mere rise of the maximum.
  player->TakeDamage(30);

  player->SwitchGodzillaMode(true, 3.f);
  EXPECT_TRUE(player->ExtraModeEnabled());
  EXPECT_FLOAT_EQ(HeroScale(), 3.f) << "at once";
  EXPECT_EQ(player->MaxHP(), kHeroHP + 200);
  EXPECT_EQ(player->CurrentHP, kHeroHP + 200) << "healed to the giant's health";
  EXPECT_TRUE(Worn().animator->GetBool("walkingWide"));
  EXPECT_EQ(pileHolder->GetTransform().Parent(), &Worn().skin->GetTransform());
  EXPECT_EQ(pileHolder->GetTransform().LocalPosition(), holderLocal);
  // The holder hangs under the skin, so the step from 1.1 to 3 would enlarge the pile about 2.7
  // times if the holder's own scale did not make up for it.
  EXPECT_NEAR(pileHolder->GetTransform().LossyScale().x, pileScale.x, 1e-5f)
      << "the pile keeps its size";

  // The base level cannot shrink a giant.
  GameData::BaseUpgraded.Raise(true);
  Wait(0.6);
  EXPECT_FLOAT_EQ(HeroScale(), 3.f);

  // Leaving keeps health at or below the base, lowers it above.
  player->TakeDamage(2500);  // a tenth: 250 -> 50 left
  ASSERT_EQ(player->CurrentHP, 50);
  player->SwitchGodzillaMode(false, 3.f);
  EXPECT_FALSE(player->ExtraModeEnabled());
  EXPECT_FLOAT_EQ(HeroScale(), 1.1f) << "the base level's scale replaces the one given";
  EXPECT_EQ(player->MaxHP(), kHeroHP);
  EXPECT_EQ(player->CurrentHP, 50);
  EXPECT_FALSE(Worn().animator->GetBool("walkingWide"));
  // This round leaves unhurt, which covers the other side of the rule: 300 is above the base and
  // is cut, while the 50 before was kept.
  player->SwitchGodzillaMode(true, 3.f);
  player->SwitchGodzillaMode(false, 1.f);
  EXPECT_EQ(player->CurrentHP, kHeroHP) << "300 lowered to the base";
}
