#pragma once

namespace StateMachine {

class State;

/// Holds the current behaviour of one enemy and is the only way to change it.
class StateMachine {
 public:
  /// The state whose `LogicUpdate` runs each frame; null before `Initialize`.
  State* CurrentState = nullptr;

  /// Makes `startingState` current and enters it.
  void Initialize(State& startingState);
  /// Exits the current state, makes `newState` current and enters it. Changing to the state
  /// already current exits and enters it again.
  void ChangeState(State& newState);
};

}  // namespace StateMachine
