/*
 * Kills the hero and follows what comes next: a lose screen after a wait in real time, or a
 * revival without one. BuildScreens comes first, then the ShowLoseScreen setting, then the death,
 * and RealSeconds carries the wait to just before or just past three seconds.
 */
#include <gtest/gtest.h>

#include "tests/ui/ScreensFixture.h"

namespace {

class LoseScreenTest : public ui_test::ScreensFixture {
 protected:
  LoseScreen& Lose() { return *screens.lose.Get(); }
  // Ten times the full health, so a single hit is enough.
  void KillHero() { player->TakeDamage(10 * kHeroHP); }
};

TEST_F(LoseScreenTest, OpensThreeRealSecondsAfterTheDeathAndItsRetryRevivesInTheSameLevel) {
  BuildScreens(3);
  settings->ShowLoseScreen = true;
  SetWave(5, 2);
  const glm::vec3 start = player->GetTransform().Position();
  // Moves the hero off the start, so that finding him there after the retry shows he was put back.
  player->GetTransform().SetPosition({2.f, 0.f, 6.f});
  KillHero();
  ASSERT_FALSE(player->IsAlive());
  RealSeconds(2.9);
  EXPECT_FALSE(Lose().IsShown());
  EXPECT_EQ(Heard(GameSound::Lose), 0);
  EXPECT_EQ(Heard(GameSound::Death), 1) << "the hero's fall";
  // 2.9 and 0.2 make 3.1 seconds, so the two checks lie on either side of the three-second mark.
  RealSeconds(0.2);
  EXPECT_TRUE(Lose().IsShown());
  EXPECT_EQ(Heard(GameSound::Lose), 1);
  EXPECT_FALSE(player->IsAlive()) << "the screen waits for the retry";
  EXPECT_FALSE(screen.joystick->Enabled());

  Lose()._tryAgainButton->Click();
  EXPECT_FALSE(Lose().IsShown());
  EXPECT_TRUE(player->IsAlive());
  EXPECT_EQ(player->CurrentHP, player->MaxHP());
  EXPECT_EQ(player->GetTransform().Position(), start);
  EXPECT_TRUE(screen.joystick->Enabled());
  EXPECT_TRUE(Sent("Button Try Again"));
  EXPECT_EQ(levels->CurrentLevelNumber(), 3) << "the level stays";
  EXPECT_EQ(wave->Enemies.size(), 2u) << "the wave stays";
  EXPECT_EQ(newLevels, 0);
}

TEST_F(LoseScreenTest, WithTheSwitchOffTheHeroRevivesAtOnceAndNoScreenOpens) {
  BuildScreens();
  settings->ShowLoseScreen = false;
  KillHero();
  RealSeconds(3.1);
  EXPECT_TRUE(player->IsAlive());
  EXPECT_FALSE(Lose().IsShown());
}

TEST_F(LoseScreenTest, TheLastMonsterDyingOpensNoLoseScreen) {
  BuildScreens();
  settings->ShowLoseScreen = true;
  MonstersArea::AllMonstersKilled.Raise();
  RealSeconds(4.0);
  EXPECT_FALSE(Lose().IsShown());
}

TEST_F(LoseScreenTest, AScreenDestroyedBeforeTheDeathWaitEndsLetsTheHeroReviveAtOnce) {
  BuildScreens();
  settings->ShowLoseScreen = true;
  KillHero();
  // Destroyed while the wait is still running, so the death began with a screen and ends without
  // one.
  W().Destroy(Lose().Object());
  RealSeconds(3.1);
  EXPECT_TRUE(player->IsAlive());
  EXPECT_FALSE(Player::ShowLoseScreen) << "the hook went with the screen";
}

}  // namespace
