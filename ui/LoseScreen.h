#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// The screen shown a while after the hero's death, whose retry button brings the hero back.
/// Its elements pop in one after another. Reached through `Instance`. The screen answers the
/// hero's `Player::ShowLoseScreen` hook: it opens when `GlobalSettings.ShowLoseScreen` asks for
/// it. Its own object is built active (its panel `_screen` hidden), so it is created and answers
/// from the start.
class LoseScreen : public engine::Component {
 public:
  /// The single screen; set in `OnCreated`, cleared when it is destroyed.
  static LoseScreen* Instance;

  // Scene data.
  /// The panel.
  engine::ObjectRef _screen;
  /// The elements that pop in, in order.
  std::vector<engine::ObjectRef> _elements;

  /// Opens the screen: the elements grow from nothing one after another (element i over 0.5 s
  /// after 0.1 + 0.55 i s), the game's screen elements hide and the joystick is switched off.
  void Show();
  /// Closes the screen: joystick on, panel off, the game's screen elements back.
  void Hide();
  /// The retry button: closes the screen, revives the hero and reports "Button Try Again".
  void TryAgainButton();

  /// Claims `Instance` and sets the hero's `Player::ShowLoseScreen` hook; a second screen
  /// destroys its own object.
  void OnCreated() override;
  /// Sets the hook again (the single screen only), should anything have cleared it.
  void OnEnabled() override;
  /// Gives up `Instance` and clears the hook.
  void OnDestroyed() override;

 private:
  // The hook: shows the screen when the game settings ask for one; true when it was shown.
  static bool ShowAfterDeath();
};
