/*
 * Keeps a line's points in a buffer that outlives shrinking, with `_count` marking how many are in
 * use.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  count = std::max(count, 0);
  if (static_cast<size_t>(count) > _positions.size())
    _positions.resize(static_cast<size_t>(count), glm::vec3(0.f));
  // Slots left from a longer line hold old points: going 5, 2, 4 resets slots 2 and 3.
  for (int i = _count; i < count; ++i) _positions[static_cast<size_t>(i)] = glm::vec3(0.f);
  _count = count;
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
  if (index < 0 || index >= _count) return;
  _positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= _count) return glm::vec3(0.f);
  return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const glm::vec3* positions, int count) {
  SetPositionCount(count);
  // Uses `_count`, already clamped, so a negative `count` copies nothing.
  std::copy(positions, positions + _count, _positions.begin());
}

}  // namespace engine
