#pragma once
#include <string_view>

#include "engine/anim/AnimatorEventReceiver.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "units/Foot.h"

/// Sits next to a hero model's animator and turns the footfalls of its walk into the scene-wide
/// `Stepped` event, on which the hero stomps.
///
/// The animator runs one walking cycle for every walk, but only the giant's wide walk puts its
/// feet down hard enough to stomp: footfalls are passed on while the animator's "walkingWide" is
/// set, and ignored during the ordinary walk.
class PlayerAnimationEvents : public engine::Component, public engine::AnimatorEventReceiver {
 public:
  /// Raised with the foot at each stomping footfall of any hero model.
  static engine::Event<Foot> Stepped;

  /// The right foot came down: raises `Stepped(Right)`.
  void RightStep();
  /// The left foot came down: raises `Stepped(Left)`.
  void LeftStep();

  /// The animator's events "RightStep" and "LeftStep" during the wide walk.
  void OnAnimationEvent(std::string_view name) override;
};
