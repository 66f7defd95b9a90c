#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Button;

/// The on-screen stick that steers the hero. A press inside the object's `RectTransform` (the
/// whole screen without one) places the base under the finger; dragging moves the handle up to
/// `handleRange` pixels from it, and the axes are that offset over the range, so they lie in
/// -1..1 and inside the unit circle. Releasing returns them to 0 and hides the base. A press
/// that lands on a button is the button's, not the stick's.
///
/// Other sources, strongest first: the script's stick override (`Input::StickOverride`), then a
/// drag, then the keyboard (W A S D or the arrow keys) when no drag is going on.
///
/// While the component is disabled or its object inactive the axes read 0, any press is
/// dropped, and a press still held when it comes back is not picked up again: steering starts
/// with a new press. The axes are read from the current frame's input whenever asked, so the
/// order of `OnFrame` calls does not matter to readers.
class FloatingJoystick : public Component {
 public:
  float handleRange = 100.f;  ///< pixels from the base at which the axes reach 1

  /// The horizontal axis, -1 (left) to 1 (right).
  float Horizontal() const { return Direction().x; }
  /// The vertical axis, -1 (down the screen) to 1 (up).
  float Vertical() const { return Direction().y; }
  /// Both axes, inside the unit circle.
  glm::vec2 Direction() const;
  /// True while a finger drags the stick.
  bool Dragging() const;

  /// True while the base should be drawn (a press is held).
  bool BaseVisible() const { return Dragging(); }
  /// Where the base is drawn, in screen pixels (where the last press began).
  glm::vec2 BasePosition() const;
  /// Where the handle is drawn, in screen pixels (the base while not dragging).
  glm::vec2 HandlePosition() const;

  /// Follows the pointer even when nobody reads the axes this frame.
  void OnFrame() override;
  /// Drops the press.
  void OnDisabled() override;

 private:
  void Sync() const;
  void Release() const;
  bool TakesPressAt(glm::vec2 point) const;

  // Brought up to date lazily, once per frame, by `Sync`.
  mutable int64_t _syncedFrame = -1;
  mutable bool _dragging = false;
  mutable glm::vec2 _base{0.f};
  mutable glm::vec2 _handle{0.f};
  mutable glm::vec2 _dragAxes{0.f};
  mutable std::vector<Button*> _scratch;
};

}  // namespace engine
