#pragma once
#include <glm/vec2.hpp>

namespace engine {

/// A rectangle in screen pixels from the bottom-left corner.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;  ///< corner and size

  /// The corner nearest the origin.
  glm::vec2 Min() const { return {x, y}; }
  /// The corner farthest from the origin.
  glm::vec2 Max() const { return {x + width, y + height}; }
  /// The centre point.
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// True when `p` lies inside or on the edge.
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

/// The screen: its size in pixels and the safe area inside it (the part not covered by notches,
/// rounded corners or system bars). Front ends set both when the window or device reports them.
class Screen {
 public:
  /// Width in pixels.
  int Width() const { return _width; }
  /// Height in pixels.
  int Height() const { return _height; }
  /// The size in pixels as a vector.
  glm::vec2 Size() const { return {float(_width), float(_height)}; }
  /// The whole screen as a rectangle.
  ScreenRect Rect() const { return {0, 0, float(_width), float(_height)}; }
  /// Width over height (1 for a degenerate screen, so projections stay finite).
  float Aspect() const { return _height > 0 && _width > 0 ? float(_width) / float(_height) : 1.f; }
  /// The safe area (defaults to the whole screen).
  ScreenRect SafeArea() const { return _hasSafeArea ? _safeArea : Rect(); }
  /// Sets the screen size; values below 1 are taken as 1.
  void SetSize(int width, int height) {
    _width = width < 1 ? 1 : width;
    _height = height < 1 ? 1 : height;
  }
  /// Sets the safe area.
  void SetSafeArea(ScreenRect area) {
    _safeArea = area;
    _hasSafeArea = true;
  }
  /// Forgets the safe area, so the whole screen is safe again.
  void ClearSafeArea() { _hasSafeArea = false; }

 private:
  int _width = 1080;
  int _height = 1920;
  ScreenRect _safeArea;
  bool _hasSafeArea = false;
};

}  // namespace engine
