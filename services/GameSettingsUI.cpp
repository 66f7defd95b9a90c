/*
 * Connects two buttons to the vibration and sound handlers, which own the switches. A press
 * changes the handler first and then reads it back to choose the picture. Pictures are refreshed
 * only at the start and after a press handled here, so a switch changed elsewhere needs an
 * explicit view update.
 */
#include "services/GameSettingsUI.h"

#include "services/SoundHandler.h"
#include "services/VibrationHandler.h"

void GameSettingsUI::UpdateVibroButtonView() {
  engine::Image* icon = _vibroButtonIcon.Get();
  const VibrationHandler* handler = VibrationHandler::Instance;
  // The picture stays as it was if either is absent.
  if (!icon || !handler) return;
  icon->sprite = handler->UseHaptic() ? _vibroOn : _vibroOff;
}

void GameSettingsUI::SwitchVibro() {
  if (VibrationHandler* handler = VibrationHandler::Instance) handler->SwitchVibration();
  UpdateVibroButtonView();
}

void GameSettingsUI::UpdateSoundButtonView() {
  engine::Image* icon = _soundButtonIcon.Get();
  const SoundHandler* handler = SoundHandler::Instance;
  if (!icon || !handler) return;
  icon->sprite = handler->UseSound() ? _soundOn : _soundOff;
}

void GameSettingsUI::SwitchSound() {
  if (SoundHandler* handler = SoundHandler::Instance) handler->SwitchSound();
  UpdateSoundButtonView();
}

void GameSettingsUI::OnEnabled() {
  if (engine::Button* button = _vibroButton.Get()) {
    button->Clicked.Subscribe<&GameSettingsUI::SwitchVibro>(this);
    // Remembered so `OnDisabled` leaves this button even if `_vibroButton` is pointed at another
    // meanwhile.
    _subscribedButton = button;
  }
  if (engine::Button* button = _soundButton.Get()) {
    button->Clicked.Subscribe<&GameSettingsUI::SwitchSound>(this);
    _subscribedSoundButton = button;
  }
}

void GameSettingsUI::OnStarted() {
  UpdateVibroButtonView();
  UpdateSoundButtonView();
}

void GameSettingsUI::OnDisabled() {
  if (engine::Button* button = _subscribedButton.Get())
    button->Clicked.Unsubscribe<&GameSettingsUI::SwitchVibro>(this);
  // Reset so a later disable does not unsubscribe again from an old button.
  _subscribedButton.Reset();
  if (engine::Button* button = _subscribedSoundButton.Get())
    button->Clicked.Unsubscribe<&GameSettingsUI::SwitchSound>(this);
  _subscribedSoundButton.Reset();
}
