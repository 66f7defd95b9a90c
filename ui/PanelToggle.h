#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

/// Opens or closes a screen panel from a button (the settings gear, a panel's close button):
/// each click of `_button` sets `_panel` active when `_show` is true, inactive otherwise. It
/// listens to the button itself while it is active.
class PanelToggle : public engine::Component {
 public:
  /// Scene data: the button whose clicks act.
  engine::Ref<engine::Button> _button;
  /// Scene data: the panel opened or closed.
  engine::ObjectRef _panel;
  /// Scene data: a click opens the panel (false: closes it).
  bool _show = true;

  /// The click: opens or closes the panel; nothing without one.
  void Toggle();

  /// Listens to the button.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;

 private:
  // The button subscribed to, so that the same one is left even if the field changes.
  engine::Ref<engine::Button> _subscribed;
};
