/*
 * Plays the win screen from its opening to the next level and checks what the player sees, is paid
 * and can tap. A test builds the screens, sets the wave's kills and shows the screen; skipping
 * pays the plain kill count, while claiming pays it times the factor of the zone the swinging
 * needle stands in. No video really plays: a test marks an ad as ready, taps, and raises the
 * mediation events itself, so their order decides the outcome. BuildScreens() has to come first,
 * since the helpers reach into the screens without a null check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "services/GameSettingsUI.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/CoinsEffect.h"
#include "ui/NeedleSwing.h"
#include "ui/SliderReward.h"

namespace {

using ui_test::ScreensFixture;

// Passed to the raised ad events; its first and last fields match the "ads.show unit ClaimX" call
// expected in the journal.
const engine::AdInfo kAd{"unit", "NetA", "ClaimX"};

class WinScreenTest : public ScreensFixture {
 protected:
  WinScreen& Win() { return *screens.win.Get(); }
  SliderReward& Dial() { return *Win()._sliderReward.Get(); }
  // Holds the needle at `degrees` (negative: the other side, read as 360 less).
  void PutNeedle(float degrees) {
    // The swing stops first, because a running animator would turn the needle away from the given
    // angle on the next tick. The dial picks the angle up in a frame, so callers tick once before
    // they check the factor.
    Dial()._animator->speed = 0.f;
    Dial()._sliderParent.Get()->GetTransform().SetLocalEulerAngles({0.f, 0.f, degrees});
  }
};

TEST_F(WinScreenTest, ShowsTheKillsAndTheRewardAndSkippingPaysThePlainRewardIntoTheNextLevel) {
  BuildScreens();
  SetWave(7, 0);
  const glm::vec3 start = player->GetTransform().Position();
  // Away from the start, so that the position check after the skip proves a real move back.
  player->GetTransform().SetPosition({3.f, 0.f, 4.f});
  EXPECT_EQ(Heard(GameSound::Win), 0);
  Win().Show();
  EXPECT_TRUE(Win().IsShown());
  EXPECT_EQ(Heard(GameSound::Win), 1);
  EXPECT_EQ(Win()._killsCounter->text, "Total kills: x7");
  EXPECT_EQ(Win()._rewardDisplay->text, "7");
  EXPECT_FALSE(screen.joystick->Enabled()) << "the joystick is off while the screen is open";
  EXPECT_TRUE(Sent("Debriefing Shown"));
  Frames(1);
  EXPECT_EQ(Win()._skipButtonCanvasGroup->alpha, 0.f) << "the skip button fades in after 3.5 s";
  // 4.0 s is past the 3.5 s delay and leaves the fade half a second to finish.
  RealSeconds(4.0);
  EXPECT_FLOAT_EQ(Win()._skipButtonCanvasGroup->alpha, 1.f);

  Tap(Win()._skipButton);
  EXPECT_EQ(Badges(), 7);
  EXPECT_TRUE(Sent("Button Skip"));
  EXPECT_FALSE(Win().IsShown());
  EXPECT_EQ(levels->CurrentLevelNumber(), 2);
  EXPECT_EQ(newLevels, 1);
  EXPECT_EQ(player->GetTransform().Position(), start) << "the hero is back at its start";
  EXPECT_TRUE(screen.joystick->Enabled());
  EXPECT_TRUE(shopSpot->ActiveSelf()) << "the shop is offered from the second level on";
}

TEST_F(WinScreenTest, TheShopSpotIsLeftAloneAfterLaterLevels) {
  // Starts on level 4, so the skip leads to level 5. The spot is hidden by hand below and must
  // stay so, whereas going from level 1 to 2 switches it on.
  BuildScreens(4);
  SetWave(3, 0);
  shopSpot->SetActive(false);
  Win().Show();
  Tap(Win()._skipButton);
  EXPECT_EQ(levels->CurrentLevelNumber(), 5);
  EXPECT_FALSE(shopSpot->ActiveSelf());
}

TEST_F(WinScreenTest, ItsBackdropTakesTheTapsThatMissItsButtonsAndAnswersThemWithNothing) {
  BuildScreens();
  SetWave(3, 0);
  engine::SceneObject* gear = W().FindObject("SettingsButton");
  GameSettingsUI* settingsUI = W().FindObjectOfType<GameSettingsUI>(true);
  ASSERT_TRUE(gear && settingsUI);
  engine::SceneObject* settingsScreen = &settingsUI->Object();
  const auto centre = [&](const engine::SceneObject& o) {
    return o.GetComponent<engine::RectTransform>()->ScreenRectangle(rt.GetScreen()).Center();
  };
  const glm::vec2 at = centre(*gear);
  // Press and release go into separate frames, so the event system meets them one after the other,
  // as with a real finger.
  const auto tap = [&](glm::vec2 p) {
    rt.GetInput().QueuePointerDown(p.x, p.y);
    Frames(1);
    rt.GetInput().QueuePointerUp(p.x, p.y);
    Frames(1);
  };
  std::vector<engine::Button*> scratch;
  // The baseline: with the win screen closed this point belongs to the gear, so a different hit
  // later is the win screen's doing.
  ASSERT_EQ(engine::EventSystem::ButtonAt(W(), at, scratch), gear->GetComponent<engine::Button>());

  Win().Show();
  RealSeconds(4.0);  // everything popped in, the skip button faded in
  const engine::Button* hit = engine::EventSystem::ButtonAt(W(), at, scratch);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->Object(), Win()._screen.Get()) << "the backdrop, not the gear under it";
  rt.GetInput().QueuePointerDown(at.x, at.y);
  Frames(1);
  // Checked between press and release, while a pressed button would still be shrunk.
  EXPECT_EQ(Win()._screen.Get()->GetTransform().LocalScale(), glm::vec3(1.f))
      << "a press on the backdrop does not shrink the screen as a button's press would";
  rt.GetInput().QueuePointerUp(at.x, at.y);
  Frames(1);
  EXPECT_FALSE(settingsScreen->ActiveSelf())
      << "the settings screen does not open under the win screen";
  EXPECT_TRUE(Win().IsShown());

  // Its own buttons lie over the backdrop and take their taps.
  EXPECT_EQ(engine::EventSystem::ButtonAt(W(), centre(Win()._getRewardButton->Object()), scratch),
            Win()._getRewardButton.Get());
  tap(centre(Win()._skipButton->Object()));
  EXPECT_FALSE(Win().IsShown());
  EXPECT_EQ(levels->CurrentLevelNumber(), 2);
  tap(at);
  EXPECT_TRUE(settingsScreen->ActiveSelf()) << "with the screen gone the gear answers again";
}

TEST(SliderRewardZones, EachAngleFallsInOneZoneAndTheGapKeepsTheLastFactor) {
  // The inner bounds are compared in double precision: the single-precision angles nearest
  // 2.58, 352.78 and 7.22 lie just below those bounds, so they fall on the lower side.
  const struct {
    float angle;
    // The factor held before, which comes back unchanged in the gap from 25 up to just under 335.
    // Going out from 0 on either side the zones give 5, 4, 3 and 2, so 2.58 gives 5, 7.22 gives 4,
    // 13.99 gives 3 and 24.99 gives 2. The gap rows with 4, 3 and 5 show that the factor is kept
    // and not reset to 1.
    int previous, expected;
  } cases[] = {
      {14.f, 1, 2},    {13.99f, 1, 3},   {346.f, 1, 3},  {345.99f, 1, 2}, {0.f, 1, 5},
      {359.99f, 1, 5}, {2.58f, 1, 5},    {2.581f, 1, 4}, {357.42f, 1, 5}, {357.41f, 1, 4},
      {352.78f, 1, 3}, {352.781f, 1, 4}, {7.22f, 1, 4},  {7.221f, 1, 3},  {335.f, 1, 2},
      {24.99f, 1, 2},  {25.f, 4, 4},     {30.f, 3, 3},   {334.99f, 5, 5}, {180.f, 1, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SliderReward::MultiplierAt(c.angle, c.previous), c.expected) << c.angle;
}

TEST_F(WinScreenTest, TheShownRewardFollowsTheNeedle) {
  BuildScreens();
  SetWave(7, 0);
  Win().Show();
  // The order of the rows matters: 30 lies in the gap and shows 2 because the row before it left
  // 2. -14 is read as 346 and gives 3, and -5 as 355 and gives 4. With 7 kills the texts run
  // through 21, 35, 14, 14 and 28.
  const struct {
    float needle;
    int multiplier;
  } cases[] = {{-14.f, 3}, {0.f, 5}, {14.f, 2}, {30.f, 2}, {-5.f, 4}};
  for (const auto& c : cases) {
    PutNeedle(c.needle);
    Frames(1);
    EXPECT_EQ(Dial().Multiplier(), c.multiplier) << c.needle;
    EXPECT_EQ(Dial()._rewardDisplay->text, "+ " + std::to_string(7 * c.multiplier)) << c.needle;
  }
}

TEST_F(WinScreenTest, TheNeedleSwingsWithinTheZonesWhileTheScreenIsOpen) {
  BuildScreens();
  SetWave(2, 0);
  Win().Show();
  float lowest = 0.f, highest = 0.f;
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    float a = Dial()._sliderParent.Get()->GetTransform().LocalEulerAngles().z;
    // Angles read back as 0 to 360; folding turns 335 into -25, so the extremes fall on either
    // side of 0.
    if (a > 180.f) a -= 360.f;
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
  }
  // The swing must pass 20 degrees on both sides yet stay within 25, where the zones end; the
  // extra 0.01 allows for rounding.
  EXPECT_LT(lowest, -20.f);
  EXPECT_GT(highest, 20.f);
  EXPECT_LE(highest, 25.01f);
  EXPECT_GE(lowest, -25.01f);
}

TEST_F(WinScreenTest, ClaimingWithoutAVideoReportsTheTapAndChangesNothingElse) {
  BuildScreens();
  SetWave(7, 0);
  Win().Show();
  journal.adReady = false;
  Tap(Win()._getRewardButton);
  EXPECT_TRUE(Sent("Button ClaimX"));
  EXPECT_TRUE(Dial().SliderMoving());
  EXPECT_EQ(Dial()._animator->speed, 1.f);
  // rfind from position 0 is a prefix test: the journal may hold other ad calls, but none that
  // shows a video.
  EXPECT_TRUE(std::none_of(journal.adCalls.begin(), journal.adCalls.end(),
                           [](const std::string& c) { return c.rfind("ads.show", 0) == 0; }));
  EXPECT_TRUE(Win().IsShown());
  EXPECT_EQ(Badges(), 0);
}

TEST_F(WinScreenTest, AClaimedVideoMultipliesTheRewardFlysTheCoinsAndGoesOnThreeSecondsLater) {
  BuildScreens();
  SetWave(7, 0);
  Win().Show();
  PutNeedle(0.f);
  Frames(1);
  journal.adReady = true;
  Tap(Win()._getRewardButton);
  EXPECT_FALSE(Dial().SliderMoving()) << "the needle holds while the video plays";
  ASSERT_FALSE(journal.adCalls.empty());
  EXPECT_EQ(journal.adCalls.back(), "ads.show unit ClaimX");
  // The reward comes before the close here, and that order is what earns the badges. They are
  // counted at once, before the coins have landed.
  engine::AdMediationEvents::RewardedVideoRewardGranted().Raise(kAd);
  engine::AdMediationEvents::RewardedVideoHidden().Raise(kAd);
  EXPECT_EQ(Badges(), 35) << "7 enemies times the centre's 5";
  EXPECT_TRUE(Sent("RV Completed ClaimX"));
  EXPECT_FALSE(Win()._getRewardButton->interactable);
  EXPECT_FALSE(Win()._skipButton->interactable);
  EXPECT_TRUE(Win()._coinsEffect->IsPlaying());
  EXPECT_FALSE(Dial().SliderMoving()) << "a video closed after its reward leaves the needle held";
  // 2.9 s and then 0.2 s bracket the wait: the screen is still open at 2.9 s and gone by 3.1 s.
  RealSeconds(2.9);
  EXPECT_TRUE(Win().IsShown());
  RealSeconds(0.2);
  EXPECT_FALSE(Win().IsShown());
  EXPECT_EQ(levels->CurrentLevelNumber(), 2);
  EXPECT_EQ(newLevels, 1);
}

// The parameter picks how the video ends without a reward: true for a failed display, false for an
// early close.
class WinScreenVideoEndTest : public WinScreenTest, public testing::WithParamInterface<bool> {};

TEST_P(WinScreenVideoEndTest, AVideoClosedOrFailedBeforeItsRewardSetsTheNeedleSwingingAgain) {
  const bool failed = GetParam();
  BuildScreens();
  SetWave(7, 0);
  Win().Show();
  PutNeedle(-14.f);
  Frames(1);
  journal.adReady = true;
  Tap(Win()._getRewardButton);
  EXPECT_EQ(Dial().Multiplier(), 3);
  if (failed)
    engine::AdMediationEvents::RewardedVideoDisplayFailed().Raise(kAd);
  else
    engine::AdMediationEvents::RewardedVideoHidden().Raise(kAd);
  EXPECT_TRUE(Dial().SliderMoving());
  // PutNeedle() set the speed to 0, so a 1 here means the dial itself started the animator again.
  EXPECT_EQ(Dial()._animator->speed, 1.f);
  // The 3 read at -14 degrees is dropped at once, with no frame in between.
  EXPECT_EQ(Dial().Multiplier(), 1);
  EXPECT_TRUE(Win()._skipButton->interactable);
  EXPECT_TRUE(Win().IsShown());
  EXPECT_EQ(Badges(), 0);
}

INSTANTIATE_TEST_SUITE_P(ClosedEarlyOrFailed, WinScreenVideoEndTest, testing::Bool());

TEST_F(WinScreenTest, TheWinScreenIsTheFightsWinScreenAndOpensOneAndAHalfRealSecondsAfterTheWin) {
  BuildScreens();
  SetWave(4, 0);
  // At quarter speed 1.6 real seconds are only 0.4 s of game time, so a delay counted in game time
  // would still be running at the last check.
  rt.GetClock().SetTimeScale(0.25f);
  fight->WinFight();
  RealSeconds(1.4);
  EXPECT_FALSE(Win().IsShown());
  RealSeconds(0.2);
  EXPECT_TRUE(Win().IsShown());
}

class CoinsEffectTest : public ScreensFixture {};

TEST_F(CoinsEffectTest, ABurstOfTwentyFiveComesInThreeBatchesAndEndsWhenTheLastCoinArrives) {
  BuildScreens();
  CoinsEffect& coins = *screens.win->_coinsEffect.Get();
  // Switched on directly and not through Show(), so the burst starts from the Play() call below.
  screens.win->_screen.Get()->SetActive(true);
  auto active = [&] {
    return std::count_if(coins._coins.begin(), coins._coins.end(),
                         [](const auto& c) { return c->Object().ActiveSelf(); });
  };
  coins.Play();
  EXPECT_TRUE(coins.IsPlaying());
  EXPECT_EQ(active(), 10) << "the first ten in the same frame";
  Frames(1);
  EXPECT_EQ(active(), 10);
  Frames(9);  // 0.15 s of game time
  EXPECT_EQ(active(), 20);
  // Ten, ten and five coins: the last batch is out by the nineteenth frame, before the first coin
  // has reached the counter.
  Frames(9);
  EXPECT_EQ(active(), 25);
  RealSeconds(3.0);
  EXPECT_FALSE(coins.IsPlaying());
  EXPECT_EQ(coins.CoinsCollected(), 25);
  EXPECT_EQ(active(), 0) << "every coin vanishes at the counter";
}

}  // namespace
