/*
 * Draws each new bound from the shared game random source.
 */
#include "combat/StateMachine/FrameCounter.h"

#include "engine/Runtime.h"

namespace StateMachine {

void FrameCounter::Restart() {
  _frameSkip = engine::GameRandom().Range(2, 4);
  _frameSkipped = 0;
}

}  // namespace StateMachine
