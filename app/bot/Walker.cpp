#include "app/bot/Walker.h"

#include <glm/geometric.hpp>

namespace bot {
namespace {

// Targets closer than this to the last one are the same place (a pickup settling, a figure
// shuffling on its point).
constexpr float kSamePlace = 0.35f;

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

// How far outside the place to keep off the hero passes it.
constexpr float kPassBy = 0.4f;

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
    // The straight line crosses the place to keep off: head for a point beside it instead.
    const glm::vec2 toPlace = *_avoid - Flat(hero);
    const float along = glm::dot(toPlace, way);
    const glm::vec2 closest = Flat(hero) + way * along;
    const float miss = glm::length(closest - *_avoid);
    if (along > -_avoidRadius && along < distance && miss < _avoidRadius) {
      const glm::vec2 side = miss > 1e-3f ? (closest - *_avoid) / miss : glm::vec2(-way.y, way.x);
      const glm::vec2 beside = *_avoid + side * (_avoidRadius + kPassBy) - Flat(hero);
      if (glm::length(beside) > 1e-3f) way = beside / glm::length(beside);
    }
  }
  return way;
}

}  // namespace bot
