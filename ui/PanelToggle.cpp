/*
 * Links a button's click to one fixed panel state; a click sets that state and does not flip it,
 * so repeated clicks change nothing more.
 */
#include "ui/PanelToggle.h"

#include "engine/scene/SceneObject.h"

void PanelToggle::Toggle() {
  engine::SceneObject* panel = _panel.Get();
  if (!panel) return;
  panel->SetActive(_show);
}

void PanelToggle::OnEnabled() {
  if (engine::Button* button = _button.Get()) {
    button->Clicked.Subscribe<&PanelToggle::Toggle>(this);
    _subscribed = _button;
  }
}

void PanelToggle::OnDisabled() {
  if (engine::Button* button = _subscribed.Get())
    button->Clicked.Unsubscribe<&PanelToggle::Toggle>(this);
  _subscribed = {};
}
