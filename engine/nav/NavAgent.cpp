/*
 * Holds one agent's path state and passes the work that needs the world to the `Navigation` it is
 * registered with: places are resolved by its `Space()`, paths come from `Plan` and position
 * changes go through `Place`. The path still ahead is `_corners` from index `_corner` on, and
 * counts only while `_hasPath` is set. With a null `_nav`, planning and moving give up before
 * changing anything.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

NavAgent::NavAgent() {
  _corners.reserve(16);
}

glm::vec2 NavAgent::FloorPosition() const {
  const glm::vec3 p = GetTransform().Position();
  return {p.x, p.z};
}

float NavAgent::RemainingFrom(glm::vec2 p) const {
  if (!_hasPath || _corner >= _corners.size()) return 0.f;
  float total = glm::distance(p, _corners[_corner]);
  // Corners before `_corner` are left out: with corners A, B, C and `_corner` at B, the sum is p
  // to B plus B to C.
  for (size_t i = _corner + 1; i < _corners.size(); ++i) {
    total += glm::distance(_corners[i - 1], _corners[i]);
  }
  return total;
}

bool NavAgent::SetDestination(glm::vec3 target) {
  if (!_nav) return false;
  const glm::vec2 goal = _nav->Space().Resolve({target.x, target.z}, std::max(radius, 0.f));
  _stopped = false;
  const glm::vec2 moved = goal - _destination;
  // A goal less than 1e-5 units from the last one (1e-10 squared) keeps the path, unless the
  // space's version has moved on since it was planned.
  if (_hasPath && _pathVersion == _nav->Space().Version() && glm::dot(moved, moved) < 1e-10f) {
    return true;
  }
  // Stored first, since `Plan` is handed only the agent and its start.
  _destination = goal;
  _nav->Plan(*this, FloorPosition());
  return true;
}

glm::vec3 NavAgent::Destination() const {
  if (!_hasPath) return GetTransform().Position();
  return {_destination.x, _nav ? _nav->FloorHeight() : 0.f, _destination.y};
}

void NavAgent::SetStopped(bool stopped) {
  _stopped = stopped;
  if (stopped) _velocity = glm::vec2(0.f);
}

void NavAgent::ResetPath() {
  _hasPath = false;
  _complete = false;
  _arrived = false;
  _corners.clear();
  _corner = 0;
  _velocity = glm::vec2(0.f);
}

void NavAgent::Move(glm::vec3 offset) {
  if (!_nav) return;
  _nav->Place(*this,
              _nav->Space().Slide(FloorPosition(), {offset.x, offset.z}, std::max(radius, 0.f)));
}

float NavAgent::RemainingDistance() const {
  return RemainingFrom(FloorPosition());
}

bool NavAgent::Warp(glm::vec3 position) {
  if (!_nav) return false;
  ResetPath();
  _nav->Place(*this, _nav->Space().Resolve({position.x, position.z}, std::max(radius, 0.f)));
  return true;
}

int NavAgent::CornerCount() const {
  // The `min` keeps the unsigned subtraction from wrapping if `_corner` is past the end.
  return _hasPath ? static_cast<int>(_corners.size() - std::min(_corner, _corners.size())) : 0;
}

glm::vec3 NavAgent::Corner(int index) const {
  const size_t i = _corner + static_cast<size_t>(std::max(index, 0));
  if (!_hasPath || i >= _corners.size()) return GetTransform().Position();
  return {_corners[i].x, _nav ? _nav->FloorHeight() : 0.f, _corners[i].y};
}

void NavAgent::OnEnabled() {
  Runtime::Current().GetNavigation().Register(*this);
}

void NavAgent::OnDisabled() {
  if (_nav) _nav->Unregister(*this);
  ResetPath();
}

}  // namespace engine
