#pragma once

namespace engine {

/// A rectangle in screen pixels from the bottom-left corner.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;  ///< corner and size
};

/// The screen: its size in pixels and the safe area inside it.
class Screen {
 public:
  /// Width in pixels.
  int Width() const { return _width; }
  /// Height in pixels.
  int Height() const { return _height; }
  /// The safe area (defaults to the whole screen).
  ScreenRect SafeArea() const { return _hasSafeArea ? _safeArea : ScreenRect{0, 0, float(_width), float(_height)}; }
  /// Sets the screen size.
  void SetSize(int width, int height) { _width = width; _height = height; }
  /// Sets the safe area.
  void SetSafeArea(ScreenRect area) { _safeArea = area; _hasSafeArea = true; }

 private:
  int _width = 1080;
  int _height = 1920;
  ScreenRect _safeArea;
  bool _hasSafeArea = false;
};

}  // namespace engine
