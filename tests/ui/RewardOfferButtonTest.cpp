#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdMediationSettings.h"
#include "engine/ui/Button.h"
#include "modes/Cannon.h"
#include "services/AdManager.h"
#include "tests/modes/CapsulePlayerFixture.h"
#include "ui/CannonOfferRV.h"
#include "ui/ExtraModeOfferRV.h"

namespace ui_test {
namespace {

constexpr glm::vec2 kShownAt{130.f, 40.f};
constexpr float kButtonWidth = 220.f;
constexpr const char* kUnit = "0123456789abcdef";

// The capsule scene with the cannon's spot beside it (its fields driven by the tests, its
// events raised by them), the advert manager, and the two offers on screen, each a holder with
// its button below it pinned at `kShownAt`. The offers start with the rest of the scene.
class RewardOfferButtonTest : public modes_test::CapsulePlayerFixture {
 protected:
  static constexpr glm::vec3 kCannonAt{4.f, 0.f, -3.f};

  Cannon* cannon = nullptr;
  CannonOfferRV* cannonRV = nullptr;
  ExtraModeOfferRV* extraRV = nullptr;
  AdManager* ads = nullptr;

  ~RewardOfferButtonTest() override {
    for (engine::Event<>* e : {&Cannon::Unlocked, &Cannon::Activated, &Cannon::TimerStarted,
                               &Cannon::FinishedInteraction})
      e->UnsubscribeAll(this);
  }

  template <class Offer>
  Offer& MakeOffer(const std::string& name) {
    engine::World& world = W();
    engine::SceneObject& offerHolder = world.CreateObject(name, &container->GetTransform());
    auto& holderRect = offerHolder.AddComponent<engine::RectTransform>();
    holderRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    holderRect.sizeDelta = {0.f, 0.f};
    auto& offer = offerHolder.AddComponent<Offer>();
    engine::SceneObject& button = world.CreateObject(name + "Button", &offerHolder.GetTransform());
    auto& rect = button.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    rect.sizeDelta = {kButtonWidth, 120.f};
    rect.anchoredPosition = kShownAt;
    offer._offerButton = &rect;
    offer._clickButton = &button.AddComponent<engine::Button>();
    return offer;
  }

