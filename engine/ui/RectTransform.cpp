#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include "engine/Runtime.h"

namespace engine {

void RectTransform::FindParentElement() const {
  const Transform* up = GetTransform().Parent();
  _parentElement = up ? up->Object().GetComponentInParent<RectTransform>() : nullptr;
  _parentHierarchy = Transform::HierarchyVersion();
  _parentElements = s_elementsMade;
}

RectTransform::Placement RectTransform::ParentPlacement(const Screen& screen) const {
  // The elements above, nearest first, then placed from the top down: the same placements, in
  // the same order, as asking each parent to place itself, without a call per level.
  constexpr int kMost = 8;
  const RectTransform* above[kMost];
  int count = 0;
  const RectTransform* p = ParentElement();
  while (p && count < kMost) {
    above[count++] = p;
    p = p->ParentElement();
  }
  // Deeper than that (never in the game's screens), the rest places itself.
  Placement placement = p ? p->Place(screen) : ScreenPlacement(screen);
  for (int i = count - 1; i >= 0; --i) placement = above[i]->PlaceIn(placement);
  return placement;
}

RectTransform::Placement RectTransform::ScreenPlacement(const Screen& screen) {
  return {{0.f, 0.f}, screen.Size(), {0.f, 0.f}, {1.f, 1.f}};
}

glm::vec2 RectTransform::PivotPoint(const Placement& parent) const {
  const glm::vec2 boxMin = parent.min + anchorMin * parent.size;
  const glm::vec2 boxSize = (anchorMax - anchorMin) * parent.size;
  return boxMin + boxSize * pivot + anchoredPosition;
}

RectTransform::Placement RectTransform::Place(const Screen& screen) const {
  return PlaceIn(ParentPlacement(screen));
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
  const glm::vec2 boxSize = (anchorMax - anchorMin) * parent.size;
  const glm::vec2 size = boxSize + sizeDelta;
  const glm::vec2 pivotPoint = PivotPoint(parent);
  const glm::vec3 s3 = GetTransform().LocalScale();
  const glm::vec2 s{s3.x, s3.y};
  // local point x maps to the parent's space as pivotPoint + s * (x - pivotPoint).
  return {pivotPoint - size * pivot, size,
          parent.offset + parent.scale * (pivotPoint - s * pivotPoint), parent.scale * s};
}

ScreenRect RectTransform::ScreenRectangle(const Screen& screen) const {
  return RectangleOf(Place(screen));
}

ScreenRect RectTransform::RectangleOf(const Placement& p) {
  const glm::vec2 a = p.offset + p.scale * p.min;
  const glm::vec2 b = p.offset + p.scale * (p.min + p.size);
  const glm::vec2 lo = glm::min(a, b);
  const glm::vec2 hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

ScreenRect RectTransform::ScreenRectangle() const {
  return ScreenRectangle(Runtime::Current().GetScreen());
}

glm::vec2 RectTransform::ScreenPosition(const Screen& screen) const {
  // Scaling about the pivot leaves the pivot where it is, so only the parents' maps apply.
  return ScreenPositionIn(ParentPlacement(screen));
}

glm::vec2 RectTransform::ScreenPositionIn(const Placement& parent) const {
  return parent.offset + parent.scale * PivotPoint(parent);
}

glm::vec2 RectTransform::ScreenPosition() const {
  return ScreenPosition(Runtime::Current().GetScreen());
}

void RectTransform::SetScreenPosition(glm::vec2 point, const Screen& screen) {
  const Placement parent = ParentPlacement(screen);
  const glm::vec2 wanted = point - parent.offset;
  const glm::vec2 current = PivotPoint(parent);
  for (int axis = 0; axis < 2; ++axis) {
    if (parent.scale[axis] == 0.f) continue;
    anchoredPosition[axis] += wanted[axis] / parent.scale[axis] - current[axis];
  }
}

void RectTransform::SetScreenPosition(glm::vec2 point) {
  SetScreenPosition(point, Runtime::Current().GetScreen());
}

}  // namespace engine
