#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

TrailRenderer::TrailRenderer(int capacity)
    : _ring(static_cast<size_t>(std::max(capacity, 1)), Point{glm::vec3(0.f), 0.0}) {}

const TrailRenderer::Point& TrailRenderer::PointAt(int index) const {
  const int clamped = std::clamp(index, 0, std::max(_count - 1, 0));
  return _ring[static_cast<size_t>((_first + clamped) % Capacity())];
}

float TrailRenderer::Age(int index) const {
  return static_cast<float>(GameClock().Time() - PointAt(index).time);
}

glm::vec3 TrailRenderer::HeadPosition() const {
  return GetTransform().Position();
}

void TrailRenderer::Clear() {
  _first = 0;
  _count = 0;
  _tooClose = false;
}

void TrailRenderer::OnFrame() {
  const double now = GameClock().Time();
  while (_count > 0 && now - _oldestTime > static_cast<double>(time)) {
    _first = (_first + 1) % Capacity();
    --_count;
    if (_count > 0) _oldestTime = _ring[static_cast<size_t>(_first)].time;
  }
  if (!emitting) return;
  // The world position is made of the local one and the parent's matrix alone: while both
  // (the local one by its bits, the matrix by its stamp) and the newest sample stay, a trail
  // found too close to that sample still is (a pickup lying still asks every frame). The local
  // position is read where the world one is made from, not the local stamp, which lies on
  // another line of the transform.
  const Transform& t = GetTransform();
  const Transform* parent = t.Parent();
  const uint64_t parentStamp = parent ? parent->MatrixStamp() : 0;
  const glm::vec3 local = t.LocalPosition();
  if (_count > 0 && _tooClose && parentStamp == _closeParentStamp &&
      std::memcmp(&local, &_closeLocal, sizeof local) == 0 && minVertexDistance == _closeDistance)
    return;
  const glm::vec3 p = t.Position();
  if (_count > 0 && glm::distance(_newestPosition, p) < minVertexDistance) {
    _tooClose = true;
    _closeLocal = local;
    _closeParentStamp = parentStamp;
    _closeDistance = minVertexDistance;
    return;
  }
  _tooClose = false;
  if (_count == Capacity()) {
    _first = (_first + 1) % Capacity();
    --_count;
  }
  _ring[static_cast<size_t>((_first + _count) % Capacity())] = Point{p, now};
  ++_count;
  _oldestTime = _ring[static_cast<size_t>(_first)].time;
  _newestPosition = p;
}

}  // namespace engine
