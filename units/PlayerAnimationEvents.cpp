#include "units/PlayerAnimationEvents.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

engine::Event<Foot> PlayerAnimationEvents::Stepped;

void PlayerAnimationEvents::RightStep() {
  Stepped.Raise(Foot::Right);
}

void PlayerAnimationEvents::LeftStep() {
  Stepped.Raise(Foot::Left);
}

void PlayerAnimationEvents::OnAnimationEvent(std::string_view name) {
  static const int walkingWide = engine::Animator::ParameterId("walkingWide");
  const engine::Animator* animator = GetComponent<engine::Animator>();
  if (!animator || !animator->GetBool(walkingWide)) return;
  if (name == engine::Animator::kRightStep) {
    RightStep();
  } else if (name == engine::Animator::kLeftStep) {
    LeftStep();
  }
}
