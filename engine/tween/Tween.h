#pragma once
#include <cstdint>
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

/// How a tween or sequence repeats.
enum class LoopType {
  Restart,  ///< every loop plays from the start value to the end value again
  Yoyo,     ///< odd loops (the 2nd, 4th, ...) play backwards, from the end value to the start
};

/// A handle to one tween: the animation of one value towards a target over a duration.
///
/// How a tween plays, the rules the whole facility keeps:
/// - Time. A tween's elapsed time advances in the tween phase of each frame by the frame's game
///   delta (scaled by the clock's time scale), or by its real delta after `SetRealTime`. A tween
///   made during a frame first advances in the next frame's tween phase; one made between frames
///   advances in the next frame.
/// - Start. The start value is read through the getter when the tween starts, after its delay,
///   so a tween made now on a value that changes meanwhile starts from wherever the value is then.
/// - Progress. Each frame the setter receives start + (end - start) x ease(elapsed / duration);
///   rotations interpolate along the shorter arc. Reaching the end sets the exact end value.
/// - Loops. `SetLoops(n)` plays n times in all (-1: forever). Restart loops jump back to the start
///   value; yoyo loops play backwards on odd loops, eased the same way in reverse, so an even
///   number of yoyo loops ends on the start value. The delay applies once, before the first loop.
///   One long frame may cross several loops; the value is where the time says.
/// - Completion. `OnComplete` runs once, after the last loop (never for endless loops), after
///   the final value is set. Duration 0 completes at its first update with the end value.
/// - Owner. Each tween belongs to a scene object; when that object is destroyed the tween is
///   dropped silently: no further setter call, no completion. `KillTweens(owner)` stops them.
/// - Callbacks. A setter, getter or completion may create or kill any tweens, its own included;
///   new ones wait for the next frame and killed slots are reclaimed after the tween phase.
/// - Storage. Tweens live in reused slots with generations; an update allocates nothing. A handle
///   is safe to keep after its tween has ended: it reads inactive and its setters do nothing.
class Tween {
 public:
  /// An empty handle: inactive, every call does nothing.
  Tween() = default;

  /// Sets the easing (`kDefaultEase` until set).
  Tween& SetEase(Ease ease);
  /// Waits `seconds` (game or real time, like the tween) before starting; once, before the
  /// first loop. Ignored with a warning once the tween is part of a sequence.
  Tween& SetDelay(float seconds);
  /// Plays `count` times in all (-1: forever; 0 counts as 1). Ignored with a warning once the
  /// tween is part of a sequence, whose timeline was laid out with the old count.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Runs `fn` once after the last loop. Inside a sequence it runs each time the sequence's
  /// playback reaches the end of this tween going forwards.
  Tween& OnComplete(std::function<void()> fn);
  /// Counts real time, unaffected by the time scale (game time until set). Ignored with a
  /// warning once the tween is part of a sequence, which drives it with its own time.
  Tween& SetRealTime(bool realTime = true);

  /// Stops the tween. Without `complete` the value stays exactly where it is and no completion
  /// runs; with it the final value is set (the start value for an even number of yoyo loops,
  /// the end value for endless loops) and the completion runs. Nothing for an inactive handle.
  void Kill(bool complete = false);
  /// True until the tween has completed, been killed or lost its owner.
  bool IsActive() const;

  /// Handles are equal when they name the same tween.
  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenManager;
  friend class Sequence;
  Tween(uint32_t manager, uint32_t index, uint32_t generation)
      : _manager(manager), _index(index), _generation(generation) {}

  uint32_t _manager = 0;  // serial of the manager; 0 for an empty handle
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

/// Tweens a float of `owner` from its value when the tween starts to `to` over `duration`
/// seconds, through `get` and `set`, on the current run's tweens.
Tween TweenFloat(ObjectRef owner, std::function<float()> get, std::function<void(float)> set,
                 float to, float duration);
/// Tweens a 2-vector (e.g. an anchored screen position or a texture offset); see `TweenFloat`.
Tween TweenVec2(ObjectRef owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                glm::vec2 to, float duration);
/// Tweens a 3-vector; see `TweenFloat`.
Tween TweenVec3(ObjectRef owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                glm::vec3 to, float duration);
/// Tweens a 4-vector (e.g. a colour); see `TweenFloat`.
Tween TweenVec4(ObjectRef owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                glm::vec4 to, float duration);
/// Tweens a rotation along the shorter arc (spherical interpolation); see `TweenFloat`.
Tween TweenQuat(ObjectRef owner, std::function<glm::quat()> get, std::function<void(glm::quat)> set,
                glm::quat to, float duration);

/// Kills every tween and sequence that belongs to `owner`, including tweens of `owner` inside
/// other objects' sequences (those sequences play on without them). Without `complete` the
/// object stays exactly where it is and no completion runs; with it final values are set and
/// completions run. Tweens made by those completions are not killed. Returns how many were
/// killed (a sequence counts once, with its own children).
int KillTweens(ObjectRef owner, bool complete = false);

}  // namespace engine
