/*
 * Opens the skin shop over the game's screens, taps its buttons and checks that the button looks,
 * the preview model, the hero's colour and the saved preferences agree. No video plays: a test
 * sets whether an advert is ready, reads the recorded advert calls and raises the reward and
 * hidden events itself. BuildShop has to run before the other helpers, which reach into the shop
 * it builds. The tests near the end open the shop through its spot in the world instead of calling
 * OpenShop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/ShopBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/ButtonSkinShop.h"
#include "ui/Shop.h"
#include "ui/ShopSpot.h"

namespace {

// Goes with the reward and hidden events the tests raise; its unit and placement match those in
// the recorded "ads.show" call.
const engine::AdInfo kAd{"unit", "NetA", "UnlockExactSkin"};

// The game's screens with the shop built on them as the game scene builds it (its spot lies
// under the hero), over the fixture's table: Poppy, Venom, Rainbow and Alien with five skins
// each, skin i of record r coloured (i, r, 0). The always-open skins are opened as a first start
// opens them.
class ShopTest : public ui_test::ScreensFixture {
 protected:
  // Empty until BuildShop fills it, which lets a test that loops over cases build the shop only
  // once.
  content::ShopParts parts;
  engine::SceneObject* place = nullptr;

  void BuildShop(int level = 2) {
    BuildScreens(level);
    // The open skins have to be in the preferences before LoadSkinsUnlocked reads them into the
    // records. From here on Poppy's skin 0 and Venom's skins 0 and 4 need no video.
    data->SaveSkinUnlocked(::MonsterType::Poppy, 0);
    data->SaveSkinUnlocked(::MonsterType::Venom, 0);
    data->SaveSkinUnlocked(::MonsterType::Venom, 4);
    data->LoadSkinsUnlocked();
    engine::World& world = W();
    {
      engine::CreationBatch batch(world);
      place = &world.CreateObject("ShopPlace");
      parts = content::BuildShop(world, *data, screen, place, &data->MonsterDatas);
    }
    // Drops the events sent while building, so a test sees only those of its own actions.
    journal.design.clear();
  }

  Shop& S() { return *parts.shop.Get(); }
  // The index must name a button the shop has; an index outside the row is tested through
  // SelectSkinButton, which takes a plain number.
  ButtonSkinShop& SkinButton(int i) { return *S()._buttonsSkinShop[static_cast<size_t>(i)].Get(); }
  void TapSkin(int i) { SkinButton(i)._buttonSkin->Click(); }
  void TapMonster(int i) { S()._selectMonsterButtons[static_cast<size_t>(i)]->Click(); }
  void TapClose() { S()._closeButton->Click(); }

  bool Shows(const engine::ObjectRef& ref) const {
    const engine::SceneObject* o = ref.Get();
    return o && o->ActiveInHierarchy();
  }
  bool Shows(const engine::Ref<engine::Image>& ref) const {
    return ref.Get() && ref->Object().ActiveInHierarchy();
  }
  glm::vec4 MonsterBg(int i) { return S()._selectMonsterButtonsBg[static_cast<size_t>(i)]->color; }
  // A button counts as marked by its background alone, whatever its labels show.
  bool Marked(int i) { return SkinButton(i).bgButton->color == SkinButton(i).colorOpenSkin; }
  bool OfferedByVideo(int i) {
    return Shows(SkinButton(i)._rvTitle) && Shows(SkinButton(i)._silhouette);
  }
  // Not the plain opposite of OfferedByVideo: if only one of the label and the silhouette showed,
  // both would be false, so a half-updated button fails either check.
  bool Open(int i) { return !Shows(SkinButton(i)._rvTitle) && !Shows(SkinButton(i)._silhouette); }
  glm::vec4 HeroColour() { return player->SkinnedMeshRenderer()->MainMaterial().color; }
  // Gives null when the shop has no preview of that type. PreviewShown and PreviewColour use the
  // result directly, so they may only be asked about monsters that have one.
  PlayerSkin* Preview(::MonsterType type) {
    for (const engine::Ref<PlayerSkin>& p : S()._playerSkins)
      if (p.Get() && p->MonsterType == type) return p.Get();
    return nullptr;
  }
  bool PreviewShown(::MonsterType type) { return Preview(type)->Object().ActiveInHierarchy(); }
  glm::vec4 PreviewColour(::MonsterType type) {
    return Preview(type)->_skinnedMeshRenderer->MainMaterial().color;
  }
  // Gives -1 for a key that was never saved, which keeps "nothing chosen" apart from a saved skin
  // 0.
  int Saved(const char* key) { return rt.Prefs().GetInt(key, -1); }
  // Matches the start of the call only, so a video for any unit or placement counts.
  bool ShownVideo() const {
    return std::any_of(journal.adCalls.begin(), journal.adCalls.end(),
                       [](const std::string& c) { return c.rfind("ads.show", 0) == 0; });
  }
};

TEST_F(ShopTest, AFreshInstallOpensOnPoppyInItsFirstSkinAndClosingGivesTheGameBack) {
  BuildShop();
  S().OpenShop();
  ASSERT_TRUE(S().IsActive);
  EXPECT_EQ(S().SelectedMonsterType(), ::MonsterType::Poppy);
  EXPECT_EQ(S().SelectedSkinIndex(), 0);
  EXPECT_EQ(MonsterBg(0), S()._selectPanColor);
  EXPECT_EQ(MonsterBg(1), S()._deselectPanColor);
  EXPECT_TRUE(Marked(0));
  EXPECT_TRUE(Open(0));
  for (int i = 1; i < 5; ++i) {
    EXPECT_FALSE(Marked(i)) << i;
    EXPECT_TRUE(OfferedByVideo(i)) << i;
  }
  EXPECT_TRUE(PreviewShown(::MonsterType::Poppy));
  EXPECT_FALSE(PreviewShown(::MonsterType::Venom));
  EXPECT_TRUE(Shows(S()._interfaceShop) && Shows(S()._worldShop) && Shows(S()._blockRaycastShop));
  EXPECT_FALSE(screen.joystick->Enabled());
  EXPECT_FALSE(container->ActiveSelf()) << "the game's screen elements hide";
  EXPECT_EQ(S()._gameControls.front()->alpha, 0.f);
  EXPECT_TRUE(Sent("Skin Shop Open"));

  TapClose();
  EXPECT_FALSE(S().IsActive);
  EXPECT_FALSE(Shows(S()._interfaceShop) || Shows(S()._worldShop) || Shows(S()._blockRaycastShop));
  EXPECT_TRUE(screen.joystick->Enabled());
  EXPECT_TRUE(container->ActiveSelf());
  EXPECT_EQ(S()._gameControls.front()->alpha, 1.f);
  // Alpha alone would bring back controls that can be seen but not pressed.
  EXPECT_TRUE(S()._gameControls.front()->blocksRaycasts);
  EXPECT_EQ(Saved("PoppySkinSelected"), -1) << "opening and closing choose nothing";
}

TEST_F(ShopTest, AnUnlockedSkinDressesThePreviewAndTheHeroAndIsSavedWithoutAVideo) {
  BuildShop();
  data->SaveSkinUnlocked(::MonsterType::Poppy, 2);
  // With a video ready, showing none proves that the skin was open, and not merely that no advert
  // was at hand.
  journal.adReady = true;
  S().OpenShop();
  TapSkin(2);
  EXPECT_FALSE(ShownVideo());
  EXPECT_EQ(Saved("PoppySkinSelected"), 2);
  // SkinColor takes the record first and the skin second, so this is Poppy's skin 2, coloured (2,
  // 0, 0).
  EXPECT_EQ(HeroColour(), SkinColor(0, 2));
  EXPECT_EQ(PreviewColour(::MonsterType::Poppy), SkinColor(0, 2));
  EXPECT_TRUE(Marked(2));
  EXPECT_FALSE(Marked(0));

  // Closing changes nothing further; the next opening starts on the saved skin.
  TapClose();
  EXPECT_EQ(HeroColour(), SkinColor(0, 2));
  S().OpenShop();
  EXPECT_EQ(S().SelectedSkinIndex(), 2);
  EXPECT_TRUE(Marked(2));
}

// A locked skin asks for a video under its placement and changes nothing until the reward.
class ShopVideoTest : public ShopTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShopVideoTest, ALockedSkinOpensOnlyWithTheVideosReward) {
  const bool rewarded = GetParam();
  BuildShop();
  journal.adReady = true;
  S().OpenShop();
  TapSkin(3);
  ASSERT_FALSE(journal.adCalls.empty());
  EXPECT_EQ(journal.adCalls.back(), "ads.show unit UnlockExactSkin PoppySkin3");
  EXPECT_NE(std::find(journal.design.begin(), journal.design.end(),
                      "RV Started Exact Skin Poppy:Skin3:D0"),
            journal.design.end());
  // The tap is remembered as the clicked skin, while the saved choice, the hero and the button
  // stay as they were until the reward arrives.
  EXPECT_EQ(S().ClickedSkinIndex(), 3);
  EXPECT_EQ(Saved("PoppySkinSelected"), -1);
  EXPECT_EQ(HeroColour(), SkinColor(0, 0));
  EXPECT_TRUE(OfferedByVideo(3));

  // The rewarded run raises the reward and then the hidden event. The other run raises only the
  // hidden event, as when a video is closed early, and the skin must stay locked.
  if (rewarded) engine::AdMediationEvents::RewardedVideoRewardGranted().Raise(kAd);
  engine::AdMediationEvents::RewardedVideoHidden().Raise(kAd);

  EXPECT_EQ(data->MonsterSkinData(::MonsterType::Poppy, 3).Unlocked, rewarded);
  // The unlock and the choice are saved under separate keys: "PoppySkin3" becomes 1 and
  // "PoppySkinSelected" becomes 3.
  EXPECT_EQ(Saved("PoppySkin3"), rewarded ? 1 : -1);
  EXPECT_EQ(Saved("PoppySkinSelected"), rewarded ? 3 : -1);
  EXPECT_EQ(HeroColour(), SkinColor(0, rewarded ? 3 : 0));
  EXPECT_EQ(Marked(3), rewarded);
  EXPECT_EQ(OfferedByVideo(3), !rewarded);
  EXPECT_EQ(Sent("RV Completed Exact Skin Poppy"), rewarded);
}

INSTANTIATE_TEST_SUITE_P(RewardOrClosed, ShopVideoTest, ::testing::Bool());

TEST_F(ShopTest, EachMonstersChoiceIsSavedUnderItsOwnKeyWhichTheHeroReadsBack) {
  BuildShop();
  data->SaveSkinUnlocked(::MonsterType::Poppy, 2);
  S().OpenShop();
  TapSkin(2);
  TapMonster(1);
  // Venom's skin 4 is open from the start, so this tap saves the choice at once, without a video.
  TapSkin(4);
  TapClose();
  const struct {
    ::MonsterType monster;
    const char* key;
    int skin;
  } cases[] = {{::MonsterType::Poppy, "PoppySkinSelected", 2},
               {::MonsterType::Venom, "VenomSkinSelected", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The keys are spelled out in the table, so a changed key name, which would lose choices
    // already saved, fails here.
    EXPECT_EQ(GameData::SelectedMonsterSkinKey(c.monster), c.key);
    EXPECT_EQ(Saved(c.key), c.skin) << "the shop writes the key";
    EXPECT_EQ(GameData::SelectedMonsterSkinIndex(c.monster), c.skin) << "the hero reads it";
    EXPECT_EQ(Shop::SelectedMonsterSkinIndexData(c.monster), c.skin);
  }
}

TEST_F(ShopTest, NoVideoReadyUnlocksNothing) {
  BuildShop();
  journal.adReady = false;
  S().OpenShop();
  TapSkin(1);
  // The reward is raised although no video was shown: a tap that started none must not leave a
  // request behind for a later reward to fulfil.
  engine::AdMediationEvents::RewardedVideoRewardGranted().Raise(kAd);
  EXPECT_FALSE(data->MonsterSkinData(::MonsterType::Poppy, 1).Unlocked);
  EXPECT_EQ(Saved("PoppySkinSelected"), -1);
}

TEST_F(ShopTest, ALateRewardUnlocksTheSkinItWasAskedForAfterAnotherMonsterWasChosen) {
  BuildShop();
  journal.adReady = true;
  S().OpenShop();
  TapSkin(3);
  // Here the hidden event comes before the reward, so closing the video must not forget which skin
  // was asked for.
  engine::AdMediationEvents::RewardedVideoHidden().Raise(kAd);
  TapMonster(1);
  engine::AdMediationEvents::RewardedVideoRewardGranted().Raise(kAd);
  EXPECT_TRUE(data->MonsterSkinData(::MonsterType::Poppy, 3).Unlocked);
  EXPECT_FALSE(data->MonsterSkinData(::MonsterType::Venom, 3).Unlocked);
  // The choice is saved for Poppy, the monster the video was asked for, although Venom is the one
  // selected when the reward arrives.
  EXPECT_EQ(Saved("PoppySkinSelected"), 3);
  EXPECT_EQ(Saved("VenomSkinSelected"), -1);
  EXPECT_EQ(S().SelectedMonsterType(), ::MonsterType::Venom);
  EXPECT_EQ(HeroColour(), SkinColor(1, 0)) << "Venom still wears its own skin";
}

TEST_F(ShopTest, ChoosingVenomTurnsTheHeroIntoVenomInItsSavedSkin) {
  struct Case {
    int savedVenomSkin;  // -1: none saved
    int worn;
  };
  for (const Case c : {Case{-1, 0}, Case{4, 4}}) {
    SCOPED_TRACE(c.savedVenomSkin);
    // Each case starts from empty preferences, but the shop is built only in the first. In the
    // second, the open skins must therefore come from the records loaded earlier.
    rt.Prefs().DeleteAll();
    if (c.savedVenomSkin >= 0) rt.Prefs().SetInt("VenomSkinSelected", c.savedVenomSkin);
    if (!parts.shop.Get()) BuildShop();
    // The case before left the hero as Venom; going back to Poppy makes the tap below do the
    // change again.
    player->ChangePlayerSkin(::MonsterType::Poppy);
    S().OpenShop();
    TapMonster(1);
    ASSERT_NE(player->CurrentPlayerSkin(), nullptr);
    EXPECT_EQ(player->CurrentPlayerSkin()->MonsterType, ::MonsterType::Venom);
    EXPECT_EQ(rt.Prefs().GetString("PlayerMonsterSelected", ""), "Venom");
    EXPECT_EQ(HeroColour(), SkinColor(1, c.worn));
    EXPECT_EQ(PreviewColour(::MonsterType::Venom), SkinColor(1, c.worn));
    EXPECT_TRUE(PreviewShown(::MonsterType::Venom));
    EXPECT_FALSE(PreviewShown(::MonsterType::Poppy));
    EXPECT_EQ(MonsterBg(1), S()._selectPanColor);
    EXPECT_EQ(MonsterBg(0), S()._deselectPanColor);
    EXPECT_TRUE(Open(0) && Open(4)) << "Venom's skins 0 and 4 are open from the start";
    EXPECT_TRUE(OfferedByVideo(1) && OfferedByVideo(2) && OfferedByVideo(3));
    EXPECT_TRUE(Marked(c.worn));

    // An index that names no monster keeps the one shown.
    TapMonster(1);
    S().SelectMonsterButton(7);
    EXPECT_EQ(S().SelectedMonsterType(), ::MonsterType::Venom);
    TapClose();
  }
}

TEST_F(ShopTest, ASkinButtonPastTheSixthOrBeforeTheFirstDoesNothing) {
  BuildShop();
  journal.adReady = true;
  S().OpenShop();
  // A valid tap first puts the clicked, selected and saved skin at 0, so that a stray index would
  // show as a change.
  TapSkin(0);
  for (int index : {6, 7, -1}) {
    SCOPED_TRACE(index);
    S().SelectSkinButton(index);
    EXPECT_EQ(S().ClickedSkinIndex(), 0);
    EXPECT_EQ(S().SelectedSkinIndex(), 0);
    EXPECT_EQ(Saved("PoppySkinSelected"), 0);
    EXPECT_FALSE(ShownVideo());
  }
}

TEST_F(ShopTest, StandingOnTheSpotAfterClosingDoesNotReopenTheShop) {
  BuildShop();
  ShopSpot& spot = *parts.spot.Get();
  spot.Object().SetActive(true);  // the game offers it from level 2 on
  // The hero stands in the spot's zone: it opens the shop on the next physics step.
  Frames(2);
  ASSERT_TRUE(S().IsActive);
  // The event is compared whole, with its level and day, and must come once although the hero
  // stood in the zone for two frames.
  EXPECT_EQ(std::count(journal.design.begin(), journal.design.end(), "Skin Shop Open:Level 2:D D0"),
            1);
  TapClose();
  // Thirty frames are more than the twelve that outlast the hero's pause below, so the pause
  // cannot be what keeps the shop shut.
  Frames(30);
  EXPECT_FALSE(S().IsActive) << "the hero never left the spot";

  // Leaving the zone clears DetectedPlayer, and only then may the next touch open the shop again.
  player->GetTransform().SetPosition({0.f, 0.f, 6.f});
  Frames(2);
  EXPECT_FALSE(spot.DetectedPlayer());
  EXPECT_FALSE(S().IsActive);
  player->GetTransform().SetPosition({0.f, 0.f, 0.f});
  Frames(12);  // past the hero's short pause between two touches of spots
  EXPECT_TRUE(S().IsActive) << "back on the spot";
}

TEST_F(ShopTest, OnlyTheHeroOpensTheShopFromItsSpot) {
  BuildShop();
  ShopSpot& spot = *parts.spot.Get();
  auto& monster = W().CreateObject("Monster").AddComponent<units_test::TestFighter>();
  monster.UnitType = ::UnitType::Monster;
  // Interact is called directly, so the result depends on who touches the spot and not on zones or
  // physics steps.
  spot.Interact(monster);
  EXPECT_FALSE(S().IsActive);
  EXPECT_FALSE(spot.DetectedPlayer());
  spot.Interact(*player);
  EXPECT_TRUE(S().IsActive);
}

TEST_F(ShopTest, ASkinButtonShowsItsStateByItsLabelsItsVeilAndItsBackground) {
  BuildShop();
  ButtonSkinShop& b = SkinButton(0);
  struct Case {
    bool isOpen, isSelect, isLocked;
    bool lock, video, veil, takesTaps;
  };
  // The last row is open, selected and locked at once: being locked decides the labels, the
  // silhouette and the taps, while the background still follows isSelect.
  const Case cases[] = {
      {true, true, false, false, false, false, true},
      {true, false, false, false, false, false, true},
      {false, false, false, false, true, true, true},
      {false, false, true, true, false, true, false},
      {true, true, true, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.isOpen << c.isSelect << c.isLocked);
    b.UpdateButton(c.isOpen, c.isSelect, c.isLocked);
    // The shop is not opened in this test, so the objects' own switches are read, which do not
    // depend on their parents being active.
    EXPECT_EQ(b._lockTitle.Get()->ActiveSelf(), c.lock);
    EXPECT_EQ(b._rvTitle.Get()->ActiveSelf(), c.video);
    EXPECT_EQ(b._silhouette->Object().ActiveSelf(), c.veil);
    EXPECT_EQ(b._buttonSkin->interactable, c.takesTaps);
    EXPECT_EQ(b.bgButton->color, c.isSelect ? b.colorOpenSkin : b.colorCloseSkin);
  }
}

}  // namespace
