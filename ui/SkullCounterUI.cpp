/*
 * Shows how many of the wave's enemies are dead, on a panel that game events and one hook from the
 * floor zones open and close. The _shown flag decides whether Show and Hide act, so repeated calls
 * start no second fade. While the component is enabled, a kill rewrites the count even with the
 * panel hidden, and Show writes it again before fading in.
 */
#include "ui/SkullCounterUI.h"

#include <string>

#include "combat/AreaCollider.h"
#include "combat/EnemiesHandler.h"
#include "combat/FightHandler.h"
#include "combat/LevelsHandler.h"
#include "combat/MonstersArea.h"
#include "core/GameData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/LevelsProgressBar.h"
#include "ui/PanelFader.h"

SkullCounterUI* SkullCounterUI::Instance = nullptr;

namespace {

// The counter fades in a moment after the stage display has begun to fade out.
constexpr float kShowDelay = 0.3f;

}  // namespace

void SkullCounterUI::OnCreated() {
  if (!ClaimInstance(Instance)) return;
  // The hook is static and may be called after this object has gone, so it holds a Ref and looks
  // the counter up at each call.
  engine::Ref<SkullCounterUI> self = this;
  AreaCollider::SkullCounterShown = [self](bool shown) {
    if (SkullCounterUI* counter = self.Get()) shown ? counter->Show() : counter->Hide();
  };
}

void SkullCounterUI::OnDestroyed() {
  // A counter that does not own Instance leaves the hook alone, since it belongs to the one that
  // does.
  if (!ReleaseInstance(Instance)) return;
  AreaCollider::SkullCounterShown = nullptr;
}

void SkullCounterUI::OnEnabled() {
  EnemiesHandler::EnemyKilled.Subscribe<&SkullCounterUI::UpdateProgress>(this);
  LevelsHandler::StartedNewLevel.Subscribe<&SkullCounterUI::Hide>(this);
  MonstersArea::AllMonstersKilled.Subscribe<&SkullCounterUI::CheckColliderAndHide>(this);
  FightHandler::FightStarted.Subscribe<&SkullCounterUI::Show>(this);
}

void SkullCounterUI::OnDisabled() {
  EnemiesHandler::EnemyKilled.Unsubscribe<&SkullCounterUI::UpdateProgress>(this);
  LevelsHandler::StartedNewLevel.Unsubscribe<&SkullCounterUI::Hide>(this);
  MonstersArea::AllMonstersKilled.Unsubscribe<&SkullCounterUI::CheckColliderAndHide>(this);
  FightHandler::FightStarted.Unsubscribe<&SkullCounterUI::Show>(this);
}

void SkullCounterUI::UpdateProgress() {
  const EnemiesHandler* wave = EnemiesHandler::Instance;
  const int total = wave ? wave->EnemiesCount : 0;
  // With EnemiesCount 7 and 4 entries left in Enemies the text reads 3/7; without a handler it
  // reads 0/0.
  const int alive = wave ? static_cast<int>(wave->Enemies.size()) : 0;
  if (engine::Text* text = _countDisplay.Get())
    text->text = std::to_string(total - alive) + "/" + std::to_string(total);
}

void SkullCounterUI::Show() {
  const auto& cannonInUse = LevelsProgressBar::CannonInUse;
  if ((cannonInUse && cannonInUse()) || _shown) return;
  _shown = true;
  UpdateProgress();
  if (engine::CanvasGroup* panel = _uiPanel.Get()) PanelFader::FadeIn(*panel, kShowDelay);
}

void SkullCounterUI::Hide() {
  if (!_shown) return;
  _shown = false;
  // The predicate lets the fader ask whether the counter has been shown again since, and answers
  // false once the counter is gone.
  engine::Ref<SkullCounterUI> self = this;
  if (engine::CanvasGroup* panel = _uiPanel.Get())
    PanelFader::FadeOut(*panel, [self] { return self && self->_shown; });
}

void SkullCounterUI::CheckColliderAndHide() {
  const GameData* data = GameData::Instance;
  const AreaCollider* baseSide = data ? data->PlayerAreaCollider.Get() : nullptr;
  if (baseSide && baseSide->IsActivated) Hide();
}
