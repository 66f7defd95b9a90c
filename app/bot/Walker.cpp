#include "app/bot/Walker.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/Trig.h"

namespace bot {
namespace {

// Targets closer than this to the last one are the same place (a pickup settling, a figure
// shuffling on its point).
constexpr float kSamePlace = 0.35f;

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

}  // namespace

void Walker::Avoid(std::optional<glm::vec3> place, float radius) {
  _avoid.reset();
  if (place) _avoid = Flat(*place);
  _avoidRadius = radius;
}

void Walker::Reset() {
  _hasTarget = false;
  _asideUntil = -1.0;
  _tries = 0;
  _arrived = false;
}

glm::vec2 Walker::Toward(glm::vec3 hero, glm::vec3 target, double now, float radius) {
  const glm::vec2 offset = Flat(target) - Flat(hero);
  const float distance = glm::length(offset);
  if (!_hasTarget || glm::length(Flat(target) - Flat(_target)) > kSamePlace) {
    Reset();
    _hasTarget = true;
    _best = distance;
    _bestAt = now;
  }
  _target = target;
  _arrived = distance <= radius;
  if (_arrived) {
    _tries = 0;
    return glm::vec2(0.f);
  }
  if (distance < _best - kHeadway) {
    _best = distance;
    _bestAt = now;
  }
  if (now < _asideUntil) return _aside;
  if (now - _bestAt > kNoHeadwaySeconds) {
    // Perpendicular to the line to the target, first to the left, then to the right.
    const glm::vec2 along = offset / distance;
    const glm::vec2 left{-along.y, along.x};
    _aside = (_tries % 2 == 0) ? left : -left;
    ++_tries;
    _asideUntil = now + kAsideSeconds;
    _best = distance;
    _bestAt = _asideUntil;
    return _aside;
  }
  glm::vec2 way = offset / distance;
  if (_avoid && glm::length(Flat(target) - *_avoid) > _avoidRadius) {
    // The straight line crosses the place to keep off while it lies ahead: walk along the
    // tangent that grazes its edge, on the side the line passes, which still gains ground.
    const glm::vec2 toPlace = *_avoid - Flat(hero);
    const float along = glm::dot(toPlace, way);
    const float cross = way.x * toPlace.y - way.y * toPlace.x;  // > 0: the place lies left
    const float d = glm::length(toPlace);
    if (along > 0.f && along < distance && std::abs(cross) < _avoidRadius && d > 1e-3f) {
      const float angle =
          engine::Asin(std::min(1.f, _avoidRadius / d)) * (cross > 0.f ? -1.f : 1.f);
      const glm::vec2 u = toPlace / d;
      way = {u.x * engine::Cos(angle) - u.y * engine::Sin(angle),
             u.x * engine::Sin(angle) + u.y * engine::Cos(angle)};
    }
  }
  return way;
}

}  // namespace bot
