#pragma once
#include "combat/StateMachine/State.h"

namespace StateMachine {

/// The enemy is dead: it does nothing more while its body waits to be removed.
class DeathState : public State {
 public:
  using State::State;
};

}  // namespace StateMachine
