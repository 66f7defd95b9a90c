#include <gtest/gtest.h>

#include "content/SceneParts.h"
#include "content/SuitcaseBuilder.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/combat/FightFixture.h"
#include "ui/StartFightButton.h"
#include "ui/SuitcaseOfferUI.h"

using namespace combat_test;

namespace {

// The fight scene with a monster in the area, an enemy to fight, the start button and the
// suitcase popup as the game scene builds it.
class SuitcasePopupFightButtonTest : public FightFixture {
 protected:
  StartFightButton* button = nullptr;
  SuitcaseOfferUI* popup = nullptr;

  void SetUp() override {
    BuildFight(2);
    {
      engine::CreationBatch batch(W());
      const content::ScreenParts screen = content::BuildScreen(W());
      // Where the game puts it: on the safe area, not among the elements the popup hides.
      engine::SceneObject& o = W().CreateObject("StartFightButton", screen.safeArea);
      o.AddComponent<engine::RectTransform>();
      o.AddComponent<engine::CanvasGroup>();
      o.AddComponent<engine::Button>();
      button = &o.AddComponent<StartFightButton>();
      popup = &content::BuildSuitcaseOffer(W(), screen);
    }
    MakeMonster();
    WaveEnemy();
  }

  bool Up() const { return button->Object().ActiveSelf(); }
  void Wait(double seconds) {
    TickUntil([] { return false; }, seconds);
  }
};

TEST_F(SuitcasePopupFightButtonTest, TheFightButtonIsHiddenWhileThePopupIsOpen) {
  button->Show();
  ASSERT_TRUE(Up());
  popup->Init();
  popup->Show();
  EXPECT_FALSE(Up()) << "the popup takes the button down";
  button->Show();
  EXPECT_FALSE(Up()) << "and it is not offered while the popup is open";

  popup->Hide();
  Wait(0.5);
  ASSERT_FALSE(popup->IsShown());
  EXPECT_FALSE(Up()) << "it comes back only when offered again";
  button->Show();
  EXPECT_TRUE(Up());
}

}  // namespace
