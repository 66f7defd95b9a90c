#pragma once

namespace StateMachine {

class StateHandler;
class StateMachine;

/// One behaviour of an enemy. A state only acts through its handler's enemy and only changes
/// the behaviour through `StateMachine::ChangeState`, so entry and exit actions always run.
class State {
 public:
  /// A state of `handler`'s enemy, changed through `machine`.
  State(StateHandler& handler, StateMachine& machine) : _handler(handler), _machine(machine) {}
  virtual ~State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  /// Runs when the machine changes to this state.
  virtual void Enter() {}
  /// Runs once per enemy frame while this state is current.
  virtual void LogicUpdate() {}
  /// Runs when the machine leaves this state.
  virtual void Exit() {}

 protected:
  StateHandler& _handler;
  StateMachine& _machine;
};

}  // namespace StateMachine
