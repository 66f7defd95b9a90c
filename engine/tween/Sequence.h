#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

/// A handle to a sequence: one timeline of tweens, intervals and callbacks that plays as a unit.
///
/// Building. Items are laid out on the timeline as they are added, before the sequence first
/// plays (later additions are refused with a warning). `Append` puts an item at the end of
/// everything so far, `Join` at the start of the previously added item, `Insert` at a given time.
/// A tween takes its delay plus duration x loops of the timeline (endless loops count as one,
/// with a warning). From then on the sequence alone drives it: the tween keeps its own easing
/// but plays on the sequence's time, real or game.
///
/// Playing. The sequence's time advances like a tween's (see `Tween`; it has no delay) and is
/// mapped through the sequence's own easing (Linear unless set) to a timeline position, so that
/// easing shapes the whole timeline, not each step. Children are evaluated at that position in
/// the order they were added. A child reads its start value when the timeline first enters its
/// span (after its delay); a child passed over in one long frame still gets its end value, and
/// the completion of a child runs when playback reaches its end going forwards. Callbacks run
/// when the playback position passes them, in either direction.
///
/// Loops. On a restart loop the children are set back to their first start values (latest
/// first) and the timeline replays from them; yoyo loops play the timeline backwards on odd
/// loops. `OnComplete` runs once after the last loop, never for endless loops.
///
/// Owners. The sequence's owner (optional) drops the sequence and its children silently when it
/// is destroyed; a child whose own owner is destroyed, or that is killed, is skipped while the
/// rest of the timeline plays on.
class Sequence {
 public:
  /// An empty handle: inactive, every call does nothing.
  Sequence() = default;

  /// Puts `tween` at the end of the timeline.
  Sequence& Append(Tween tween);
  /// Extends the timeline by `seconds` of nothing.
  Sequence& AppendInterval(float seconds);
  /// Puts `tween` at `atTime` seconds of the timeline, extending it if needed.
  Sequence& Insert(float atTime, Tween tween);
  /// Puts `tween` at the start of the item added last (tween, interval or callback).
  Sequence& Join(Tween tween);
  /// Puts a call to `fn` at the end of the timeline.
  Sequence& AppendCallback(std::function<void()> fn);

  /// Sets the easing of the whole timeline (Linear until set).
  Sequence& SetEase(Ease ease);
  /// Plays `count` times in all (-1: forever; 0 counts as 1).
  Sequence& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Counts real time, unaffected by the time scale (game time until set).
  Sequence& SetRealTime(bool realTime = true);
  /// Runs `fn` once after the last loop.
  Sequence& OnComplete(std::function<void()> fn);

  /// Stops the sequence and its children. Without `complete` every value stays where it is and
  /// nothing runs; with it the timeline jumps to the end of its last loop (the current loop for
  /// endless ones), running what that passes, and then the completion.
  void Kill(bool complete = false);
  /// True until the sequence has completed, been killed or lost its owner.
  bool IsActive() const;
  /// Length of one loop of the timeline in seconds (0 for an inactive handle).
  float Duration() const;

  /// Handles are equal when they name the same sequence.
  friend bool operator==(const Sequence&, const Sequence&) = default;

 private:
  friend class TweenManager;
  Sequence(uint32_t manager, uint32_t index, uint32_t generation)
      : _manager(manager), _index(index), _generation(generation) {}

  uint32_t _manager = 0;
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

/// Makes an empty sequence on the current run's tweens. With an `owner` the sequence belongs to
/// that object: destroying it drops the sequence, `KillTweens(owner)` kills it.
Sequence MakeSequence(ObjectRef owner = {});

}  // namespace engine
