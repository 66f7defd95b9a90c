/*
 * Runs the fight scene with a start button on the screen and checks when the button may appear,
 * how it fades and what a click does. The fight flow shows and hides it through the
 * StartButtonShown hook, and the other tests call Show and Hide directly. Show only works with an
 * enemy in the wave and a monster outside the fight, so most tests make both first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/combat/FightFixture.h"
#include "ui/StartFightButton.h"

using namespace combat_test;

namespace {

// The fight scene with the start button on the screen: its group, its click and its effect.
class StartFightButtonTest : public FightFixture {
 protected:
  StartFightButton* button = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::ParticleEffect* fx = nullptr;

  // The popup hook is static and would outlast a test, so it is cleared before and after each one.
  StartFightButtonTest() { ResetButtonStatics(); }
  ~StartFightButtonTest() override { ResetButtonStatics(); }
  static void ResetButtonStatics() { StartFightButton::SuitcasePopupOpen = nullptr; }

  void SetUp() override {
    BuildFight(1, 5, 3);
    engine::CreationBatch batch(W());
    engine::SceneObject& o = W().CreateObject("StartFightButton", &container->GetTransform());
    o.AddComponent<engine::RectTransform>();
    group = &o.AddComponent<engine::CanvasGroup>();
    o.AddComponent<engine::Button>();
    engine::SceneObject& effect = W().CreateObject("ButtonFX", &o.GetTransform());
    // Starts switched off, so finding it active later proves that the button switched it on.
    effect.SetActive(false);
    fx = &effect.AddComponent<engine::ParticleEffect>();
    button = &o.AddComponent<StartFightButton>();
    button->_fx = fx;
  }

  bool Up() const { return button->Object().ActiveSelf(); }
  // The condition is never true, so the scene ticks for the whole time given.
  void Wait(double seconds) {
    TickUntil([] { return false; }, seconds);
  }
};

TEST_F(StartFightButtonTest, TheButtonWaitsHiddenAndTheFightHooksDriveIt) {
  EXPECT_FALSE(Up());
  EXPECT_EQ(group, button->_canvasGroup.Get());  // found on the element itself
  ASSERT_TRUE(FightHandler::StartButtonShown);
  EXPECT_EQ(ui->StartFightButton.Get(), button);
  // Without a monster and an enemy the hook's call would show nothing.
  MakeMonster();
  WaveEnemy();
  FightHandler::StartButtonShown(true);
  EXPECT_TRUE(Up());
  EXPECT_TRUE(button->IsShown());
  FightHandler::StartButtonShown(false);
  EXPECT_FALSE(button->IsShown());
}

TEST_F(StartFightButtonTest, ItFadesAndGrowsInThenOutOverAThirdOfASecond) {
  MakeMonster();
  WaveEnemy();
  button->Show();
  EXPECT_TRUE(Up());
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 0.f);
  // About halfway through the fade, so the alpha has to lie near the middle and not jump straight
  // to 1.
  Wait(0.15);
  EXPECT_GT(group->alpha, 0.3f);
  EXPECT_LT(group->alpha, 0.7f);
  EXPECT_FALSE(fx->Object().ActiveSelf());  // the effect comes once the button is in
  Wait(0.2);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.f);
  EXPECT_TRUE(fx->Object().ActiveSelf());

  button->Hide();
  EXPECT_TRUE(Up());  // fading out
  Wait(0.35);
  EXPECT_FALSE(Up());
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
}

TEST_F(StartFightButtonTest, ItIsNotOfferedWithoutMonstersOrEnemiesNorWhileAllMonstersFight) {
  WaveEnemy();
  button->Show();
  EXPECT_FALSE(Up());
  ::Monster& first = MakeMonster();
  // The monster stays and only the enemies go, so the wave alone is what holds the button back
  // here.
  wave->Enemies.clear();
  button->Show();
  EXPECT_FALSE(Up());  // nothing to fight
  WaveEnemy();
  fight->StartFight();
  ASSERT_TRUE(first.Fighting);
  button->Show();
  EXPECT_FALSE(Up());
  // One monster of the area that is not in the fight is enough.
  MakeMonster();
  button->Show();
  EXPECT_TRUE(Up());
}

TEST_F(StartFightButtonTest, TheSuitcasePopupHoldsTheButtonBackUntilItIsOfferedAgain) {
  MakeMonster();
  WaveEnemy();
  bool popupOpen = true;
  // The hook reads the local popupOpen by reference, so changing the variable is enough to close
  // the popup. The fixture's destructor clears the hook, which must not be called once the
  // variable is gone.
  StartFightButton::SuitcasePopupOpen = [&] { return popupOpen; };
  button->Show();
  EXPECT_FALSE(Up());

  popupOpen = false;
  button->Show();
  ASSERT_TRUE(Up());
  StartFightButton::SuitcasePopupShown.Raise(true);
  EXPECT_FALSE(Up());
  // Hidden, the button no longer hears the popup: it comes back only when offered again.
  StartFightButton::SuitcasePopupShown.Raise(false);
  EXPECT_FALSE(Up());
  button->Show();
  EXPECT_TRUE(Up());
}

TEST_F(StartFightButtonTest, ClickingStartsTheFightAndTheButtonGoes) {
  ::Monster& m = MakeMonster();
  WaveEnemy();
  button->Show();
  // Lets the fade-in finish, so the click meets a fully shown button.
  Wait(0.4);
  button->Object().GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(fight->Fighting());
  EXPECT_TRUE(m.Fighting);
  // IsShown turns false at once, while the object stays active until the fade-out ends, hence the
  // wait before Up is checked.
  EXPECT_FALSE(button->IsShown());
  Wait(0.4);
  EXPECT_FALSE(Up());
}

}  // namespace
