#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

/// The settings screen's vibration and sound buttons: each picture shows whether its switch is
/// on, and a press switches it. The component listens to the buttons' `Clicked` itself while it
/// is active, so the builder only points it at the buttons.
class GameSettingsUI : public engine::Component {
 public:
  /// Scene data: the image of the vibration button.
  engine::Ref<engine::Image> _vibroButtonIcon;
  /// Scene data: the picture shown while vibration is on.
  std::string _vibroOn;
  /// Scene data: the picture shown while vibration is off.
  std::string _vibroOff;
  /// Scene data: the vibration button whose presses call `SwitchVibro` (none: only code or scene
  /// controls call it).
  engine::Ref<engine::Button> _vibroButton;
  /// Scene data: the image of the sound button.
  engine::Ref<engine::Image> _soundButtonIcon;
  /// Scene data: the picture shown while sound is on.
  std::string _soundOn;
  /// Scene data: the picture shown while sound is off.
  std::string _soundOff;
  /// Scene data: the sound button whose presses call `SwitchSound` (none: only code calls it).
  engine::Ref<engine::Button> _soundButton;

  /// Shows `_vibroOn` while the haptics handler has vibration on, else `_vibroOff`. Nothing
  /// without a handler or an icon.
  void UpdateVibroButtonView();
  /// The button's press: switches vibration through the haptics handler, then updates the view.
  void SwitchVibro();
  /// Shows `_soundOn` while the sound handler has sound on, else `_soundOff`. Nothing without a
  /// handler or an icon.
  void UpdateSoundButtonView();
  /// The sound button's press: switches sound through the sound handler, then updates the view.
  void SwitchSound();

  /// Listens to the buttons' presses.
  void OnEnabled() override;
  /// Shows the current switches.
  void OnStarted() override;
  /// Stops listening to the buttons.
  void OnDisabled() override;

 private:
  // The buttons we subscribed to, so that the same ones are left even if the fields change.
  engine::Ref<engine::Button> _subscribedButton;
  engine::Ref<engine::Button> _subscribedSoundButton;
};
