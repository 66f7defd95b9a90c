/*
 * Runs the popup's whole cycle, from working out the money offered to paying it and closing again.
 * `Init` has to run before `Show`, since the reward text is written once from `_reward`. The two
 * claim paths meet in `GetReward`, which pays and starts a delayed `Hide`, while a skip goes to
 * `Hide` directly; `Hide` scales the panel out and ends in `Close`. `_closing`, set by `Hide` and
 * cleared by `Show`, makes the button handlers ignore presses. Static hooks let the enemies and
 * the fight button query the popup without holding a pointer to it.
 */
#include "ui/SuitcaseOfferUI.h"

#include <string>

#include "base/PlaceUpgrade.h"
#include "combat/Enemy.h"
#include "core/GameData.h"
#include "core/ItemType.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "ui/CoinsEffect.h"
#include "ui/Suitcase.h"
#include "units/Player.h"
#include "units/UIHandler.h"
#include "units/UnitInventory.h"

engine::Event<> SuitcaseOfferUI::ClaimedWithVideo;

namespace {

// The popup the enemies' and the fight button's hooks ask; one per scene.
SuitcaseOfferUI* g_hooked = nullptr;

void Report(const char* name) {
  if (Analytics* analytics = Analytics::Instance) analytics->SendEventOnLevel(name);
}

// Gives null both for a reference without an object and for an object without a button, so callers
// need a single test.
engine::Button* ButtonOf(const engine::ObjectRef& ref) {
  engine::SceneObject* o = ref.Get();
  return o ? o->GetComponent<engine::Button>() : nullptr;
}

engine::Button* ButtonOf(const engine::Ref<engine::CanvasGroup>& group) {
  engine::CanvasGroup* g = group.Get();
  return g ? g->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

int SuitcaseOfferUI::RewardFor(int cost) {
  // The cast drops the fraction: a price of 33 gives 19.8 and so a reward of 19.
  return static_cast<int>(static_cast<float>(cost) * kRewardShare);
}

void SuitcaseOfferUI::OnCreated() {
  g_hooked = this;
  if (GameData* hub = GameData::Instance; hub && !hub->SuitcaseOfferUI) hub->SuitcaseOfferUI = this;
  // The hooks capture a checked reference instead of `this`, so a popup that is gone reads as not
  // open.
  engine::Ref<SuitcaseOfferUI> self = this;
  auto open = [self] {
    const SuitcaseOfferUI* popup = self.Get();
    return popup && popup->IsShown();
  };
  Enemy::SuitcaseOfferShown = open;
  StartFightButton::SuitcasePopupOpen = open;
  Enemy::SpawnSuitcase = [] { return Suitcase::SpawnAtSpawnPoint(); };
  // Built active so that the hooks are set from the start; it waits hidden until a suitcase
  // opens it.
  Object().SetActive(false);
}

void SuitcaseOfferUI::OnDestroyed() {
  // When a newer popup has taken the hooks over, they are no longer this one's to clear.
  if (g_hooked != this) return;
  g_hooked = nullptr;
  Enemy::SuitcaseOfferShown = nullptr;
  StartFightButton::SuitcasePopupOpen = nullptr;
  Enemy::SpawnSuitcase = nullptr;
}

void SuitcaseOfferUI::OnEnabled() {
  if (engine::Button* claim = ButtonOf(_rvClaimButton))
    claim->Clicked.Subscribe<&SuitcaseOfferUI::ClaimButtonRV>(this);
  if (engine::Button* free = ButtonOf(_freeClaimButton))
    free->Clicked.Subscribe<&SuitcaseOfferUI::ClaimButtonFree>(this);
  if (engine::Button* skip = ButtonOf(_skipButtonGroup))
    skip->Clicked.Subscribe<&SuitcaseOfferUI::SkipButton>(this);
}

void SuitcaseOfferUI::OnDisabled() {
  if (engine::Button* claim = ButtonOf(_rvClaimButton))
    claim->Clicked.Unsubscribe<&SuitcaseOfferUI::ClaimButtonRV>(this);
  if (engine::Button* free = ButtonOf(_freeClaimButton))
    free->Clicked.Unsubscribe<&SuitcaseOfferUI::ClaimButtonFree>(this);
  if (engine::Button* skip = ButtonOf(_skipButtonGroup))
    skip->Clicked.Unsubscribe<&SuitcaseOfferUI::SkipButton>(this);
}

void SuitcaseOfferUI::Init() {
  const GameData* hub = GameData::Instance;
  // Without a hub or a base spot `_reward` keeps its last value, 25 at first.
  if (const PlaceUpgrade* base = hub ? hub->BaseUpgrade.Get() : nullptr)
    _reward = RewardFor(base->CurrentUpgradeCost());
}

void SuitcaseOfferUI::Show() {
  if (engine::Text* text = _rewardText.Get()) text->text = "+$" + std::to_string(_reward);
  engine::CanvasGroup* skip = _skipButtonGroup.Get();
  if (skip) skip->alpha = 0.f;
  if (engine::SceneObject* panel = _uiPanel.Get()) {
    // A scale-out left over from an earlier `Hide` would work against the new scale-in and end by
    // calling `Close` on the reopened popup.
    engine::KillTweens(panel);
    panel->SetActive(false);
    panel->GetTransform().SetLocalScale(glm::vec3(0.2f));
    panel->SetActive(true);
    engine::DoScale(panel->GetTransform(), 1.f, kPanelSeconds).SetEase(engine::Ease::InSine);
  }
  if (engine::SceneObject* claim = _rvClaimButton.Get()) claim->SetActive(true);

  Object().SetActive(true);
  _isShown = true;
  _closing = false;

  if (skip) {
    engine::KillTweens(&skip->Object());
    skip->Object().SetActive(true);
    engine::Ref<engine::CanvasGroup> ref = skip;
    engine::TweenFloat(
        &skip->Object(), [ref] { return ref ? ref->alpha : 0.f; },
        [ref](float a) {
          if (engine::CanvasGroup* group = ref.Get()) group->alpha = a;
        },
        1.f, kSkipFadeSeconds)
        .SetDelay(kSkipDelaySeconds);
  }
  if (UIHandler* ui = UIHandler::Instance) ui->HideUI();
  Shown.Raise(true);
}

void SuitcaseOfferUI::ClaimButtonRV() {
  if (_closing) return;
  if (AdManager* ads = AdManager::Instance)
    ads->ShowRewarded<&SuitcaseOfferUI::GetRewardRV>(kPlacement, this);
  // Records the press, whether or not a video follows; the payout has its own report in
  // `GetRewardRV`.
  Report("Button Suitcase Reward");
}

void SuitcaseOfferUI::GetRewardRV() {
  // Pays first, so listeners of `ClaimedWithVideo` run after the payout.
  GetReward();
  Report("RV Completed Suitcase");
  ClaimedWithVideo.Raise();
}

void SuitcaseOfferUI::ClaimButtonFree() {
  if (_closing) return;
  GetReward();
}

void SuitcaseOfferUI::GetReward() {
  GameData* hub = GameData::Instance;
  Player* hero = hub ? hub->Player.Get() : nullptr;
  if (hero && hero->UnitInventory()) hero->UnitInventory()->Add(ItemType::Money, _reward);
  if (CoinsEffect* coins = _coinsEffect.Get()) coins->Play();
  // The video and skip buttons go at once, so neither can be pressed during the wait before the
  // close.
  if (engine::SceneObject* claim = _rvClaimButton.Get()) claim->SetActive(false);
  if (engine::CanvasGroup* skip = _skipButtonGroup.Get()) skip->Object().SetActive(false);
  // Replaces a close that is still waiting, so at most one is pending.
  StopRoutine(_closeRoutine);
  _closeRoutine = StartRoutine(ClosePopupDelayed(kCloseAfterRewardSeconds));
}

engine::Routine SuitcaseOfferUI::ClosePopupDelayed(float seconds) {
  co_await engine::WaitRealSeconds{seconds};
  Hide();
}

void SuitcaseOfferUI::SkipButton() {
  if (_closing) return;
  Hide();
  Report("Button Suitcase Skip");
}

void SuitcaseOfferUI::Hide() {
  _closing = true;
  if (UIHandler* ui = UIHandler::Instance) ui->ShowUI();
  // Cleared as the closing starts, not when it ends, so the next suitcase need not wait for the
  // scale-out.
  if (GameData* hub = GameData::Instance) hub->SuitcaseSpawned = false;
  engine::SceneObject* panel = _uiPanel.Get();
  // With no panel there is no tween whose completion could call `Close`, so it is called here.
  if (!panel) {
    Close();
    return;
  }
  engine::KillTweens(panel);
  engine::Ref<SuitcaseOfferUI> self = this;
  engine::DoScale(panel->GetTransform(), 0.f, kPanelSeconds)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([self] {
        if (SuitcaseOfferUI* popup = self.Get()) popup->Close();
      });
}

void SuitcaseOfferUI::Close() {
  // The event comes last, so listeners find the popup already marked closed and its object
  // inactive.
  PopupUI::Close();
  Object().SetActive(false);
  Shown.Raise(false);
}
