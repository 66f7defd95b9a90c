#pragma once
#include <glm/vec2.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine
class AreaCollider;

/// A screen button that offers to skip a special mode's reload for a rewarded video. It slides
/// in from the left edge (`Show`) and back out of view (`Hide`), 0.4 s each way; hidden, its
/// object is inactive. It starts hidden: `OnStarted` takes the button's anchored position as
/// the shown one, puts the hidden one the button's width + 20 to its left and slides out.
///
/// Each offer decides in `CheckActivation` whether it applies; it checks itself when the hero is
/// back at its start (`Player::Revived`), when its own events say so, and 2 s of real time
/// after its start. `_available` tells whether its mode has been unlocked in this run.
///
/// The component sits on an object that stays active; `_offerButton` is the button's own object
/// below it, pinned (its anchors on one point), so that its width is its `sizeDelta.x`. A click
/// on `_clickButton` runs `RewardButtonClick`.
class RewardOfferButton : public engine::Component {
 public:
  /// Seconds of the slide in and of the slide out.
  static constexpr float kSlideSeconds = 0.4f;
  /// Pixels between the hidden button's right edge and its shown left edge.
  static constexpr float kHiddenGap = 20.f;
  /// Real seconds after the start at which every offer checks itself.
  static constexpr float kFirstCheckDelay = 2.f;

  // Scene data.
  /// The button's rectangle, slid in and out.
  engine::Ref<engine::RectTransform> _offerButton;
  /// The button whose click runs `RewardButtonClick` (usually on `_offerButton`'s object).
  engine::Ref<engine::Button> _clickButton;
  /// The mode's own countdown (above its spot), when the button repeats it; may be empty.
  engine::Ref<engine::Text> _countdownSource;
  /// Where the button repeats that countdown while it shows; may be empty.
  engine::Ref<engine::Text> _countdownDisplay;

  /// Marks the mode unlocked in this run; never cleared.
  void SetAvailable() { _available = true; }
  /// True once the mode has been unlocked in this run.
  bool Available() const { return _available; }
  /// True while the button is shown or sliding in.
  bool Shown() const { return _shown; }
  /// Where the button sits when shown.
  glm::vec2 ShownButtonPos() const { return _shownButtonPos; }
  /// Where the button sits when hidden.
  glm::vec2 HiddenButtonPos() const { return _hiddenButtonPos; }

  /// Slides the button in; nothing when it is shown already.
  virtual void Show();
  /// Slides the button out, then deactivates its object; nothing when it is hidden already.
  virtual void Hide();
  /// Deactivates the button's object (the end of the slide out).
  virtual void HideOfferButtonObj();
  /// The click: asks for the video. The base offers nothing.
  virtual void RewardButtonClick() {}
  /// The video's reward. The base grants nothing.
  virtual void GetReward() {}
  /// Shows the button when the offer applies. The base offers nothing; each offer decides from
  /// its own mode's state.
  virtual void CheckActivation() {}
  /// Runs `CheckActivation` `time` seconds of real time from now.
  virtual void CheckActivationDelayed(float time);

  /// Listens to `Player::Revived` and to the button's click; an offer that overrides this calls
  /// it.
  void OnEnabled() override;
  /// Stops listening; an offer that overrides this calls it.
  void OnDisabled() override;
  /// Takes the shown and hidden positions and slides the button out; an offer that overrides
  /// this calls it first.
  void OnStarted() override;
  /// Repeats the mode's countdown on the button while it shows, so the player sees what the
  /// video saves.
  void OnFrame() override;

 protected:
  glm::vec2 _shownButtonPos{0.f};
  glm::vec2 _hiddenButtonPos{0.f};
  bool _available = false;
  bool _shown = false;

  /// For the offers' `OnStarted`: entering the base side runs `CheckActivation`, entering the
  /// enemy side `Hide` (the hub's floor zones, as they are now).
  void ListenToFloorZones();
  /// For the offers' `OnDestroyed`: stops listening to the zones, those that still exist.
  void StopListeningToFloorZones();
  /// Puts the hub's hero on `spot`'s centre at floor height, its navigation agent off while it
  /// is moved, so that the spot's trigger catches it.
  static void PlaceHeroOn(const engine::Component& spot);

 private:
  void OnHeroRevived();
  engine::Routine CheckActivationRoutine(float time);

  engine::Ref<engine::Button> _subscribedButton;
  engine::Ref<AreaCollider> _baseSide;
  engine::Ref<AreaCollider> _enemySide;
};