  // `cannonState` and `served` (the capsule's stored reload, negative: a first run) set up the
  // modes before the scene starts.
  void BuildOffers(CannonState cannonState = CannonState::Ready, float served = -1.f) {
    // Built with the capsule, so that they hear its start as in the game.
    BuildScene(served, [&] {
      engine::World& world = W();
      engine::CreationBatch batch(world);
      engine::SceneObject& spot = world.CreateObject("Cannon");
      spot.GetTransform().SetPosition(kCannonAt);
      cannon = &spot.AddComponent<Cannon>();
      cannon->CannonState = cannonState;
      data->Cannon = cannon;
      cannonRV = &MakeOffer<CannonOfferRV>("CannonOffer");
      extraRV = &MakeOffer<ExtraModeOfferRV>("ExtraModeOffer");
      data->CannonOfferRV = cannonRV;
      data->ExtraModeOfferRV = extraRV;
      ads = &world.CreateObject("AdManager").AddComponent<AdManager>();
      engine::AdMediationSettings adSettings;
      adSettings.sdkKey = engine::SecretText(std::string(86, 'k'));
      adSettings.rewardedAdUnitAndroid = kUnit;
      ads->UseDeploymentSettings(adSettings);
    });
    engine::AdMediationEvents::Initialized().Raise();
    Frames(1);
  }
  static engine::RectTransform& Rect(RewardOfferButton& offer) { return *offer._offerButton.Get(); }
  static bool Visible(RewardOfferButton& offer) { return Rect(offer).Object().ActiveSelf(); }
  // Both offers' modes unlocked, as their spots do when they start.
  void Unlock() {
    Cannon::Unlocked.Raise();
    CapsulePlayer::Unlocked.Raise();
  }
  void Rewarded(const char* placement) {
    engine::AdMediationEvents::RewardedVideoRewardGranted().Raise({kUnit, "Net", placement});
  }
};

TEST_F(RewardOfferButtonTest, StartsSlidingOutAndSlidesInAndOutByTheButtonsWidthAndTwenty) {
  BuildOffers();
  EXPECT_EQ(cannonRV->ShownButtonPos(), kShownAt);
  EXPECT_EQ(cannonRV->HiddenButtonPos(), kShownAt - glm::vec2(kButtonWidth + 20.f, 0.f));
  EXPECT_FALSE(cannonRV->Shown());
  Wait(0.45);
  EXPECT_FALSE(Visible(*cannonRV)) << "hidden, its object is off";
  EXPECT_EQ(Rect(*cannonRV).anchoredPosition, cannonRV->HiddenButtonPos());

  cannonRV->Show();
  EXPECT_TRUE(Visible(*cannonRV));
  Wait(0.2);
  const glm::vec2 halfway = Rect(*cannonRV).anchoredPosition;
  EXPECT_GT(halfway.x, cannonRV->HiddenButtonPos().x);
  EXPECT_LT(halfway.x, kShownAt.x);
  cannonRV->Show();  // a second show does not start the slide again
  Wait(0.05);
  EXPECT_GT(Rect(*cannonRV).anchoredPosition.x, halfway.x);
  Wait(0.3);
  EXPECT_EQ(Rect(*cannonRV).anchoredPosition, kShownAt);

  cannonRV->Hide();
  cannonRV->Hide();
  Wait(0.45);
  EXPECT_FALSE(Visible(*cannonRV));
  EXPECT_EQ(Rect(*cannonRV).anchoredPosition, cannonRV->HiddenButtonPos());
  cannonRV->Hide();  // hiding a hidden button does nothing
  EXPECT_FALSE(cannonRV->Shown());
  EXPECT_EQ(Rect(*cannonRV).anchoredPosition, cannonRV->HiddenButtonPos());

  // Shown again before the slide out has ended, it stays.
  cannonRV->Show();
  Wait(0.45);
  cannonRV->Hide();
  Wait(0.2);
  cannonRV->Show();
  Wait(0.5);
  EXPECT_TRUE(Visible(*cannonRV));
  EXPECT_EQ(Rect(*cannonRV).anchoredPosition, kShownAt);
}

TEST_F(RewardOfferButtonTest, AnOfferShowsOnlyWhenAllFourOfItsConditionsHold) {
  BuildOffers();
  // Offers made after the modes started have not seen them unlocked.
  CannonOfferRV& lateCannon = MakeOffer<CannonOfferRV>("LateCannonOffer");
  ExtraModeOfferRV& lateExtra = MakeOffer<ExtraModeOfferRV>("LateExtraModeOffer");
  Wait(2.1);  // past the offers' own first check
  ASSERT_FALSE(lateCannon.Available());
  ASSERT_FALSE(lateExtra.Available());
  for (bool available : {false, true}) {
    if (available) Unlock();
    for (int mask = 0; mask < 8; ++mask) {
      const bool ownReloading = mask & 1, onBaseSide = mask & 2, otherIdle = mask & 4;
      SCOPED_TRACE(testing::Message()
                   << "available " << available << " reloading " << ownReloading << " base side "
                   << onBaseSide << " other idle " << otherIdle);
      baseSide->IsActivated = onBaseSide;

      // The cannon offer: the cannon reloads, the hero is no giant.
      cannon->CannonState = ownReloading ? CannonState::WaitingTimer : CannonState::Ready;
      capsule->CapsulePlayerState =
          otherIdle ? CapsulePlayerState::WaitingTimer : CapsulePlayerState::Activated;
      lateCannon.Hide();
      lateCannon.CheckActivation();
      EXPECT_EQ(lateCannon.Shown(), available && ownReloading && onBaseSide && otherIdle);

      // The extra-mode offer: the capsule reloads, the cannon is not in use.
      capsule->CapsulePlayerState =
          ownReloading ? CapsulePlayerState::WaitingTimer : CapsulePlayerState::Ready;
      cannon->IsActivated = !otherIdle;
      lateExtra.Hide();
      lateExtra.CheckActivation();
      EXPECT_EQ(lateExtra.Shown(), available && ownReloading && onBaseSide && otherIdle);
      cannon->IsActivated = false;
    }
  }
  // Without its mode's spot in the scene there is no reload to skip.
  baseSide->IsActivated = true;
  data->Cannon.Reset();
  data->CapsulePlayer.Reset();
  lateCannon.Hide();
  lateExtra.Hide();
  lateCannon.CheckActivation();
  lateExtra.CheckActivation();
  EXPECT_FALSE(lateCannon.Shown());
  EXPECT_FALSE(lateExtra.Shown());
}

TEST_F(RewardOfferButtonTest, AReloadRunningAtTheStartIsOfferedTwoSecondsLaterOnTheBaseSideOnly) {
  // The capsule resumes a stored reload at its start, before the offer has heard `Unlocked`.
  BuildOffers(CannonState::WaitingTimer, /*served=*/100.f);
  Cannon::Unlocked.Raise();
  EXPECT_TRUE(extraRV->Available()) << "the capsule raised its Unlocked at its start";
  Wait(1.8);
  EXPECT_FALSE(cannonRV->Shown());
  EXPECT_FALSE(extraRV->Shown());
  Wait(0.3);
  EXPECT_TRUE(cannonRV->Shown());
  EXPECT_TRUE(extraRV->Shown());

  enemySide->Activated.Raise();
  EXPECT_FALSE(cannonRV->Shown());
  EXPECT_FALSE(extraRV->Shown());
  Wait(0.45);
  EXPECT_FALSE(Visible(*cannonRV));
  baseSide->IsActivated = true;
  baseSide->Activated.Raise();
  EXPECT_TRUE(cannonRV->Shown());
  EXPECT_TRUE(extraRV->Shown());

  // Using its mode hides an offer.
  Cannon::Activated.Raise();
  EXPECT_FALSE(cannonRV->Shown());
  EXPECT_TRUE(extraRV->Shown());
  CapsulePlayer::Activated.Raise();
  EXPECT_FALSE(extraRV->Shown());
}

TEST_F(RewardOfferButtonTest, EachOfferWaitsForTheOtherModeToEndAndChecksItselfThen) {
  BuildOffers();
  Unlock();
  Wait(2.1);
  baseSide->IsActivated = true;

  // A giant hero: the cannon's reload is not offered until the giant mode ends.
  capsule->CapsulePlayerState = CapsulePlayerState::Activated;
  cannon->CannonState = CannonState::WaitingTimer;
  Cannon::TimerStarted.Raise();
  EXPECT_FALSE(cannonRV->Shown());
  LevelsHandler::StartedNewLevel.Raise();  // the capsule ends the giant mode and reloads
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer);
  EXPECT_TRUE(cannonRV->Shown()) << "Deactivated ran its check";
  EXPECT_TRUE(extraRV->Shown()) << "TimerStarted ran its check";

