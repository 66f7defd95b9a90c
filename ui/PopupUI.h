#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

/// The base of the game's popups: a panel opened over the game that something in the world
/// waits on. `Closed` tells every waiter when a popup has closed.
class PopupUI : public engine::Component {
 public:
  /// Raised whenever a popup closes, once `IsShown` reads false.
  static engine::Event<> Closed;

  /// True while the popup is open.
  bool IsShown() const { return _isShown; }

  /// Opens the popup.
  virtual void Show() = 0;
  /// Prepares the popup before it is shown; nothing in the base.
  virtual void Init() {}
  /// Marks the popup closed and raises `Closed`.
  virtual void Close();

 protected:
  /// Open or not, as the popup sets it.
  bool _isShown = false;
};
