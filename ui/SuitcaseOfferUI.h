#pragma once
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "ui/PopupUI.h"
#include "ui/StartFightButton.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine
class CoinsEffect;

/// The suitcase's popup, the game's only popup: it offers a sum of money that grows with the
/// base (six tenths of the base upgrade's price), paid by a rewarded video ("SuitcaseOffer") or
/// skipped with a button that fades in after two seconds. A claimed reward goes onto the hero's
/// stack with a coin flight and the popup closes 2.7 s of real time later; closing scales the
/// panel out and lets the suitcase that opened it go.
///
/// Life: built active, it hooks itself up and hides -> `Init` + `Show` (the suitcase's touch) ->
/// claim (reward, 2.7 s) or skip -> `Hide` (0.3 s scale-out) -> `Close`.
class SuitcaseOfferUI : public PopupUI {
 public:
  /// Raised with true when the popup opens and false when it closes. The event belongs to the
  /// fight button, which sits below the popup and hides while it is open.
  static inline engine::Event<bool>& Shown = StartFightButton::SuitcasePopupShown;
  /// Raised when a video's reward has paid the suitcase (with "RV Completed Suitcase"), for
  /// whoever keeps count of the claims.
  static engine::Event<> ClaimedWithVideo;
  /// The video's placement name.
  static constexpr const char* kPlacement = "SuitcaseOffer";
  /// Share of the base upgrade's price that the suitcase holds.
  static constexpr float kRewardShare = 0.6f;
  /// Real seconds from a granted reward to the popup's close.
  static constexpr float kCloseAfterRewardSeconds = 2.7f;
  /// Seconds before the skip button starts fading in, and of the fade.
  static constexpr float kSkipDelaySeconds = 2.f;
  static constexpr float kSkipFadeSeconds = 0.25f;
  /// Seconds of the panel's scale in and out.
  static constexpr float kPanelSeconds = 0.3f;

  // Scene data.
  /// The skip button's transparency; its object is the skip button.
  engine::Ref<engine::CanvasGroup> _skipButtonGroup;
  /// The panel that scales in and out.
  engine::ObjectRef _uiPanel;
  /// Shows the reward ("+$120").
  engine::Ref<engine::Text> _rewardText;
  /// The claim-with-video button's object.
  engine::ObjectRef _rvClaimButton;
  /// A claim-without-video button, wired to `ClaimButtonFree`; the game never shows or hides it.
  engine::ObjectRef _freeClaimButton;
  /// The coin flight to the money counter.
  engine::Ref<CoinsEffect> _coinsEffect;

  /// The money offered (25 until `Init` reads the base's price).
  int Reward() const { return _reward; }

  /// The reward for a base upgrade price of `cost`: six tenths of it, in single precision,
  /// truncated towards zero.
  static int RewardFor(int cost);

  /// Reads the reward off the base upgrade spot's current price.
  void Init() override;
  /// Opens the popup: the reward text, the panel scaling in, the claim button, the skip button
  /// fading in after 2 s; the game's screen elements hide; raises `Shown(true)`.
  void Show() override;
  /// Marks the popup closed (`Closed`), hides it and raises `Shown(false)`.
  void Close() override;
  /// Closes the popup with its animation: the game's screen elements come back, a new suitcase
  /// may drop, and the panel scales out into `Close`.
  void Hide();

  /// The claim button: plays the video, whose reward pays; reports "Button Suitcase Reward".
  /// Without a ready video nothing else happens and the popup stays open. Once the popup is
  /// closing (`Hide`), a press does nothing.
  void ClaimButtonRV();
  /// The free claim button: pays at once; nothing once the popup is closing.
  void ClaimButtonFree();
  /// The skip button: closes without a reward; reports "Button Suitcase Skip". Nothing once the
  /// popup is closing, so a second press during the scale-out is not reported again.
  void SkipButton();

  /// Becomes the hub's popup and sets the hooks through which the enemies and the fight button
  /// ask whether it is open and enemies place a suitcase, then hides until a suitcase opens it
  /// (the scene builds it active so that this runs at the start).
  void OnCreated() override;
  /// Wires the buttons' clicks.
  void OnEnabled() override;
  /// Unwires them.
  void OnDisabled() override;
  /// Gives up the hooks it set.
  void OnDestroyed() override;

 private:
  void GetRewardRV();
  void GetReward();
  engine::Routine ClosePopupDelayed(float seconds);

  int _reward = 25;
  // Set from `Hide` until the next `Show`: the panel is scaling out and its buttons, still on
  // screen, take no more presses.
  bool _closing = false;
  engine::RoutineHandle _closeRoutine;
};
