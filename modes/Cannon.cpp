#include "modes/Cannon.h"

engine::Event<> Cannon::Unlocked;
engine::Event<> Cannon::Activated;
engine::Event<> Cannon::TimerStarted;
engine::Event<> Cannon::FinishedInteraction;

void Cannon::Interact(Unit&) {}

void Cannon::StopInteraction(Unit&) {}

void Cannon::FinishTimer() {
  CannonState = ::CannonState::Ready;
}
