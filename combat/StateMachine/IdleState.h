#pragma once
#include "combat/StateMachine/State.h"

namespace StateMachine {

/// Standing still; kept for completeness of the behaviour set, nothing changes to it.
class IdleState : public State {
 public:
  using State::State;
};

}  // namespace StateMachine
