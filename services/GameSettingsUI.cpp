#include "services/GameSettingsUI.h"

#include "services/VibrationHandler.h"

void GameSettingsUI::UpdateVibroButtonView() {
  engine::Image* icon = _vibroButtonIcon.Get();
  const VibrationHandler* handler = VibrationHandler::Instance;
  if (!icon || !handler) return;
  icon->sprite = handler->UseHaptic() ? _vibroOn : _vibroOff;
}

void GameSettingsUI::SwitchVibro() {
  if (VibrationHandler* handler = VibrationHandler::Instance) handler->SwitchVibration();
  UpdateVibroButtonView();
}

void GameSettingsUI::OnEnabled() {
  if (engine::Button* button = _vibroButton.Get()) {
    button->Clicked.Subscribe<&GameSettingsUI::SwitchVibro>(this);
    _subscribedButton = button;
  }
}

void GameSettingsUI::OnStarted() {
  UpdateVibroButtonView();
}

void GameSettingsUI::OnDisabled() {
  if (engine::Button* button = _subscribedButton.Get())
    button->Clicked.Unsubscribe<&GameSettingsUI::SwitchVibro>(this);
  _subscribedButton.Reset();
}
