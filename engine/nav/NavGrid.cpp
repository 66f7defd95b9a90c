#include "engine/nav/NavGrid.h"

#include <algorithm>

namespace engine {

void NavGrid::Build(const std::vector<glm::vec2>& points, size_t count, float cellSize) {
  _cell = std::max(cellSize, 0.01f);
  size_t buckets = 16;
  while (buckets < count * 2) buckets *= 2;
  if (_heads.size() < buckets) {
    _heads.resize(buckets);
    _marks.assign(buckets, 0u);
    _mark = 0;
  }
  _mask = static_cast<uint32_t>(_heads.size() - 1);  // sizes stay powers of two
  std::fill(_heads.begin(), _heads.end(), -1);
  if (_next.size() < count) _next.resize(count);
  // Insert from the back so that each bucket lists its points in index order.
  for (size_t i = count; i-- > 0;) {
    const uint32_t b = Bucket(CellOf(points[i].x), CellOf(points[i].y));
    _next[i] = _heads[b];
    _heads[b] = static_cast<int>(i);
  }
}

}  // namespace engine
