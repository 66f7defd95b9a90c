#pragma once
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/bot/Walker.h"

namespace bot {

struct Action;
struct SeenButton;
struct View;

/// How the bot plays the cannon, as a player would from what the screen shows. It remembers
/// where the cannon's floor patch lies and when it will be ready: as the countdown last read
/// says, 300 s after a turn it played, at once when it never saw a countdown (it learns
/// better on arriving, if one shows then). When the cannon is ready, the bot may leave what it
/// is doing and enemies stand within the marker's reach, it walks onto the patch: balls fired at
/// an empty battlefield are lost. With videos watched it takes the offer that skips the reload
/// only while a fight is about to start or runs and enemies are in reach, and not again
/// in the same fight. In a turn
/// (the shot counter shows) it waits for the target marker to hold still on the screen (the camera
/// has arrived), presses, drags until the marker lies on the thickest group of enemies within the
/// marker's reach, and lets go: the shot. It does this for each shot until the counter goes.
class CannonPlay {
 public:
  /// World units the marker moves per pixel of drag, as a player learns it from the game.
  static constexpr float kUnitsPerPixel = 0.025f;
  /// Seconds of the cannon's reload.
  static constexpr double kReload = 300.0;
  /// Seconds after a turn ends, or the offer was tapped, before the offer is taken again: longer
  /// than a fight, so one turn serves a fight.
  static constexpr double kOfferRest = 90.0;

  /// Plays with videos (`watchVideos`: the offer that skips the reload is taken) or without.
  explicit CannonPlay(bool watchVideos = false) : _watchVideos(watchVideos) {}

  /// The action while the cannon is in play, or nothing when it is not (the brain goes on with
  /// its other goals). `mayLeave` is false while the bot is paying into a spot.
  std::optional<Action> Decide(const View& view, double now, bool mayLeave);

  /// The cannon's offer to tap now, or null: only with videos watched, outside a turn, while
  /// `fightNear` (a fight is about to start or runs) and enemies stand within the marker's
  /// reach, and not within `kOfferRest` of the last turn or tap. Call every frame, after `Decide`.
  const SeenButton* OfferToTap(const View& view, double now, bool fightNear) const;
  /// The tap of `OfferToTap`'s button was made.
  void OfferTapped(double now) { _offerAfter = now + kOfferRest; }

  /// True when an enemy in `view` stands where a ball can reach it.
  static bool EnemiesInReach(const View& view);

  /// Keeps the walks to the cannon more than `radius` from `place` (nothing: straight).
  void Avoid(std::optional<glm::vec3> place, float radius) { _walker.Avoid(place, radius); }

  /// True while a turn of the cannon runs, as its shot counter shows.
  bool InTurn() const { return _inTurn; }
  /// Shots the bot has let go so far.
  int ShotsReleased() const { return _released; }

 private:
  void Remember(const View& view, double now);
  Action Aim(const View& view, double now);
  glm::vec3 ChooseTarget(const View& view) const;

  bool _watchVideos = false;
  double _offerAfter = 0.0;  // the offer waits until then after a turn or a tap
  Walker _walker;
  std::optional<glm::vec3> _spot;
  double _readyAt = 0.0;
  bool _inTurn = false;
  double _walkSince = -1.0;
  // Aiming: where the finger is, since when the marker held still, and since when it aims.
  std::optional<glm::vec2> _finger;
  glm::vec2 _markerOn{0.f};
  double _stillSince = -1.0;
  double _aimSince = -1.0;
  int _released = 0;
};

}  // namespace bot
