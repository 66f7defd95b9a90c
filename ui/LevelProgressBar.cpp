/*
 * Shows how much of the current wave has been beaten. Each kill works the share out again from
 * EnemiesHandler instead of adding a step, so the bar cannot drift; a new level puts it back to
 * its empty value.
 */
#include "ui/LevelProgressBar.h"

#include "combat/EnemiesHandler.h"
#include "combat/LevelsHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

void LevelProgressBar::OnEnabled() {
  EnemiesHandler::EnemyKilled.Subscribe<&LevelProgressBar::OnEnemyDied>(this);
  LevelsHandler::StartedNewLevel.Subscribe<&LevelProgressBar::ResetProgress>(this);
}

void LevelProgressBar::OnDisabled() {
  EnemiesHandler::EnemyKilled.Unsubscribe<&LevelProgressBar::OnEnemyDied>(this);
  LevelsHandler::StartedNewLevel.Unsubscribe<&LevelProgressBar::ResetProgress>(this);
}

void LevelProgressBar::OnEnemyDied() {
  const EnemiesHandler* wave = EnemiesHandler::Instance;
  if (!wave) return;
  // A wave of no enemies counts as not begun rather than dividing by zero.
  float value =
      wave->EnemiesCount > 0
          ? static_cast<float>(wave->EnemiesCount - static_cast<int>(wave->Enemies.size())) /
                static_cast<float>(wave->EnemiesCount)
          : 0.f;
  // With 10 enemies and 7 still listed, the value is 0.3. An exact 0 becomes the same empty value
  // a reset uses.
  if (value == 0.f) value = kEmptyValue;
  Set(value);
}

void LevelProgressBar::ResetProgress() {
  Set(kEmptyValue);
}

void LevelProgressBar::Set(float value) {
  engine::Slider* slider = _slider.Get();
  if (slider) slider->SetValue(value);
  // The fill copies the value read back from the slider, so the two agree even if the slider
  // adjusted it.
  if (engine::Image* fill = _fill.Get()) fill->SetFillAmount(slider ? slider->Value() : value);
}
