/*
 * Runs the end of a won fight, from the opening of the panel to the start of the next level. The
 * fight calls Show through a hook set in OnCreated, and two paths lead on from there. Skipping
 * pays the plain reward and calls Hide at once, while claiming only stops the dial, whose
 * RewardObtained event later brings GetReward, the multiplied payment and a delayed Hide. Both
 * paths pay before Hide, because the payment reads the current wave's size and Hide moves the game
 * to the next level.
 */
#include "ui/WinScreen.h"

#include <string>

#include "combat/EnemiesHandler.h"
#include "combat/FightHandler.h"
#include "core/GameData.h"
#include "core/ItemType.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"
#include "modes/CameraMover.h"
#include "services/Analytics.h"
#include "services/SoundHandler.h"
#include "ui/CoinsEffect.h"
#include "ui/SliderReward.h"
#include "units/Player.h"
#include "units/UIHandler.h"
#include "units/UnitInventory.h"

WinScreen* WinScreen::Instance = nullptr;

namespace {

// Read afresh on each call instead of being kept from Show; 0 when there is no enemies handler.
int WaveSize() {
  return EnemiesHandler::Instance ? EnemiesHandler::Instance->EnemiesCount : 0;
}

void SetJoystickEnabled(bool enabled) {
  if (GameData* data = GameData::Instance) {
    if (engine::FloatingJoystick* joystick = data->Joystick.Get()) joystick->SetEnabled(enabled);
  }
}

void AddBadgesToHero(int count) {
  GameData* data = GameData::Instance;
  Player* hero = data ? data->Player.Get() : nullptr;
  if (hero && hero->UnitInventory()) hero->UnitInventory()->Add(ItemType::BadgeDNA, count);
}

void Report(const char* name) {
  if (Analytics* analytics = Analytics::Instance) analytics->SendEventOnLevel(name);
}

}  // namespace

void WinScreen::OnCreated() {
  // A second screen leaves here, so the hooks below keep pointing at the first one.
  if (!ClaimInstance(Instance)) return;
  // The hooks are static and hold a Ref rather than a bare pointer, so each call checks that the
  // screen still exists.
  engine::Ref<WinScreen> self = this;
  FightHandler::ShowWinScreen = [self] {
    if (WinScreen* screen = self.Get()) screen->Show();
  };
  CameraMover::JoystickHeld = [self] {
    const WinScreen* screen = self.Get();
    return screen && screen->IsShown();
  };
}

void WinScreen::OnDestroyed() {
  // A screen that never held Instance must not clear the hooks of the one that does.
  if (!ReleaseInstance(Instance)) return;
  FightHandler::ShowWinScreen = nullptr;
  CameraMover::JoystickHeld = nullptr;
}

void WinScreen::OnEnabled() {
  if (SliderReward* dial = _sliderReward.Get())
    dial->RewardObtained.Subscribe<&WinScreen::GetReward>(this);
  if (engine::Button* claim = _getRewardButton.Get())
    claim->Clicked.Subscribe<&WinScreen::OnClaimClicked>(this);
  if (engine::Button* skip = _skipButton.Get())
    skip->Clicked.Subscribe<&WinScreen::NextLevelButton>(this);
}

void WinScreen::OnDisabled() {
  if (SliderReward* dial = _sliderReward.Get())
    dial->RewardObtained.Unsubscribe<&WinScreen::GetReward>(this);
  if (engine::Button* claim = _getRewardButton.Get())
    claim->Clicked.Unsubscribe<&WinScreen::OnClaimClicked>(this);
  if (engine::Button* skip = _skipButton.Get())
    skip->Clicked.Unsubscribe<&WinScreen::NextLevelButton>(this);
}

// Hide switches off only the panel and leaves this object active, so both have to be checked.
bool WinScreen::IsShown() const {
  const engine::SceneObject* screen = _screen.Get();
  return Object().ActiveInHierarchy() && screen && screen->ActiveInHierarchy();
}

