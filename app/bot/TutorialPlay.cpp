// How the bot takes the guide arrows of a new player's first steps: the bobbing arrow is a
// strong hint of where to go next, so while one shows the bot goes there first, as long as
// there is something to do: pays the spot under it when it carries the spot's currency, takes
// the pickups lying around it, goes to fight from the start place once it has monsters, or
// walks onto a place (the cannon, the giant-mode capsule) once. When only the arrow at the
// hero's feet shows, it walks the way that arrow points. Otherwise it plays as it always does.
#include <algorithm>

#include <glm/geometric.hpp>

#include "app/bot/Brain.h"

namespace bot {
namespace {

// A spot, place or heap closer than this to the arrow is the arrow's target.
constexpr float kUnderArrow = 0.8f;
// Pickups this close to the arrow belong to the heap it points at.
constexpr float kHeapReach = 2.5f;
// How far ahead a walk along the feet arrow aims.
constexpr float kHeadingStep = 3.f;
// How close the hero stands on a place to use it.
constexpr float kOnPlace = 0.4f;

float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

std::optional<Action> Brain::FollowArrow(const View& view, double now) {
  if (view.targetArrow) {
    if (!_arrowAt || Flat(*_arrowAt, *view.targetArrow) > kUnderArrow) _arrowVisited.reset();
    _arrowAt = view.targetArrow;
  } else if (_arrowAt && view.OnScreen(*_arrowAt)) {
    _arrowAt.reset();  // it should show there and does not: that step is done
  }

  if (!_arrowAt) {
    // The target is off screen: the arrow at the feet shows the way, unless it points back at
    // a place already tried.
    if (!view.arrowHeading) return std::nullopt;
    if (_arrowVisited) {
      const glm::vec3 d{_arrowVisited->x - _hero.x, 0.f, _arrowVisited->z - _hero.z};
      if (glm::length(d) < 1e-3f || glm::dot(glm::normalize(d), *view.arrowHeading) > 0.95f)
        return std::nullopt;
    }
    _goal = Goal::Explore;
    return WalkTo(_hero + *view.arrowHeading * kHeadingStep, now, 0.5f);
  }
  const glm::vec3 at = *_arrowAt;
  if (_arrowVisited && Flat(*_arrowVisited, at) < kUnderArrow) return std::nullopt;

  if (SpotMemory* spot = FindSpot(at); spot && Flat(spot->position, at) < kUnderArrow) {
    if (Payable(*spot, now)) return PaySpot(*spot, now);
    return std::nullopt;  // nothing to pay with yet: gather first, as usual
  }
  if (_startPlace && Flat(*_startPlace, at) < kUnderArrow) {
    if (_monsters > 0 && now >= _noFightUntil) return GoFight(view, now);
    return std::nullopt;
  }
  const SeenThing* nearest = nullptr;
  for (const SeenThing& t : view.things) {
    if (t.kind != ThingKind::Money && t.kind != ThingKind::BadgeDNA) continue;
    if (Flat(t.position, at) > kHeapReach || Blocks(_blockedPickups, t.position, now)) continue;
    if (!nearest || Flat(_hero, t.position) < Flat(_hero, nearest->position)) nearest = &t;
  }
  if (nearest) return CollectPickup(*nearest, now);

  // A place to stand on: walk onto it once.
  if (Flat(_hero, at) <= kOnPlace + 0.1f) {
    _arrowVisited = at;
    _walker.Reset();
    return std::nullopt;
  }
  _goal = Goal::Explore;
  Action a = WalkTo(at, now, kOnPlace);
  if (_walker.GaveUp()) {
    _arrowVisited = at;
    _walker.Reset();
  }
  return a;
}

}  // namespace bot
