/*
 * Answers the animator's right and left step events with a step sound and, while the wide walk is
 * on, passes the matching foot to whoever listens to the static `Stepped`.
 */
#include "units/PlayerAnimationEvents.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "services/SoundHandler.h"

engine::Event<Foot> PlayerAnimationEvents::Stepped;

void PlayerAnimationEvents::RightStep() {
  Stepped.Raise(Foot::Right);
}

void PlayerAnimationEvents::LeftStep() {
  Stepped.Raise(Foot::Left);
}

void PlayerAnimationEvents::OnAnimationEvent(std::string_view name) {
  // The id is looked up once, at the first event, and then shared by every instance.
  static const int walkingWide = engine::Animator::ParameterId("walkingWide");
  const bool footfall = name == engine::Animator::kRightStep || name == engine::Animator::kLeftStep;
  // Every footfall of the hero is heard, the ordinary walk's too; only the wide walk stomps.
  if (footfall) SoundHandler::Cue(GameSound::Step);
  const engine::Animator* animator = GetComponent<engine::Animator>();
  if (!animator || !animator->GetBool(walkingWide)) return;
  if (name == engine::Animator::kRightStep) {
    RightStep();
  } else if (name == engine::Animator::kLeftStep) {
    LeftStep();
  }
}
