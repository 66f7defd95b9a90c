#include "app/bot/CannonPlay.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/bot/Brain.h"
#include "app/bot/Looks.h"
#include "app/bot/View.h"

namespace bot {
namespace {

// Where the marker can go, as a player finds out by dragging it.
constexpr float kMinX = -6.5f, kMaxX = 6.5f, kMinZ = 5.f, kMaxZ = 19.f;
// Enemies this close to a point are caught by a ball landing there.
constexpr float kBlast = 2.f;
// The marker has held still (the camera has arrived) when it moved less than this many pixels
// for this long.
constexpr float kStillPixels = 1.f;
constexpr double kStillSeconds = 0.4;
// Close enough to let go, and the longest aim before letting go anyway.
constexpr float kOnTarget = 0.25f;
constexpr double kAimPatience = 4.0;
// The most the finger moves in one frame, in pixels, and how far it keeps from the edges.
constexpr float kFingerStep = 24.f;
constexpr float kEdge = 20.f;
// Seconds on the patch without a turn beginning before the cannon is left for a while.
constexpr double kWalkPatience = 12.0;
constexpr double kRetryLater = 30.0;

float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

glm::vec3 InReach(glm::vec3 p) {
  return {std::clamp(p.x, kMinX, kMaxX), p.y, std::clamp(p.z, kMinZ, kMaxZ)};
}

glm::vec2 OnGlass(glm::vec2 p, glm::vec2 screen) {
  return {std::clamp(p.x, kEdge, std::max(kEdge, screen.x - kEdge)),
          std::clamp(p.y, kEdge, std::max(kEdge, screen.y - kEdge))};
}

}  // namespace

void CannonPlay::Remember(const View& view, double now) {
  const CannonSight& sight = view.cannon;
  const bool inTurn = sight.shotsLeft.has_value();
  if (_inTurn && !inTurn) {
    _readyAt = now + kReload;        // the turn is over: the reload runs
    _offerAfter = now + kOfferRest;  // one turn a fight is enough: the offer waits
  }
  _inTurn = inTurn;
  if (sight.spot) _spot = *sight.spot;
  // The countdown says when; once that time has come, the patch without a countdown is ready.
  if (sight.secondsLeft) _readyAt = now + *sight.secondsLeft + 1.0;
}

std::optional<Action> CannonPlay::Decide(const View& view, double now, bool mayLeave) {
  Remember(view, now);
  if (_inTurn) {
    _walkSince = -1.0;
    return Aim(view, now);
  }
  _finger.reset();
  _stillSince = -1.0;
  // A walk once begun goes on though the enemies leave the picture as the camera follows.
  if (!_spot || now < _readyAt || !mayLeave || !view.hero ||
      (_walkSince < 0.0 && !EnemiesInReach(view))) {
    _walkSince = -1.0;
    return std::nullopt;
  }
  if (_walkSince < 0.0) {
    _walkSince = now;
    _walker.Reset();
  }
  if (now - _walkSince > kWalkPatience || _walker.GaveUp()) {
    // It does not start: leave it and look again later.
    _readyAt = now + kRetryLater;
    _walkSince = -1.0;
    return std::nullopt;
  }
  Action a;
  a.stick = _walker.Toward(*view.hero, *_spot, now, 0.2f);
  return a;
}

bool CannonPlay::EnemiesInReach(const View& view) {
  return std::any_of(view.things.begin(), view.things.end(), [](const SeenThing& t) {
    return t.kind == ThingKind::Enemy && Flat(t.position, InReach(t.position)) <= kBlast;
  });
}

const SeenButton* CannonPlay::OfferToTap(const View& view, double now, bool fightNear) const {
  if (!_watchVideos || _inTurn || !fightNear || now < _offerAfter || !EnemiesInReach(view))
    return nullptr;
  for (const SeenButton& button : view.buttons) {
    if (Looks::IsCannonOffer(button.name)) return &button;
  }
  return nullptr;
}

glm::vec3 CannonPlay::ChooseTarget(const View& view) const {
  const glm::vec3 marker = view.cannon.target.value_or(glm::vec3(0.f, 0.f, 10.f));
  std::optional<glm::vec3> best;
  int bestCount = 0;
  for (const SeenThing& t : view.things) {
    if (t.kind != ThingKind::Enemy) continue;
    const glm::vec3 at = InReach(t.position);
    int count = 0;
    for (const SeenThing& o : view.things)
      if (o.kind == ThingKind::Enemy && Flat(o.position, at) <= kBlast) ++count;
    if (count > bestCount ||
        (count == bestCount && best && Flat(at, marker) < Flat(*best, marker))) {
      best = at;
      bestCount = count;
    }
  }
  // No enemy in sight: the middle of the battlefield.
  return best.value_or(InReach(glm::vec3(0.f, marker.y, 10.f)));
}

Action CannonPlay::Aim(const View& view, double now) {
  Action none;
  const CannonSight& sight = view.cannon;
  if (!sight.target || !sight.targetOn || sight.shotsLeft.value_or(0) <= 0) {
    // Between shots the marker is away; the finger is already off the glass.
    _finger.reset();
    _stillSince = -1.0;
    return none;
  }
  if (!_finger) {
    // Wait for the view to settle, so the marker's place on the glass means something.
    if (_stillSince < 0.0 || glm::length(*sight.targetOn - _markerOn) > kStillPixels) {
      _stillSince = now;
      _markerOn = *sight.targetOn;
      return none;
    }
    if (now - _stillSince < kStillSeconds) return none;
    // Press where the whole drag fits on the glass.
    const glm::vec3 goal = ChooseTarget(view);
    const glm::vec2 drag{(goal.x - sight.target->x) / kUnitsPerPixel,
                         (goal.z - sight.target->z) / kUnitsPerPixel};
    glm::vec2 at = OnGlass(view.screenSize * glm::vec2(0.5f, 0.4f) - drag * 0.5f, view.screenSize);
    // A press on a button is the button's: press beside it.
    for (const SeenButton& b : view.buttons) {
      if (!b.rect.Contains(at)) continue;
      at.y = b.rect.y > kEdge * 3.f ? b.rect.y - kEdge : b.rect.y + b.rect.height + kEdge;
      at = OnGlass(at, view.screenSize);
    }
    _finger = at;
    _aimSince = now;
    Action press;
    press.hold = _finger;
    return press;
  }
  const glm::vec3 goal = ChooseTarget(view);
  const glm::vec2 error{goal.x - sight.target->x, goal.z - sight.target->z};
  if (glm::length(error) <= kOnTarget || now - _aimSince > kAimPatience) {
    // Let go: the ball flies.
    _finger.reset();
    _stillSince = -1.0;
    ++_released;
    return none;
  }
  glm::vec2 step = error / kUnitsPerPixel;
  step.x = std::clamp(step.x, -kFingerStep, kFingerStep);
  step.y = std::clamp(step.y, -kFingerStep, kFingerStep);
  _finger = OnGlass(*_finger + step, view.screenSize);
  Action a;
  a.hold = _finger;
  return a;
}

}  // namespace bot