void WinScreen::Show() {
  // Shrunk before the panel is activated, so no element is seen at full size ahead of its pop-in.
  for (const engine::ObjectRef& ref : _elements) {
    if (engine::SceneObject* element = ref.Get())
      element->GetTransform().SetLocalScale(glm::vec3(0.f));
  }
  const int wave = WaveSize();
  if (engine::Text* kills = _killsCounter.Get())
    kills->text = "Total kills: x" + std::to_string(wave);
  if (engine::Text* reward = _rewardDisplay.Get()) reward->text = std::to_string(wave);
  if (engine::CanvasGroup* skip = _skipButtonCanvasGroup.Get()) {
    // A fade left from an earlier showing would fight the new one over alpha. This comes before
    // the pop-ins are started, so it cannot stop one of them.
    engine::KillTweens(&skip->Object());
    skip->alpha = 0.f;
    engine::Ref<engine::CanvasGroup> ref = skip;
    engine::TweenFloat(
        &skip->Object(), [ref] { return ref ? ref->alpha : 0.f; },
        [ref](float a) {
          if (engine::CanvasGroup* group = ref.Get()) group->alpha = a;
        },
        1.f, 0.4f)
        .SetDelay(3.5f);
  }
  Object().SetActive(true);
  if (engine::SceneObject* screen = _screen.Get()) screen->SetActive(true);
  // Each pop-in lasts 0.5 s and they start at 0.1, 0.65, 1.2 s and so on, so one ends 0.05 s
  // before the next begins.
  for (size_t i = 0; i < _elements.size(); ++i) {
    if (engine::SceneObject* element = _elements[i].Get())
      engine::DoScale(element->GetTransform(), 1.f, 0.5f)
          .SetDelay(0.1f + 0.55f * static_cast<float>(i));
  }
  if (SliderReward* dial = _sliderReward.Get()) dial->Init();
  // Undoes the lock that GetReward left on the buttons after an earlier win.
  SetButtonsInteractable(true);
  if (UIHandler* ui = UIHandler::Instance) ui->HideUI();
  SetJoystickEnabled(false);
  SoundHandler::Cue(GameSound::Win);
  Report("Debriefing Shown");
}

void WinScreen::OnClaimClicked() {
  if (SliderReward* dial = _sliderReward.Get()) dial->StopSlider();
}

void WinScreen::GetReward(int multiplier) {
  // Locked for the whole wait before Hide, so a click on skip cannot add the plain reward on top.
  SetButtonsInteractable(false);
  // With a wave of 12 enemies and a multiplier of 3 the hero gets 36 badges.
  AddBadgesToHero(multiplier * WaveSize());
  if (CoinsEffect* coins = _coinsEffect.Get()) coins->Play();
  // Only one delayed Hide may be pending, since each one advances the level.
  StopRoutine(_hideRoutine);
  _hideRoutine = StartRoutine(HideScreenDelayed(kHideAfterRewardSeconds));
  Report("RV Completed ClaimX");
}

engine::Routine WinScreen::HideScreenDelayed(float seconds) {
  co_await engine::WaitRealSeconds{seconds};
  Hide();
}

void WinScreen::NextLevelButton() {
  AddBadgesToHero(WaveSize());
  Report("Button Skip");
  Hide();
}

void WinScreen::Hide() {
  SetJoystickEnabled(true);
  if (engine::SceneObject* screen = _screen.Get()) screen->SetActive(false);
  // The number goes up first, so the level set up next is the new one.
  if (LevelsHandler* levels = LevelsHandler::Instance) {
    levels->AddLevelNumber();
    levels->HandleLevelLifecycle();
  }
  GameData* data = GameData::Instance;
  if (data) {
    if (Player* hero = data->Player.Get()) hero->ResetToStartPos();
  }
  // Raised after the level setup and the hero's reset, so listeners find both done.
  StartedNewLevel.Raise();
  if (UIHandler* ui = UIHandler::Instance) ui->ShowUI();
  // Read after the number was raised, so this holds on entering level 2, not on winning it.
  const bool secondLevel =
      LevelsHandler::Instance && LevelsHandler::Instance->CurrentLevelNumber() == 2;
  if (secondLevel && data) {
    if (engine::SceneObject* shop = data->ShopSpotObject.Get()) shop->SetActive(true);
  }
}

void WinScreen::SetButtonsInteractable(bool interactable) {
  if (engine::Button* claim = _getRewardButton.Get()) claim->interactable = interactable;
  if (engine::Button* skip = _skipButton.Get()) skip->interactable = interactable;
}
