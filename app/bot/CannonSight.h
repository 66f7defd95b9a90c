#pragma once
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace bot {

/// The parts of the cannon a player tells apart by their look.
enum class CannonPart {
  Spot,       ///< the floor patch to step on (it shows while no turn runs)
  Countdown,  ///< the reload countdown above the cannon
  Target,     ///< the target marker on the battlefield, shown while a shot may be aimed
};

/// What the screen shows of the cannon in one frame.
struct CannonSight {
  std::optional<glm::vec3> spot;      ///< where its floor patch lies, when it shows
  std::optional<float> secondsLeft;   ///< the countdown, when it shows and reads as "mm:ss"
  std::optional<glm::vec3> target;    ///< where the target marker lies, when it shows
  std::optional<glm::vec2> targetOn;  ///< where the marker shows, in pixels
  std::optional<int> shotsLeft;       ///< the shot counter of a turn ("2/3" reads 2), when shown

  /// Forgets the frame.
  void Clear() { *this = CannonSight{}; }
};

}  // namespace bot
