#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

/// The screen shown a while after the hero's death, when the game-wide switch asks for it, whose
/// retry button brings the hero back in the same level: the wave and the fight stay as they are.
/// Its elements pop in one after another. Reached through `Instance`.
class LoseScreen : public engine::Component {
 public:
  /// The single screen; set in `OnCreated`, cleared when it is destroyed.
  static LoseScreen* Instance;

  // Scene data.
  /// The panel.
  engine::ObjectRef _screen;
  /// The elements that pop in, in order.
  std::vector<engine::ObjectRef> _elements;
  /// The retry button; its click calls `TryAgainButton`.
  engine::Ref<engine::Button> _tryAgainButton;

  /// True while the panel is open.
  bool IsShown() const;

  /// Opens the screen: the elements grow from nothing one after another (element i over 0.5 s
  /// after 0.1 + 0.55 i s), the game's screen elements hide and the joystick is switched off.
  void Show();
  /// Closes the screen: joystick on, panel off, the game's screen elements back.
  void Hide();
  /// The retry button: closes the screen, revives the hero and reports "Button Try Again".
  void TryAgainButton();

  /// Claims `Instance` (a second screen destroys its own object) and offers itself to the hero
  /// as its lose screen.
  void OnCreated() override;
  /// Listens to the retry button.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Gives up `Instance` and the hero's hook.
  void OnDestroyed() override;
};
