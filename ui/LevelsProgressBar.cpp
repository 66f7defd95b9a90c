/*
 * Keeps a stage label and a row of lamps in step with the level number and fades their panel in
 * and out. Events subscribed in `OnEnabled` drive the redraw and the fades, and the floor zones
 * reach the same fades through a hook set in `OnCreated`. `_shown` holds the wanted state and
 * changes before a fade starts, so a repeated request does nothing and a fade out can tell at its
 * end whether the panel was asked back.
 */
#include "ui/LevelsProgressBar.h"

#include <string>

#include "combat/AreaCollider.h"
#include "combat/FightHandler.h"
#include "combat/LevelsHandler.h"
#include "combat/MonstersArea.h"
#include "core/GameData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PanelFader.h"

LevelsProgressBar* LevelsProgressBar::Instance = nullptr;
std::function<bool()> LevelsProgressBar::CannonInUse;

void LevelsProgressBar::OnCreated() {
  if (!ClaimInstance(Instance)) return;
  engine::Ref<LevelsProgressBar> self = this;
  // The hook holds a `Ref`, not a bare pointer, so a call made after the bar has gone finds null
  // and does nothing.
  AreaCollider::LevelsProgressBarShown = [self](bool shown) {
    if (LevelsProgressBar* bar = self.Get()) shown ? bar->Show() : bar->Hide();
  };
}

void LevelsProgressBar::OnDestroyed() {
  if (!ReleaseInstance(Instance)) return;
  AreaCollider::LevelsProgressBarShown = nullptr;
}

void LevelsProgressBar::OnEnabled() {
  LevelsHandler::LevelNumberChanged.Subscribe<&LevelsProgressBar::UpdateView>(this);
  LevelsHandler::StartedNewLevel.Subscribe<&LevelsProgressBar::Show>(this);
  MonstersArea::AllMonstersKilled.Subscribe<&LevelsProgressBar::CheckColliderAndShow>(this);
  FightHandler::FightStarted.Subscribe<&LevelsProgressBar::Hide>(this);
}

void LevelsProgressBar::OnDisabled() {
  LevelsHandler::LevelNumberChanged.Unsubscribe<&LevelsProgressBar::UpdateView>(this);
  LevelsHandler::StartedNewLevel.Unsubscribe<&LevelsProgressBar::Show>(this);
  MonstersArea::AllMonstersKilled.Unsubscribe<&LevelsProgressBar::CheckColliderAndShow>(this);
  FightHandler::FightStarted.Unsubscribe<&LevelsProgressBar::Hide>(this);
}

void LevelsProgressBar::OnStarted() {
  UpdateView();
}

int LevelsProgressBar::LitLamps(int level) {
  // The shift by one keeps full tens full: level 20 gives (20 - 1) % 10 + 1 = 10, not 0, and level
  // 21 gives 1. A level of 0 or below ends up as 1.
  const int stage = level <= 10 ? level : (level - 1) % 10 + 1;
  return stage < 1 ? 1 : stage;
}

void LevelsProgressBar::UpdateView() {
  const int level = LevelsHandler::Instance ? LevelsHandler::Instance->CurrentLevelNumber() : 1;
  if (engine::Text* text = _levelDisplay.Get()) text->text = "STAGE " + std::to_string(level);
  const int lit = LitLamps(level);
  for (size_t i = 0; i < _stageIndicators.size(); ++i) {
    if (engine::Image* lamp = _stageIndicators[i].Get())
      lamp->color = static_cast<int>(i) < lit ? _orangeColor : _grayColor;
  }
}

void LevelsProgressBar::Show() {
  // A refusal because of the cannon leaves `_shown` false, so a later call can still open the
  // panel.
  if ((CannonInUse && CannonInUse()) || _shown) return;
  _shown = true;
  UpdateView();
  if (engine::CanvasGroup* panel = _uiPanel.Get()) PanelFader::FadeIn(*panel);
}

void LevelsProgressBar::Hide() {
  if (!_shown) return;
  _shown = false;
  engine::Ref<LevelsProgressBar> self = this;
  // `_shown` is already false here, so the answer is true only if `Show` has run since.
  if (engine::CanvasGroup* panel = _uiPanel.Get())
    PanelFader::FadeOut(*panel, [self] { return self && self->_shown; });
}

void LevelsProgressBar::CheckColliderAndShow() {
  const GameData* data = GameData::Instance;
  const AreaCollider* baseSide = data ? data->PlayerAreaCollider.Get() : nullptr;
  if (baseSide && baseSide->IsActivated) Show();
}
