#pragma once
#include "engine/scene/Component.h"

/// A screen button that offers to skip a special mode's reload for a rewarded video. So far it
/// only knows whether its mode has been unlocked in this run and checks itself each time the
/// hero is back at its start (`Player::Revived`); the button itself, its slide in and out and
/// the video come with the modes.
class RewardOfferButton : public engine::Component {
 public:
  /// Marks the mode unlocked in this run; never cleared.
  void SetAvailable() { _available = true; }
  /// True once the mode has been unlocked in this run.
  bool Available() const { return _available; }

  /// Shows the button when the offer applies. The base offers nothing; each offer decides from
  /// its own mode's state.
  virtual void CheckActivation() {}

  /// Listens to `Player::Revived`; an offer that overrides this calls it.
  void OnEnabled() override;
  /// Stops listening; an offer that overrides this calls it.
  void OnDisabled() override;

 protected:
  bool _available = false;

 private:
  void OnHeroRevived();
};
