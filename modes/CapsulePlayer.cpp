#include "modes/CapsulePlayer.h"

engine::Event<> CapsulePlayer::Unlocked;
engine::Event<> CapsulePlayer::Activated;
engine::Event<> CapsulePlayer::TimerStarted;
engine::Event<> CapsulePlayer::Deactivated;

void CapsulePlayer::Interact(Unit&) {}

void CapsulePlayer::StopInteraction(Unit&) {}

void CapsulePlayer::FinishTimer() {
  CapsulePlayerState = ::CapsulePlayerState::Ready;
}
