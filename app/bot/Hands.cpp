/*
 * Turns each frame's action into a stick override and at most one pointer event, with a tap's
 * release or a hold carried over to later calls.
 */
#include "app/bot/Hands.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"

namespace bot {

void Hands::Apply(const Action& action, engine::Input& input) {
  glm::vec2 stick = action.stick;
  const float length = glm::length(stick);
  // A NaN length would fail the `> 1.f` test and slip through, so it is caught first.
  if (!std::isfinite(length)) {
    stick = glm::vec2(0.f);
  } else if (length > 1.f) {
    stick /= length;
  }
  input.SetStickOverride(stick == glm::vec2(0.f) ? std::nullopt : std::optional<glm::vec2>(stick));

  // A tap still pressed is lifted below first; the hold then starts on the next call.
  if (action.hold && !_releaseAt) {
    if (!_holding) {
      input.QueuePointerDown(action.hold->x, action.hold->y);
    } else if (*_holding != *action.hold) {
      input.QueuePointerMove(action.hold->x, action.hold->y);
    }
    _holding = action.hold;
    return;
  }
  // Lifts at the last held point, dropping any tap asked for in this call.
  if (_holding) {
    input.QueuePointerUp(_holding->x, _holding->y);
    _holding.reset();
    return;
  }
  if (_releaseAt) {
    input.QueuePointerUp(_releaseAt->x, _releaseAt->y);
    _releaseAt.reset();
  } else if (action.tap) {
    input.QueuePointerDown(action.tap->x, action.tap->y);
    _releaseAt = action.tap;
  }
}

}  // namespace bot
