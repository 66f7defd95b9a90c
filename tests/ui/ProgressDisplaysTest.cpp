/*
 * Checks the stage display, the skull counter and the wave bar against the level, the wave and the
 * events that drive them. A test changes the state first, through SetWave, `wave->Enemies` or
 * `baseSide`, and then raises the event, since the displays are read only after it. IsShown
 * answers at once, while the panel's alpha and active state follow over the frames of a fade, so
 * tests of those run Frames first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "tests/ui/ScreensFixture.h"

namespace {

class ProgressDisplaysTest : public ui_test::ScreensFixture {
 protected:
  LevelsProgressBar& Stages() { return *screens.stages.Get(); }
  SkullCounterUI& Skulls() { return *screens.skulls.Get(); }
  LevelProgressBar& WaveBar() { return *screens.waveProgress.Get(); }
  engine::SceneObject& StagePanel() { return Stages()._uiPanel->Object(); }
  engine::SceneObject& SkullPanel() { return Skulls()._uiPanel->Object(); }
  int LitLampsShown() {
    int lit = 0;
    // Each comparison adds 1 when true, so a lamp counts as lit only if its colour is exactly the
    // orange one.
    for (const auto& lamp : Stages()._stageIndicators) lit += lamp->color == Stages()._orangeColor;
    return lit;
  }
};

TEST(LevelsProgressBarLamps, TheLevelIsBroughtIntoTenStages) {
  const struct {
    int level, lit;
  } cases[] = {{1, 1}, {2, 2}, {9, 9}, {10, 10}, {11, 1}, {19, 9}, {20, 10}, {21, 1}, {0, 1}};
  for (const auto& c : cases) EXPECT_EQ(LevelsProgressBar::LitLamps(c.level), c.lit) << c.level;
}

TEST_F(ProgressDisplaysTest, TheStageDisplayShowsTheSavedLevelAndFollowsItsRise) {
  BuildScreens(10);
  EXPECT_EQ(Stages()._levelDisplay->text, "STAGE 10");
  EXPECT_EQ(LitLampsShown(), 10);
  levels->AddLevelNumber();
  EXPECT_EQ(Stages()._levelDisplay->text, "STAGE 11");
  EXPECT_EQ(LitLampsShown(), 1);
}

TEST_F(ProgressDisplaysTest, AFightSwapsTheStageForTheSkullsAndANewLevelSwapsThemBack) {
  BuildScreens();
  SetWave(7, 7);
  FightHandler::FightStarted.Raise();
  EXPECT_FALSE(Stages().IsShown());
  EXPECT_TRUE(Skulls().IsShown());
  EXPECT_EQ(Skulls()._countDisplay->text, "0/7");
  Frames(60);
  EXPECT_FALSE(StagePanel().ActiveSelf()) << "faded out and switched off";
  EXPECT_TRUE(SkullPanel().ActiveSelf());
  EXPECT_FLOAT_EQ(Skulls()._uiPanel->alpha, 1.f);

  // The event carries no number: the count comes from the wave, where none left of 7 reads as 7/7.
  wave->Enemies.clear();
  EnemiesHandler::EnemyKilled.Raise();
  EXPECT_EQ(Skulls()._countDisplay->text, "7/7");

  LevelsHandler::StartedNewLevel.Raise();
  EXPECT_TRUE(Stages().IsShown());
  EXPECT_FALSE(Skulls().IsShown());
  Frames(60);
  EXPECT_TRUE(StagePanel().ActiveSelf());
  EXPECT_FALSE(SkullPanel().ActiveSelf());
}

TEST_F(ProgressDisplaysTest, TheFloorZonesSwitchTheDisplaysOnlyOutsideAFightOnTheBaseSide) {
  BuildScreens();
  SetWave(3, 3);
  // Called directly, as no hero walks over a zone here; this sets the fight's layout without a
  // fight having started.
  AreaCollider::SkullCounterShown(true);
  AreaCollider::LevelsProgressBarShown(false);
  EXPECT_TRUE(Skulls().IsShown());
  EXPECT_FALSE(Stages().IsShown());
  // All monsters dead while the hero is on the enemy side: nothing changes.
  baseSide->IsActivated = false;
  MonstersArea::AllMonstersKilled.Raise();
  EXPECT_TRUE(Skulls().IsShown());
  EXPECT_FALSE(Stages().IsShown());
  // ... and with the hero back on the base side the stage comes back.
  baseSide->IsActivated = true;
  MonstersArea::AllMonstersKilled.Raise();
  EXPECT_FALSE(Skulls().IsShown());
  EXPECT_TRUE(Stages().IsShown());
}

TEST_F(ProgressDisplaysTest, ShowingDuringAFadeOutFadesBackInAndKeepsThePanelOn) {
  BuildScreens();
  Stages().Hide();
  Frames(9);  // half way out
  ASSERT_LT(Stages()._uiPanel->alpha, 1.f);
  Stages().Show();
  // The fade in does not go on from the alpha reached so far but restarts at 0.
  EXPECT_EQ(Stages()._uiPanel->alpha, 0.f) << "the fade in starts from transparent";
  Frames(60);
  EXPECT_TRUE(StagePanel().ActiveSelf());
  EXPECT_FLOAT_EQ(Stages()._uiPanel->alpha, 1.f);
  Stages().Show();
  EXPECT_FLOAT_EQ(Stages()._uiPanel->alpha, 1.f) << "showing a shown panel does nothing";
}

TEST_F(ProgressDisplaysTest, NoDisplayShowsWhileTheCannonIsInUse) {
  BuildScreens();
  Stages().Hide();
  bool cannon = true;
  // The hook is static and captures a local by reference, so it must be cleared before this test
  // returns, or a later Show would read a dead variable.
  LevelsProgressBar::CannonInUse = [&] { return cannon; };
  Stages().Show();
  Skulls().Show();
  EXPECT_FALSE(Stages().IsShown());
  EXPECT_FALSE(Skulls().IsShown());
  // Nothing is shown by itself when the cannon is free again; Show has to be called once more.
  cannon = false;
  Stages().Show();
  EXPECT_TRUE(Stages().IsShown());
  LevelsProgressBar::CannonInUse = nullptr;
}

TEST_F(ProgressDisplaysTest, TheWaveBarFillsAsTheWaveDiesAndEmptiesForANewWave) {
  BuildScreens();
  SetWave(4, 4);
  engine::Slider& slider = *WaveBar()._slider.Get();
  // An empty bar stands at 0.01, not 0.
  EXPECT_FLOAT_EQ(slider.Value(), 0.01f);
  EnemiesHandler::EnemyKilled.Raise();
  EXPECT_FLOAT_EQ(slider.Value(), 0.01f) << "none killed yet still shows a sliver";
  wave->Enemies.pop_back();
  EnemiesHandler::EnemyKilled.Raise();
  // One of four is dead, so the bar stands at 1/4.
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  EXPECT_FLOAT_EQ(WaveBar()._fill->FillAmount(), 0.25f);
  wave->Enemies.clear();
  EnemiesHandler::EnemyKilled.Raise();
  EXPECT_FLOAT_EQ(slider.Value(), 1.f);
  LevelsHandler::StartedNewLevel.Raise();
  EXPECT_FLOAT_EQ(slider.Value(), 0.01f);
}

}  // namespace
