/*
 * Clears the open flag, then raises an event that all popups share and that does not say which one
 * closed.
 */
#include "ui/PopupUI.h"

engine::Event<> PopupUI::Closed;

void PopupUI::Close() {
  _isShown = false;
  Closed.Raise();
}
