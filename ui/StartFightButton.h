#pragma once
#include <functional>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class ParticleEffect;
}  // namespace engine

/// The on-screen button that starts a fight. The start place offers it while the hero stands
/// there and the fight start withdraws it; it fades and grows in over 0.3 s and out the same
/// way. It is not offered while the suitcase popup is open, without monsters, without a living
/// enemy to fight, or during a fight in which every monster of the area already fights. Its click
/// calls `FightHandler::StartFight`.
class StartFightButton : public engine::Component {
 public:
  /// Seconds of the fade and growth.
  static constexpr float kFadeSeconds = 0.3f;

  /// Whether the suitcase offer popup is open; set by the popup. Unset: closed.
  static std::function<bool()> SuitcasePopupOpen;
  /// Raised by the suitcase offer popup when it shows (true) or hides (false).
  static engine::Event<bool> SuitcasePopupShown;

  // Scene data.
  /// The element's transparency group; taken from the element when not set.
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  /// The effect around the button, shown once it has faded in.
  engine::Ref<engine::ParticleEffect> _fx;

  /// True when the last call was `Show`.
  bool IsShown() const { return _shown; }

  /// Offers the button unless the rules above hold it back.
  void Show();
  /// Withdraws the button.
  void Hide();
  /// The click: starts the fight.
  void OnClick();

  /// Takes the transparency group, becomes the button the fight hooks drive and hides itself
  /// until offered (the scene builds the button active so that this runs at the start).
  void OnCreated() override;
  /// Listens to the suitcase popup while the button is up.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Gives up the hooks.
  void OnDestroyed() override;

 private:
  bool CanShow() const;
  void OnSuitcasePopupShown(bool shown);

  bool _shown = false;
};
