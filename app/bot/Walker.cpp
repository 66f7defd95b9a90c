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

}  // namespace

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
  return offset / distance;
}

}  // namespace bot
