#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"

namespace engine {

/// Places a screen element inside its parent element's rectangle, or inside the whole screen
/// when no object above it carries a `RectTransform`. Anchors are fractions of the parent
/// rectangle; the element's corners sit at the anchors plus offsets:
///
///     anchor box = parent.min + anchorMin * parent.size .. parent.min + anchorMax * parent.size
///     size       = anchor box size + sizeDelta
///     pivot point= anchor box min + anchor box size * pivot + anchoredPosition
///     rectangle  = pivot point - size * pivot, of that size
///
/// The object's local scale (x, y) then scales the rectangle, and everything below it, about
/// the pivot point. Rotation is not applied to rectangles (hit tests use the unrotated box).
class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};    ///< lower-left anchor, fractions of the parent
  glm::vec2 anchorMax{0.5f, 0.5f};    ///< upper-right anchor, fractions of the parent
  glm::vec2 pivot{0.5f, 0.5f};        ///< the point the element is placed and scaled by, 0..1
  glm::vec2 anchoredPosition{0.f};    ///< pivot offset from its anchor point, in pixels
  glm::vec2 sizeDelta{100.f, 100.f};  ///< size minus the anchor box size, in pixels

  /// A new element; the elements looked up above others are looked up again.
  RectTransform() { ++s_elementsMade; }

  /// Sets both anchors.
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  /// The element's rectangle in screen pixels from the bottom-left corner, on `screen`.
  ScreenRect ScreenRectangle(const Screen& screen) const;
  /// The element's rectangle on the current run's screen.
  ScreenRect ScreenRectangle() const;

  /// Where the element's pivot is drawn, in screen pixels, on `screen`.
  glm::vec2 ScreenPosition(const Screen& screen) const;
  /// Where the element's pivot is drawn on the current run's screen.
  glm::vec2 ScreenPosition() const;
  /// Moves the element so that its pivot is drawn at the screen point `point`, by changing
  /// `anchoredPosition` alone; anchors, size and scale stay. For elements that follow something
  /// in the world (health bars, pointers). Nothing moves along an axis on which a parent is
  /// scaled to nothing.
  void SetScreenPosition(glm::vec2 point, const Screen& screen);
  /// The same on the current run's screen.
  void SetScreenPosition(glm::vec2 point);

  /// The element's unscaled rectangle in its own space, and the map from that space to screen
  /// pixels (screen = offset + scale * local).
  struct Placement {
    glm::vec2 min;     ///< lower-left corner of the unscaled rectangle, own space
    glm::vec2 size;    ///< size of the unscaled rectangle
    glm::vec2 offset;  ///< screen = offset + scale * local
    glm::vec2 scale;   ///< see `offset`
  };
  /// The placement of the whole screen, for an element with no parent element.
  static Placement ScreenPlacement(const Screen& screen);
  /// The element's placement inside `parent`, the placement of its nearest parent element (a
  /// walk from the roots down passes it on instead of finding it again up the parents).
  Placement PlaceIn(const Placement& parent) const;
  /// The element's rectangle in screen pixels, placed by `placement` (from `PlaceIn`).
  static ScreenRect RectangleOf(const Placement& placement);
  /// Where the element's pivot is drawn, in screen pixels, inside `parent`.
  glm::vec2 ScreenPositionIn(const Placement& parent) const;

 private:
  // The nearest element above this one, or null: kept while no object changed parent and no
  // element was made, since an element goes only with its object and everything below it.
  const RectTransform* ParentElement() const {
    // Inline: every health bar asks it of each element above it, every frame.
    if (_parentHierarchy != Transform::HierarchyVersion() || _parentElements != s_elementsMade)
      FindParentElement();
    return _parentElement;
  }
  // Looks the element above up again and notes what it was found under.
  void FindParentElement() const;
  Placement Place(const Screen& screen) const;
  // The placement of the parent element (the whole screen when there is none).
  Placement ParentPlacement(const Screen& screen) const;
  // The pivot point in the parent's unscaled space.
  glm::vec2 PivotPoint(const Placement& parent) const;

  static inline uint64_t s_elementsMade = 0;
  mutable const RectTransform* _parentElement = nullptr;
  // What `_parentElement` was found under: `Transform::HierarchyVersion` and `s_elementsMade`.
  mutable uint64_t _parentHierarchy = UINT64_MAX;
  mutable uint64_t _parentElements = 0;
};

}  // namespace engine
