#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

/// The settings screen's vibration button: its picture shows whether vibration is on, and a
/// press switches it. The component listens to the button's `Clicked` itself while it is active,
/// so the builder only points it at the button.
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

  /// Shows `_vibroOn` while the haptics handler has vibration on, else `_vibroOff`. Nothing
  /// without a handler or an icon.
  void UpdateVibroButtonView();
  /// The button's press: switches vibration through the haptics handler, then updates the view.
  void SwitchVibro();

  /// Listens to the button's presses.
  void OnEnabled() override;
  /// Shows the current switch.
  void OnStarted() override;
  /// Stops listening to the button.
  void OnDisabled() override;

 private:
  // The button we subscribed to, so that the same one is left even if the field changes.
  engine::Ref<engine::Button> _subscribedButton;
};
