#include <gtest/gtest.h>

#include "content/ShopBuilder.h"
#include "content/SuitcaseBuilder.h"
#include "core/GameData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/Shop.h"
#include "ui/Suitcase.h"
#include "ui/SuitcaseOfferUI.h"

namespace {

const engine::AdInfo kAd{"unit", "NetA", "SuitcaseOffer"};
constexpr glm::vec3 kSpawnAt{4.f, 0.f, -3.f};

// The game's screens on level 2 with the suitcase reward and the skin shop built over them in
// the game scene's order, so that the popup and the shop lie over the win screen.
class WinScreenUnderPopupsTest : public ui_test::ScreensFixture {
 protected:
  SuitcaseOfferUI* popup = nullptr;
  Shop* shop = nullptr;

  void Build() {
    BuildScreens(2);
    upgrade->_upgradesCost = {200};
    {
      engine::CreationBatch batch(W());
      content::BuildSuitcaseReward(W(), *data, screen, kSpawnAt);
      engine::ObjectRef place = &W().CreateObject("ShopPlace");
      shop = content::BuildShop(W(), *data, screen, place, &data->MonsterDatas).shop.Get();
    }
    popup = data->SuitcaseOfferUI.Get();
    Frames(1);
  }
  // A suitcase dropped as an enemy drops one, and the hero walking into it.
  void OpenSuitcase() {
    ASSERT_TRUE(::Enemy::SpawnSuitcase && ::Enemy::SpawnSuitcase());
    data->SuitcaseSpawned = true;
    Frames(1);
    player->GetTransform().SetPosition(kSpawnAt);
    Frames(2);
    ASSERT_TRUE(popup->IsShown());
  }
  engine::Button& SuitcaseSkip() {
    return *popup->_skipButtonGroup.Get()->GetComponent<engine::Button>();
  }
  engine::Button& SuitcaseClaim() {
    return *popup->_rvClaimButton.Get()->GetComponent<engine::Button>();
  }
  WinScreen& Win() { return *screens.win.Get(); }
  bool Joystick() const { return screen.joystick->Enabled(); }
};

// What lies over the win screen when it opens, and how the player closes it.
enum class Over { SuitcaseSkipped, SuitcaseClaimed, Shop };

class WinScreenUnderOneTest : public WinScreenUnderPopupsTest,
                              public testing::WithParamInterface<Over> {
 protected:
  void Open() {
    if (GetParam() == Over::Shop) {
      shop->OpenShop();
    } else {
      OpenSuitcase();
    }
  }
  void CloseIt() {
    switch (GetParam()) {
      case Over::SuitcaseSkipped:
        RealSeconds(2.5);  // the skip button has faded in
        SuitcaseSkip().Click();
        RealSeconds(0.4);  // the scale-out
        break;
      case Over::SuitcaseClaimed:
        journal.adReady = true;
        SuitcaseClaim().Click();
        engine::AdMediationEvents::RewardedVideoRewardGranted().Raise(kAd);
        engine::AdMediationEvents::RewardedVideoHidden().Raise(kAd);
        RealSeconds(3.1);  // the 2.7 s wait and the scale-out
        break;
      case Over::Shop:
        shop->_closeButton->Click();
        break;
    }
  }
};

TEST_P(WinScreenUnderOneTest, ClosingItLeavesTheJoystickOffUntilTheWinScreenGoes) {
  Build();
  SetWave(4, 0);
  Open();
  ASSERT_FALSE(Joystick());
  // The wave's last enemy falls while the popup or the shop is up.
  fight->WinFight();
  RealSeconds(1.6);
  ASSERT_TRUE(Win().IsShown());

  CloseIt();
  EXPECT_FALSE(popup->IsShown());
  EXPECT_FALSE(shop->IsActive);
  EXPECT_TRUE(Win().IsShown());
  EXPECT_FALSE(Joystick()) << "the hero must not walk under the win screen";
  RealSeconds(1.0);
  EXPECT_FALSE(Joystick());

  Win()._skipButton->Click();
  EXPECT_FALSE(Win().IsShown());
  EXPECT_EQ(levels->CurrentLevelNumber(), 3);
  EXPECT_TRUE(Joystick()) << "the next level gives the joystick back";
}

const char* OverName(const testing::TestParamInfo<Over>& param) {
  switch (param.param) {
    case Over::SuitcaseSkipped:
      return "SuitcaseSkipped";
    case Over::SuitcaseClaimed:
      return "SuitcaseClaimed";
    case Over::Shop:
      break;
  }
  return "Shop";
}

INSTANTIATE_TEST_SUITE_P(PopupOrShop, WinScreenUnderOneTest,
                         testing::Values(Over::SuitcaseSkipped, Over::SuitcaseClaimed, Over::Shop),
                         OverName);

TEST_F(WinScreenUnderPopupsTest, WithoutTheWinScreenClosingGivesTheJoystickBackAtOnce) {
  Build();
  OpenSuitcase();
  RealSeconds(2.5);
  SuitcaseSkip().Click();
  RealSeconds(0.4);
  EXPECT_TRUE(Joystick());
  shop->OpenShop();
  EXPECT_FALSE(Joystick());
  shop->_closeButton->Click();
  EXPECT_TRUE(Joystick());
}

}  // namespace
