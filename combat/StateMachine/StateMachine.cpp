/*
 * Switches an enemy's state by pointing at the new one and entering it.
 */
#include "combat/StateMachine/StateMachine.h"

#include "combat/StateMachine/State.h"

namespace StateMachine {

void StateMachine::Initialize(State& startingState) {
  CurrentState = &startingState;
  CurrentState->Enter();
}

void StateMachine::ChangeState(State& newState) {
  if (CurrentState) CurrentState->Exit();
  // Set before `Enter`, which therefore already finds the new state current.
  CurrentState = &newState;
  CurrentState->Enter();
}

}  // namespace StateMachine
