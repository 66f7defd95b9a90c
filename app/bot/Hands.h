#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "app/bot/Brain.h"

namespace engine {
class Input;
}

namespace bot {

/// Acts through a player's input only: the stick of the on-screen joystick (the input's stick
/// override, never past full deflection, so the hero walks at its own speed) and taps, each a
/// press at a screen point queued for one frame and its release at the same point queued for
/// the next, as a finger does. A tap asked for while one is still under way is dropped, and so
/// is one asked for while a finger is held (`Action::hold`: a press, moves, and the release once
/// the hold is no longer asked for).
class Hands {
 public:
  /// Queues `action` on `input`, to be read from its next frame on.
  void Apply(const Action& action, engine::Input& input);
  /// True while a press waits for its release.
  bool Tapping() const { return _releaseAt.has_value(); }

 private:
  std::optional<glm::vec2> _releaseAt;
  std::optional<glm::vec2> _holding;
};

}  // namespace bot
