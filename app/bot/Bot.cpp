/*
 * Chains one frame's view into a decision, then into input.
 */
#include "app/bot/Bot.h"

#include "engine/Runtime.h"

namespace bot {

void Bot::Step(engine::Runtime& runtime) {
  // Must come first, since Decide steers by this view.
  _perception.Read(runtime.GetWorld(), runtime.GetScreen(), _view);
  const Action action = _brain.Decide(_view, runtime.GetClock().RealTime());
  _hands.Apply(action, runtime.GetInput());
}

}  // namespace bot
