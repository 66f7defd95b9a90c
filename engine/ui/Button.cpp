/*
 * Turns presses into a held look and a click event. Press records the resting scale and image
 * colours before changing them; Release puts them back and starts Swell, a tween that Press kills
 * if it is still running. The scale last written is kept in _setScale, and a differing current
 * scale means other code has taken over the size.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/math/Trig.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::Click() {
  if (IsInteractable()) Clicked.Raise();
}

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(Object());
}

bool Button::BlocksRaycasts() const {
  return IsActiveAndEnabled() && CanvasGroup::BlocksRaycastsAt(Object());
}

bool Button::Contains(glm::vec2 point) const {
  const auto* rect = GetComponent<RectTransform>();
  return rect && rect->ScreenRectangle().Contains(point);
}

// Depth-first, parents before children, so when the slots in _shaded run out the deeper images
// stay undarkened. Alpha is kept, and inactive children are skipped with all below them.
void Button::Shade(SceneObject& object, int depth) {
  for (int i = 0; i < object.ComponentCount() && _shadedCount < kMaxShaded; ++i) {
    auto* image = dynamic_cast<Image*>(&object.ComponentAt(i));
    if (!image) continue;
    const glm::vec4 rest = image->color;
    image->color = {rest.r * pressShade, rest.g * pressShade, rest.b * pressShade, rest.a};
    _shaded[static_cast<size_t>(_shadedCount++)] = {image, rest, image->color};
  }
  // The face and its label sit a level or two below the button; deeper parts are its own
  // pictures, which keep their colours.
  if (depth >= 2) return;
  const Transform& t = object.GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    SceneObject& child = t.Child(i)->Object();
    if (child.ActiveSelf()) Shade(child, depth + 1);
  }
}

void Button::Press() {
  if (_held || !IsInteractable()) return;
  _held = true;
  _swell.Kill();
  Transform& t = GetTransform();
  // A swell still running is over: the size it swells about is the size to come back to.
  _restScale = t.LocalScale() == _setScale ? _restScale : t.LocalScale();
  // With a rest scale of 1 and pressScale 0.9 the held scale is 0.9; pressing again mid-swell at
  // 1.04 still gives 0.9, not 0.936.
  _setScale = _restScale * pressScale;
  t.SetLocalScale(_setScale);
  _shadedCount = 0;
  Shade(Object(), 0);
}

void Button::Release() {
  if (!_held) return;
  _held = false;
  Transform& t = GetTransform();
  const bool ours = t.LocalScale() == _setScale;
  if (ours) {
    _setScale = _restScale;
    t.SetLocalScale(_restScale);
  }
  for (int i = 0; i < _shadedCount; ++i) {
    Shaded& s = _shaded[static_cast<size_t>(i)];
    Image* image = s.image.Get();
    // The image may be gone by now, or recoloured since the press; only the exact colour Shade
    // wrote is undone.
    if (image && image->color == s.held) image->color = s.rest;
    s.image.Reset();
  }
  _shadedCount = 0;
  if (ours) Swell();
}

void Button::Swell() {
  Ref<Button> self = this;
  auto get = [] { return 0.f; };
  auto set = [self](float p) {
    Button* b = self.Get();
    if (!b) return;
    Transform& t = b->GetTransform();
    if (t.LocalScale() != b->_setScale) return;  // someone else sizes it now
    // Half a sine wave: p = 0 gives 1, p = 0.5 the peak of 1.06 by default, p = 1 about 1 again.
    // Linear easing leaves this shape undistorted.
    const float swell = 1.f + (b->releaseSwell - 1.f) * engine::Sin(glm::pi<float>() * p);
    b->_setScale = b->_restScale * swell;
    t.SetLocalScale(b->_setScale);
  };
  _swell = TweenFloat(&Object(), get, set, 1.f, releaseTime)
               .SetEase(Ease::Linear)
               .SetRealTime()
               .OnComplete([self] {
                 Button* b = self.Get();
                 if (!b || b->GetTransform().LocalScale() != b->_setScale) return;
                 // Rounding in the sine can leave the last step slightly off, so the exact rest
                 // scale is written here.
                 b->_setScale = b->_restScale;
                 b->GetTransform().SetLocalScale(b->_restScale);
               });
}

}  // namespace engine
