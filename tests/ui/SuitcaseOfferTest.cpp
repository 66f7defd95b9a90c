/*
 * Follows a suitcase reward from the enemy's hook that places it, through the hero's touch that
 * opens the popup, to a claim or a skip and the removal of the suitcase. Each test calls
 * BuildSuitcase, then Drop, then Touch, and reads the result from the hero's money, the recorded
 * events and the two signals the fixture listens to. The video's reward and hidden events are
 * raised by hand. Times matter throughout, because the popup fades, scales and closes over several
 * frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "base/PlaceUpgrade.h"
#include "combat/Enemy.h"
#include "content/SuitcaseBuilder.h"
#include "core/GameData.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "services/GameSettingsUI.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/CoinsEffect.h"
#include "ui/Suitcase.h"
#include "ui/SuitcaseOfferUI.h"

namespace {

using ui_test::ScreensFixture;

// Its unit and placement are the ones AdShown looks for in the recorded advert calls.
const engine::AdInfo kAd{"unit", "NetA", "SuitcaseOffer"};
constexpr glm::vec3 kSpawnAt{4.f, 0.f, -3.f};

// The screens scene on level 2 with the suitcase reward as the game scene builds it: the spawn
// point, the template and the popup in the hub.
class SuitcaseOfferTest : public ScreensFixture {
 protected:
  SuitcaseOfferUI* popup = nullptr;
  // How many times SuitcaseRemoved was raised, over all suitcases of the test.
  int removed = 0;
  // The popup's signals in order: true for opened, false for closed, so {true, false} is one full
  // showing.
  std::vector<bool> shown;

  // The two signals are static and outlive the fixture, and their handlers hold this, so they have
  // to be dropped here.
  ~SuitcaseOfferTest() override {
    Suitcase::SuitcaseRemoved.UnsubscribeAll(this);
    SuitcaseOfferUI::Shown.UnsubscribeAll(this);
  }

  void BuildSuitcase(std::vector<int> baseCosts = {200}) {
    BuildScreens(2);
    // The reward is worked out from this price: the default 200 gives a popup reading "+$120".
    upgrade->_upgradesCost = std::move(baseCosts);
    {
      engine::CreationBatch batch(W());
      content::BuildSuitcaseReward(W(), *data, screen, kSpawnAt);
    }
    popup = data->SuitcaseOfferUI.Get();
    Suitcase::SuitcaseRemoved.Subscribe(this, [this] { ++removed; });
    SuitcaseOfferUI::Shown.Subscribe(this, [this](bool s) { shown.push_back(s); });
    // Runs the first frame of the new objects; the events sent up to here are then cleared, so
    // counts start at zero.
    Frames(1);
    journal.design.clear();
  }

  // A suitcase placed as an enemy's death places it, with its first frame run.
  Suitcase& Drop() {
    // Both the hook and its result are checked: the popup's side must have set it, and it must
    // report that a suitcase was placed.
    EXPECT_TRUE(::Enemy::SpawnSuitcase && ::Enemy::SpawnSuitcase());
    std::vector<Suitcase*> all;
    W().FindObjectsOfType(all);
    Frames(1);
    // The last one found is taken as the new one, which matters when an earlier suitcase is still
    // in the world. The reference is only good while that suitcase lives, so tests that outlast it
    // keep an ObjectRef.
    return *all.back();
  }
  // Walks the hero into the suitcase (and the physics step that notices it).
  void Touch(const Suitcase& suitcase) {
    player->GetTransform().SetPosition(suitcase.GetTransform().Position());
    Frames(2);
  }
  void StepAway() {
    // Five units from the spawn point, far enough to end the touch, so that a later Touch is a new
    // one.
    player->GetTransform().SetPosition(kSpawnAt + glm::vec3(0.f, 0.f, -5.f));
    Frames(2);
  }
  // The handle gives null once its object is destroyed, so it can still be asked after the
  // suitcase has gone.
  static bool Gone(const engine::ObjectRef& ref) { return ref.Get() == nullptr; }
  int Money() const { return data->Money()->Count(); }
  // Counts by the name before the first colon, whatever level and day follow it.
  int Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(journal.design.begin(), journal.design.end(),
                      [&](const std::string& id) { return id.rfind(name + ":", 0) == 0; }));
  }
  engine::CanvasGroup& SkipGroup() { return *popup->_skipButtonGroup.Get(); }
  engine::Button& ClaimButton() {
    return *popup->_rvClaimButton.Get()->GetComponent<engine::Button>();
  }
  engine::Button& SkipButton() { return *SkipGroup().GetComponent<engine::Button>(); }
  bool AdShown() const {
    return std::any_of(journal.adCalls.begin(), journal.adCalls.end(),
                       [](const std::string& c) { return c == "ads.show unit SuitcaseOffer"; });
  }
};

// 99 gives 59.4 and so 59, and a price of 1 gives 0.6 and so nothing; rounding to the nearest
// would pay 1 there.
TEST(SuitcaseReward, SixTenthsOfTheBaseUpgradePriceTruncated) {
  const struct {
    int cost, reward;
  } cases[] = {{200, 120}, {55, 33}, {1, 0}, {0, 0}, {10, 6}, {99, 59}, {1000, 600}};
  for (const auto& c : cases) EXPECT_EQ(SuitcaseOfferUI::RewardFor(c.cost), c.reward) << c.cost;
}

TEST_F(SuitcaseOfferTest, TheSceneWaitsWithThePopupHiddenAndAnEnemysHookPlacesTheSuitcase) {
  BuildSuitcase();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_FALSE(popup->Object().ActiveSelf());
  ASSERT_TRUE(::Enemy::SuitcaseOfferShown);
  // The hooks must be set and answer false while the popup is still hidden, since other parts ask
  // them before any suitcase exists.
  EXPECT_FALSE(::Enemy::SuitcaseOfferShown());
  ASSERT_TRUE(StartFightButton::SuitcasePopupOpen);
  EXPECT_FALSE(StartFightButton::SuitcasePopupOpen());

  Suitcase& s = Drop();
  EXPECT_EQ(s.GetTransform().Position(), kSpawnAt);
  EXPECT_EQ(s._popupUI.Get(), popup) << "it takes the hub's popup";
  EXPECT_TRUE(s.Object().ActiveInHierarchy());
}

TEST_F(SuitcaseOfferTest, ItOpensItsLidFloatsAndSpins) {
  BuildSuitcase();
  Suitcase& s = Drop();
  engine::Transform& cover = s._cover.Get()->GetTransform();
  engine::Transform& model = s._caseModel.Get()->GetTransform();
  engine::Transform& spin = s._case.Get()->GetTransform();
  Frames(60);
  const glm::quat open = glm::angleAxis(glm::radians(-120.f), glm::vec3(1.f, 0.f, 0.f));
  // A rotation and its negated quaternion are the same turn, so the dot product is compared
  // without its sign.
  EXPECT_NEAR(std::abs(glm::dot(cover.LocalRotation(), open)), 1.f, 1e-4f) << "the lid is open";
  // The bounds start outside the range of the float, so the first frame replaces both.
  float low = 1.f, high = -1.f, firstYaw = spin.LocalEulerAngles().y;
  bool turned = false;
  // 400 frames are about 6.7 seconds, enough to see the model both near its lowest and near its
  // highest point.
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    low = std::min(low, model.LocalPosition().y);
    high = std::max(high, model.LocalPosition().y);
    // The remainder brings the difference into -180 to 180, so a yaw going from 350 to 10 counts
    // as 20 degrees and not 340.
    turned |= std::abs(std::remainder(spin.LocalEulerAngles().y - firstYaw, 360.f)) > 90.f;
  }
  EXPECT_LT(low, 0.05f);
  EXPECT_GT(high, 0.25f);
  EXPECT_LE(high, 0.3001f) << "it floats no higher than 0.3";
  EXPECT_TRUE(turned);
}

TEST_F(SuitcaseOfferTest, AClaimedVideoPaysTheStackAndTheSuitcaseGoesWhenThePopupHasClosed) {
  BuildSuitcase({200});
  const int before = Money();
  Suitcase& s = Drop();
  // Taken now, because s may not be used once the suitcase has been destroyed.
  const engine::ObjectRef suitcase = &s.Object();
  data->SuitcaseSpawned = true;  // as the enemy's loot rule leaves it
  Touch(s);

  ASSERT_TRUE(popup->IsShown());
  EXPECT_TRUE(::Enemy::SuitcaseOfferShown());
  EXPECT_TRUE(StartFightButton::SuitcasePopupOpen());
  EXPECT_EQ(popup->_rewardText->text, "+$120");
  EXPECT_EQ(shown, std::vector<bool>{true});
  EXPECT_EQ(Count("Suitcase Offer Shown"), 1);
  EXPECT_FALSE(s._caseModel.Get()->ActiveSelf()) << "the case is taken out of the world";
  EXPECT_FALSE(screen.joystick->Enabled());
  EXPECT_FALSE(container->ActiveSelf());
  EXPECT_TRUE(popup->_rvClaimButton.Get()->ActiveSelf());

  journal.adReady = true;
  ClaimButton().Click();
  EXPECT_TRUE(AdShown());
  EXPECT_EQ(Count("Button Suitcase Reward"), 1);
  // The click only starts the video; the money waits for the reward event below.
  EXPECT_EQ(Money(), before) << "nothing is paid before the video's reward";
  EXPECT_EQ(Count("RV Completed Suitcase"), 0);

  engine::AdMediationEvents::RewardedVideoRewardGranted().Raise(kAd);
  engine::AdMediationEvents::RewardedVideoHidden().Raise(kAd);
  EXPECT_EQ(Money(), before + 120);
  EXPECT_EQ(Count("RV Completed Suitcase"), 1);
  EXPECT_TRUE(popup->_coinsEffect->IsPlaying());
  // Both buttons go as soon as the reward is paid, so it cannot be claimed twice or skipped while
  // the coins fly.
  EXPECT_FALSE(popup->_rvClaimButton.Get()->ActiveSelf());
  EXPECT_FALSE(SkipGroup().Object().ActiveSelf());

  RealSeconds(2.6);
  EXPECT_TRUE(popup->IsShown()) << "the popup stays up while the coins fly";
  EXPECT_FALSE(Gone(suitcase));
  EXPECT_FALSE(screen.joystick->Enabled());
  RealSeconds(0.5);  // the close delay ends, then the 0.3 s scale-out
  EXPECT_FALSE(popup->IsShown());
  EXPECT_FALSE(popup->Object().ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Gone(suitcase));
  EXPECT_EQ(removed, 1);
  // The flag was set by hand above, so finding it false proves that the closing popup or the
  // suitcase cleared it.
  EXPECT_FALSE(data->SuitcaseSpawned) << "a new suitcase may drop";
  EXPECT_TRUE(screen.joystick->Enabled());
  EXPECT_TRUE(container->ActiveSelf());
  EXPECT_EQ(Money(), before + 120);
}

TEST_F(SuitcaseOfferTest, SkippingPaysNothingAndTheSkipButtonFadesInAfterTwoSeconds) {
  BuildSuitcase({55});
  const int before = Money();
  Suitcase& s = Drop();
  const engine::ObjectRef suitcase = &s.Object();
  data->SuitcaseSpawned = true;
  Touch(s);
  EXPECT_EQ(popup->_rewardText->text, "+$33");
  EXPECT_EQ(SkipGroup().alpha, 0.f);
  RealSeconds(1.9);
  // 1.9 seconds lie inside the two-second wait. The next 0.4 bring the total to 2.3, just past the
  // end of the fade.
  EXPECT_EQ(SkipGroup().alpha, 0.f) << "still waiting to fade in";
  RealSeconds(0.4);
  EXPECT_FLOAT_EQ(SkipGroup().alpha, 1.f) << "fully shown 2.25 s after the popup opened";

  SkipButton().Click();
  EXPECT_EQ(Count("Button Suitcase Skip"), 1);
  // Cleared by the click itself, before the scale-out is over and the suitcase is removed.
  EXPECT_FALSE(data->SuitcaseSpawned);
  EXPECT_TRUE(container->ActiveSelf()) << "the game's screen elements come back at once";
  RealSeconds(0.4);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_TRUE(Gone(suitcase));
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(screen.joystick->Enabled());
  EXPECT_EQ(Money(), before);
  EXPECT_EQ(Count("RV Completed Suitcase"), 0);
}

TEST_F(SuitcaseOfferTest, OnceSkippedItsButtonsTakeNoMorePressesWhileItScalesOut) {
  BuildSuitcase();
  const int before = Money();
  Touch(Drop());
  // Lets the skip button finish fading in, so that the presses meet a visible button.
  RealSeconds(2.5);
  journal.adReady = true;
  // A second press on the button still on screen, through the event system as a finger would.
  for (int press = 0; press < 2; ++press) {
    // Worked out again for each press, because after the first one the popup is shrinking and the
    // button moves with it.
    const glm::vec2 at =
        SkipGroup().GetComponent<engine::RectTransform>()->ScreenRectangle(rt.GetScreen()).Center();
    rt.GetInput().QueuePointerDown(at.x, at.y);
    Frames(1);
    rt.GetInput().QueuePointerUp(at.x, at.y);
    Frames(1);
  }
  ASSERT_TRUE(popup->IsShown()) << "the second press lands during the scale-out";
  ClaimButton().Click();
  // Calls the claim directly as well, so the popup itself has to refuse it and not just its
  // button.
  popup->ClaimButtonFree();
  EXPECT_EQ(Count("Button Suitcase Skip"), 1);
  EXPECT_EQ(Count("Button Suitcase Reward"), 0);
  EXPECT_FALSE(AdShown()) << "no video starts for a popup on its way out";
  RealSeconds(0.4);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  EXPECT_EQ(Money(), before);

  // The next suitcase's popup takes its presses again.
  Touch(Drop());
  // A popup that kept refusing presses after the first skip would fail here; the counts run on
  // from the first suitcase, so they reach 2.
  RealSeconds(2.5);
  SkipButton().Click();
  EXPECT_EQ(Count("Button Suitcase Skip"), 2);
  RealSeconds(0.4);
  EXPECT_EQ(removed, 2);
}

TEST_F(SuitcaseOfferTest, TapsBesideItsButtonsPressNothingUnderThePopup) {
  BuildSuitcase();
  engine::SceneObject* gear = W().FindObject("SettingsButton");
  ASSERT_NE(gear, nullptr);
  const glm::vec2 at =
      gear->GetComponent<engine::RectTransform>()->ScreenRectangle(rt.GetScreen()).Center();
  std::vector<engine::Button*> scratch;
  // Proves that the settings button takes a tap at this point while no popup is open; otherwise
  // the checks below would show nothing.
  ASSERT_EQ(engine::EventSystem::ButtonAt(W(), at, scratch), gear->GetComponent<engine::Button>());
  Touch(Drop());
  const engine::Button* hit = engine::EventSystem::ButtonAt(W(), at, scratch);
  ASSERT_NE(hit, nullptr);
  // The popup's own object holds a button that covers the screen, so the tap ends there and does
  // not reach the settings button.
  EXPECT_EQ(&hit->Object(), &popup->Object()) << "the backdrop takes the tap";
  RealSeconds(0.5);  // the panel has scaled in
  rt.GetInput().QueuePointerDown(at.x, at.y);
  Frames(2);
  EXPECT_EQ(popup->GetTransform().LocalScale(), glm::vec3(1.f))
      << "a press on the backdrop does not shrink the popup as a button's press would";
  rt.GetInput().QueuePointerUp(at.x, at.y);
  Frames(1);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_FALSE(W().FindObjectOfType<GameSettingsUI>(true)->Object().ActiveSelf())
      << "nor does it open the settings under it";
  const glm::vec2 claim = popup->_rvClaimButton.Get()
                              ->GetComponent<engine::RectTransform>()
                              ->ScreenRectangle(rt.GetScreen())
                              .Center();
  // The backdrop must not cover the popup's own buttons: at the centre of the claim button, that
  // button is still the one hit.
  EXPECT_EQ(engine::EventSystem::ButtonAt(W(), claim, scratch), &ClaimButton());
}

TEST_F(SuitcaseOfferTest, ClaimingWithoutAReadyVideoChangesNothing) {
  BuildSuitcase();
  const int before = Money();
  Suitcase& s = Drop();
  Touch(s);
  journal.adReady = false;
  ClaimButton().Click();
  EXPECT_FALSE(AdShown());
  EXPECT_EQ(Count("Button Suitcase Reward"), 1) << "the tap is reported all the same";
  // Longer than the roughly three seconds a paid popup takes to close, so a close started by
  // mistake would be noticed.
  RealSeconds(4.0);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_TRUE(popup->_rvClaimButton.Get()->ActiveSelf());
  EXPECT_TRUE(SkipGroup().Object().ActiveSelf());
  EXPECT_EQ(Money(), before);
  EXPECT_EQ(Count("RV Completed Suitcase"), 0);
  EXPECT_FALSE(screen.joystick->Enabled());
  EXPECT_EQ(removed, 0);
}

TEST_F(SuitcaseOfferTest, ATouchWhileThePopupIsOpenDoesNothing) {
  BuildSuitcase();
  Suitcase& first = Drop();
  Touch(first);
  ASSERT_TRUE(popup->IsShown());
  // Stepping off and on again, and another suitcase under the hero's feet.
  StepAway();
  Touch(first);
  // The second suitcase lands on the same spawn point, where the hero already stands.
  Suitcase& second = Drop();
  const engine::ObjectRef secondRef = &second.Object();
  Touch(second);
  EXPECT_EQ(Count("Suitcase Offer Shown"), 1);
  EXPECT_EQ(shown, std::vector<bool>{true});
  EXPECT_TRUE(second._caseModel.Get()->ActiveSelf());
  // The second suitcase must not count as opened, or it would be removed along with the first when
  // the popup closes.
  EXPECT_FALSE(second.ShownUI());

  SkipButton().Click();
  RealSeconds(0.4);
  EXPECT_EQ(removed, 1) << "only the suitcase that opened the popup goes";
  // The hero still stands on the second suitcase, yet it stays in the world and the joystick works
  // again.
  ASSERT_FALSE(Gone(secondRef));
  EXPECT_TRUE(screen.joystick->Enabled());
}

TEST_F(SuitcaseOfferTest, OnlyTheHeroOpensIt) {
  BuildSuitcase();
  Suitcase& s = Drop();
  // This is a helper the fixture inherits that places an enemy on the suitcase; the class itself
  // is written ::Enemy in this file.
  Enemy(s.GetTransform().Position(), 50);
  Frames(3);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_FALSE(s.ShownUI());
}

TEST_F(SuitcaseOfferTest, WithoutATemplateOrSpawnPointNoSuitcaseIsPlaced) {
  BuildSuitcase();
  engine::LogCapture log;
  // The two needs are taken away one at a time: first the spawn point with the template still
  // there, then the template with a new point in place.
  data->SuitcaseSpawnPoint = nullptr;
  EXPECT_FALSE(::Enemy::SpawnSuitcase());
  data->SuitcaseSpawnPoint = &W().CreateObject("Point");
  data->SuitcasePrefab = engine::Template();
  EXPECT_FALSE(::Enemy::SpawnSuitcase());
  Frames(1);
  EXPECT_EQ(W().FindObjectOfType<Suitcase>(), nullptr);
  // One warning for each refused call, so neither of them fails silently.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[Suitcase]: no suitcase template or spawn point"),
            2);
}

}  // namespace
