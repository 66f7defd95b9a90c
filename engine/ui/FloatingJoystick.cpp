/*
 * Turns the pointer into stick axes on demand: readers call `Sync`, which does its work once per
 * input frame and keeps the result in mutable fields. `Sync` starts, follows and ends a drag;
 * `Direction` then picks between the script's override, that drag and the keyboard.
 */
#include "engine/ui/FloatingJoystick.h"

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Only vectors longer than 1 are divided, so a zero vector never meets its zero length.
glm::vec2 ClampToUnitCircle(glm::vec2 v) {
  const float len = glm::length(v);
  return len > 1.f ? v / len : v;
}

// Opposite keys cancel out; D with W gives (1, 1), shortened to about (0.71, 0.71).
glm::vec2 KeyboardAxes(const Input& input) {
  glm::vec2 d{0.f};
  if (input.GetKey(Key::D) || input.GetKey(Key::Right)) d.x += 1.f;
  if (input.GetKey(Key::A) || input.GetKey(Key::Left)) d.x -= 1.f;
  if (input.GetKey(Key::W) || input.GetKey(Key::Up)) d.y += 1.f;
  if (input.GetKey(Key::S) || input.GetKey(Key::Down)) d.y -= 1.f;
  return ClampToUnitCircle(d);
}

}  // namespace

glm::vec2 FloatingJoystick::Direction() const {
  if (!IsActiveAndEnabled()) return {0.f, 0.f};
  Sync();
  const Input& input = Runtime::Current().GetInput();
  if (const auto stick = input.StickOverride()) return ClampToUnitCircle(*stick);
  if (_dragging) return _dragAxes;
  return KeyboardAxes(input);
}

bool FloatingJoystick::Dragging() const {
  if (!IsActiveAndEnabled()) return false;
  Sync();
  return _dragging;
}

glm::vec2 FloatingJoystick::BasePosition() const {
  Sync();
  return _base;
}

glm::vec2 FloatingJoystick::HandlePosition() const {
  Sync();
  return _dragging ? _handle : _base;
}

void FloatingJoystick::OnFrame() {
  Sync();
}

void FloatingJoystick::OnDisabled() {
  Release();
}

void FloatingJoystick::Release() const {
  _dragging = false;
  _dragAxes = {0.f, 0.f};
  _handle = _base;
}

bool FloatingJoystick::TakesPressAt(glm::vec2 point) const {
  const auto* rect = GetComponent<RectTransform>();
  if (rect && !rect->ScreenRectangle().Contains(point)) return false;
  return EventSystem::ButtonAt(GetWorld(), point, _scratch) == nullptr;
}

void FloatingJoystick::Sync() const {
  const Input& input = Runtime::Current().GetInput();
  if (_syncedFrame == input.Frame()) return;
  _syncedFrame = input.Frame();
  if (!IsActiveAndEnabled()) {
    Release();
    return;
  }
  // Needs the press itself, not a held pointer, so a press dropped by `Release` cannot restart the
  // drag.
  if (input.PointerDown() && !_dragging && TakesPressAt(input.PointerPressPosition())) {
    _dragging = true;
    _base = input.PointerPressPosition();
  }
  if (!_dragging) return;
  glm::vec2 offset = input.PointerPosition() - _base;
  const float range = handleRange > 0.f ? handleRange : 1.f;
  const float len = glm::length(offset);
  // With a range of 100, an offset of (300, 0) becomes (100, 0) and the axes (1, 0).
  if (len > range) offset *= range / len;
  _handle = _base + offset;
  _dragAxes = ClampToUnitCircle(offset / range);
  // Comes last, so a drag ending this frame leaves zero axes and the handle back on the base.
  if (!input.PointerHeld()) Release();
}

}  // namespace engine
