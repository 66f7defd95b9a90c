#include "engine/nav/NavGrid.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {

void NavGrid::Build(const std::vector<glm::vec2>& points, size_t count, float cellSize) {
  glm::vec2 lo(INFINITY);
  glm::vec2 hi(-INFINITY);
  for (size_t i = 0; i < count; ++i) {
    const glm::vec2 p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  if (!(lo.x <= hi.x)) lo = hi = glm::vec2(0.f);  // no point at a finite place
  // Rows of cells while they are a few per point; hashed cells when the points are spread so
  // far apart that rows would be mostly empty.
  const size_t most = 8 * count + 64;
  const double cell = cellSize > 0.01f ? cellSize : 0.01;
  const double columns = std::floor((static_cast<double>(hi.x) - lo.x) / cell) + 1.0;
  const double rows = std::floor((static_cast<double>(hi.y) - lo.y) / cell) + 1.0;
  _cell = static_cast<float>(cell);
  _inverse = static_cast<float>(1.0 / cell);
  _origin = lo;
  if (columns * rows <= static_cast<double>(most)) {
    _buckets = 0;
    _columns = static_cast<int>(columns);
    _rows = static_cast<int>(rows);
  } else {
    _buckets = 16;
    while (_buckets < count * 2) _buckets *= 2;
    _columns = _rows = 1 << 30;
    if (_marks.size() < _buckets) {
      _marks.assign(_buckets, 0u);
      _mark = 0;
    }
  }
  const size_t slots =
      _buckets != 0 ? _buckets : static_cast<size_t>(_columns) * static_cast<size_t>(_rows);
  if (_start.size() < most + 1) _start.resize(most + 1);
  if (_items.size() < count) {
    _items.resize(count);
    _cellOf.resize(count);
  }
  std::fill(_start.begin(), _start.begin() + static_cast<std::ptrdiff_t>(slots + 1), 0);
  for (size_t i = 0; i < count; ++i) {
    const glm::vec2 p = points[i];
    int c = -1;
    if (std::isfinite(p.x) && std::isfinite(p.y)) {
      const int x = Column(p.x);
      const int z = Row(p.y);
      c = _buckets != 0 ? static_cast<int>(Bucket(x, z)) : z * _columns + x;
      ++_start[static_cast<size_t>(c)];
    }
    _cellOf[i] = c;
  }
  // Each cell's end, then, filled from the back, each cell's beginning: points by index.
  int sum = 0;
  for (size_t c = 0; c <= slots; ++c) {
    sum += _start[c];
    _start[c] = sum;
  }
  for (size_t i = count; i-- > 0;) {
    const int c = _cellOf[i];
    if (c >= 0) _items[static_cast<size_t>(--_start[static_cast<size_t>(c)])] = static_cast<int>(i);
  }
}

}  // namespace engine