  // The cannon in use: the capsule's reload is not offered until the turn ends.
  cannonRV->Hide();
  extraRV->Hide();
  cannon->IsActivated = true;
  CapsulePlayer::TimerStarted.Raise();
  EXPECT_FALSE(extraRV->Shown());
  cannon->IsActivated = false;
  Cannon::FinishedInteraction.Raise();
  EXPECT_TRUE(extraRV->Shown());

  // A new level checks both again.
  cannonRV->Hide();
  extraRV->Hide();
  LevelsHandler::StartedNewLevel.Raise();
  EXPECT_TRUE(cannonRV->Shown());
  EXPECT_TRUE(extraRV->Shown());
}

TEST_F(RewardOfferButtonTest, TheVideoHidesBothOffersAndPutsTheHeroOnTheSpotWhichStartsTheMode) {
  BuildOffers(CannonState::WaitingTimer, /*served=*/100.f);
  Unlock();
  Wait(2.1);
  ASSERT_TRUE(cannonRV->Shown());
  ASSERT_TRUE(extraRV->Shown());
  hero->GetTransform().SetPosition({1.f, 0.4f, 1.f});
  Wait(0.3);
  const float served = capsule->CurrentTime();

  journal.adReady = true;
  extraRV->_clickButton.Get()->Click();
  EXPECT_NE(std::find(journal.adCalls.begin(), journal.adCalls.end(),
                      std::string("ads.show ") + kUnit + " GodzillaOffer"),
            journal.adCalls.end());
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer) << "not before";
  Rewarded("GodzillaOffer");
  EXPECT_FALSE(cannonRV->Shown());
  EXPECT_FALSE(extraRV->Shown());
  EXPECT_EQ(capsule->CurrentTime(), served) << "the time served is not changed";
  const glm::vec3 at = hero->GetTransform().Position();
  EXPECT_EQ(at, glm::vec3(kCapsuleAt.x, 0.f, kCapsuleAt.z));
  EXPECT_TRUE(player->_navMeshAgent.Get()->Enabled());
  Frames(3);
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Activated)
      << "the spot's trigger took the hero";
  EXPECT_EQ(Sent("Capsule Start using"), 1);
}

