#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "app/bot/View.h"

namespace bot {

/// How the bot plays the special modes' extras before a fight: it walks into the giant-mode
/// capsule when it may be ready, and, when videos are watched, taps the giant-mode offer to skip
/// its reload when it shows (an offer shows only while its mode reloads, so the mode would help).
/// It remembers what a player would: where the capsule stands (looking at the base's sides now and
/// then until it has seen it) and when its countdown said it would be ready. (The cannon's offer
/// is `CannonPlay`'s.) A giant hero and a
/// ready capsule look alike, so after stepping in it comes back a while later to see.
class GiantPlay {
 public:
  /// Seconds a walk to the capsule may take before it is left for a while.
  static constexpr double kWalkPatience = 20.0;
  /// Seconds after stepping in, or after a walk that did not reach it, before the capsule is
  /// tried again.
  static constexpr double kRecheckAfter = 60.0;
  /// Seconds between two taps on an offer.
  static constexpr double kTapPatience = 15.0;
  /// How near the capsule's centre the hero counts as inside.
  static constexpr float kInside = 0.6f;
  /// Until the capsule has been seen: seconds between two looks at the base's sides.
  static constexpr double kLookEvery = 120.0;
  /// How far aside from home the hero walks to look.
  static constexpr float kLookAside = 5.f;
  /// Seconds one look may take.
  static constexpr double kLookPatience = 8.0;

  /// What to do first: walk somewhere or tap a button (one of them).
  struct Move {
    std::optional<glm::vec3> walkTo;  ///< where to walk
    std::optional<SeenButton> tap;    ///< what to tap
  };

  /// Plays with videos (`watchVideos`) or without.
  explicit GiantPlay(bool watchVideos) : _watchVideos(watchVideos) {}

  /// Learns from what the frame shows; every frame, with the hero's last known place.
  void Look(const View& view, glm::vec3 hero, double now);
  /// Before the bot goes to fight, with the hero at `hero` and its start at `home`: the move
  /// that comes first, or nothing. Taps are offered only when `canTap` (the bot's hands are
  /// free for one).
  std::optional<Move> BeforeFight(const View& view, glm::vec3 home, glm::vec3 hero, double now,
                                  bool canTap);

 private:
  double NextTry() const { return _readyAt > _retryAt ? _readyAt : _retryAt; }

  bool _watchVideos = false;
  std::optional<glm::vec3> _capsule;
  double _readyAt = 0.0;
  double _retryAt = 0.0;
  double _walkSince = -1.0;
  double _lastTapAt = -1e9;
  double _nextLookAt = kLookEvery;  // nothing opens on the sides in the first minutes
  double _lookSince = -1.0;
  bool _lookLeft = true;
};

/// Reads a countdown written as minutes and seconds ("03:16" is 196); nothing for any other
/// text.
std::optional<int> ReadCountdown(const std::string& text);

}  // namespace bot
