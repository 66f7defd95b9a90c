#pragma once
#include <vector>

#include "combat/LevelsHandler.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine
class CoinsEffect;
class SliderReward;

/// The screen of a won fight: the kill count and the reward of one DNA badge per enemy of the
/// wave. The skip button takes the plain reward and goes on at once; the claim button stops the
/// dial's needle and plays a rewarded video whose reward multiplies the badges by the needle's
/// zone, bursts coins to the counter and goes on 3 s later. Going on raises the level, sets up the
/// next level, puts the hero back at its start and raises `StartedNewLevel`. Reached through
/// `Instance`.
class WinScreen : public engine::Component {
 public:
  /// The single screen; set in `OnCreated`, cleared when it is destroyed.
  static WinScreen* Instance;
  /// Raised when the screen has set up the next level. The event itself belongs to the level
  /// handler, since the floor's listeners sit below the screens.
  static inline engine::Event<>& StartedNewLevel = LevelsHandler::StartedNewLevel;
  /// Real seconds from the video's reward to the next level.
  static constexpr float kHideAfterRewardSeconds = 3.f;

  // Scene data.
  /// The screen's panel.
  engine::ObjectRef _screen;
  /// Parts of the panel that pop in one after another.
  std::vector<engine::ObjectRef> _elements;
  /// "Total kills: x" and the wave's size.
  engine::Ref<engine::Text> _killsCounter;
  /// The plain reward.
  engine::Ref<engine::Text> _rewardDisplay;
  /// The skip button's transparency.
  engine::Ref<engine::CanvasGroup> _skipButtonCanvasGroup;
  /// The reward dial.
  engine::Ref<SliderReward> _sliderReward;
  /// The claim button: stops the dial.
  engine::Ref<engine::Button> _getRewardButton;
  /// The skip button: the plain reward and the next level.
  engine::Ref<engine::Button> _skipButton;
  /// The coin flight.
  engine::Ref<CoinsEffect> _coinsEffect;

  /// True while the panel is open.
  bool IsShown() const;
  /// True while the single screen's panel is open. What closes over it (the suitcase popup, the
  /// shop) leaves the joystick off: the screen gives it back when it goes on.
  static bool InstanceShown() { return Instance && Instance->IsShown(); }

  /// Opens the screen: the panel pops in, the skip button fades in after 3.5 s, the needle
  /// swings, the game's screen elements hide, the joystick is off; reports "Debriefing Shown".
  void Show();
  /// The skip button: the plain reward onto the hero's stack, "Button Skip", the next level.
  void NextLevelButton();
  /// Closes the screen into the next level (see the class comment) and shows the game's screen
  /// elements again; from the second level on the skin shop's spot appears.
  void Hide();

  /// Claims `Instance` (a second screen destroys its object), becomes the fight's win screen
  /// and the camera's hold on the joystick (`CameraMover::JoystickHeld`, true while open).
  void OnCreated() override;
  /// Listens to the dial's reward.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Gives up `Instance` and the fight's and the camera's hooks.
  void OnDestroyed() override;

 private:
  void GetReward(int multiplier);
  void SetButtonsInteractable(bool interactable);
  void OnClaimClicked();
  engine::Routine HideScreenDelayed(float seconds);
  engine::RoutineHandle _hideRoutine;
};