TEST_F(RewardOfferButtonTest, TheCannonOffersVideoMakesTheCannonReadyAndPlacesTheHeroThere) {
  BuildOffers(CannonState::WaitingTimer);
  Unlock();
  Wait(2.1);
  ASSERT_TRUE(cannonRV->Shown());
  journal.adReady = true;
  cannonRV->_clickButton.Get()->Click();
  EXPECT_NE(std::find(journal.adCalls.begin(), journal.adCalls.end(),
                      std::string("ads.show ") + kUnit + " CannonOffer"),
            journal.adCalls.end());
  Rewarded("CannonOffer");
  EXPECT_EQ(cannon->CannonState, CannonState::Ready);
  EXPECT_FALSE(cannonRV->Shown());
  EXPECT_EQ(hero->GetTransform().Position(), glm::vec3(kCannonAt.x, 0.f, kCannonAt.z));
}

TEST_F(RewardOfferButtonTest, AClickWithoutAReadyVideoChangesNothing) {
  BuildOffers(CannonState::WaitingTimer, /*served=*/100.f);
  Unlock();
  Wait(2.1);
  const glm::vec3 before = hero->GetTransform().Position();
  journal.adReady = false;
  journal.adCalls.clear();
  extraRV->_clickButton.Get()->Click();
  cannonRV->_clickButton.Get()->Click();
  EXPECT_EQ(
      std::count(journal.adCalls.begin(), journal.adCalls.end(), std::string("ads.load ") + kUnit),
      2)
      << "a load is asked for instead";
  Rewarded("GodzillaOffer");  // a late report of another video grants nothing here
  EXPECT_TRUE(cannonRV->Shown());
  EXPECT_TRUE(extraRV->Shown());
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::WaitingTimer);
  EXPECT_EQ(cannon->CannonState, CannonState::WaitingTimer);
  EXPECT_EQ(hero->GetTransform().Position(), before);
}

TEST_F(RewardOfferButtonTest, FloorZonesOrButtonsGoneFirstLeaveTheOffersSafe) {
  BuildOffers(CannonState::WaitingTimer);
  Unlock();
  const int listening = baseSide->Activated.SubscriberCount();
  W().Destroy(enemySide->Object());
  W().Destroy(Rect(*cannonRV).Object());
  Frames(2);
  W().Destroy(cannonRV->Object());
  W().Destroy(extraRV->Object());
  Frames(2);
  baseSide->Activated.Raise();
  Cannon::TimerStarted.Raise();
  LevelsHandler::StartedNewLevel.Raise();
  EXPECT_EQ(baseSide->Activated.SubscriberCount(), listening - 2) << "both offers let go";
}

}  // namespace
}  // namespace ui_test
