#pragma once
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class Image;

/// A pressable screen element. The event system clicks it when a tap lands inside its
/// object's `RectTransform`; code may click it too. Listeners subscribe to `Clicked`.
///
/// Every button answers a finger the same way: while held it shrinks to `pressScale` of its
/// size and its images (its own and those below it) darken to `pressShade` of their colour;
/// let go, it takes its size and colours back at once and gives a short swell of
/// `releaseSwell` over `releaseTime` real seconds, so it also answers under a paused game
/// clock. A size or colour that other code changed meanwhile is left as that code set it,
/// and the swell gives way to any other change of the size.
class Button : public Component {
 public:
  bool interactable = true;    ///< the button takes clicks
  float pressScale = 0.9f;     ///< size while held, as a fraction of the size at the press
  float pressShade = 0.78f;    ///< colour factor of the images while held
  float releaseSwell = 1.06f;  ///< peak size of the swell after letting go, the same way
  float releaseTime = 0.16f;   ///< real seconds of that swell

  /// Raised by each accepted click.
  Event<> Clicked;

  /// Clicks the button: raises `Clicked` if `IsInteractable()`, otherwise nothing.
  void Click();
  /// True when the button is interactable, active and enabled, and every canvas group above it
  /// is interactable.
  bool IsInteractable() const;
  /// True when the button catches presses: active and enabled, and no canvas group above it
  /// lets presses through. A non-interactable button still catches them (and ignores them).
  bool BlocksRaycasts() const;
  /// True when `point` lies in the button's rectangle (never without a `RectTransform`).
  bool Contains(glm::vec2 point) const;

  /// A finger came down on the button (the event system calls it): held look, if it is
  /// interactable and not held already.
  void Press();
  /// The finger left (lifted anywhere, or the press was lost): size and colours back, then
  /// the swell. Nothing when not held.
  void Release();
  /// True between `Press` and `Release`.
  bool IsHeld() const { return _held; }

 private:
  static constexpr int kMaxShaded = 8;  // images darkened by a press: the face, its frame...
  struct Shaded {
    Ref<Image> image;
    glm::vec4 rest{1.f};  // its colour at the press
    glm::vec4 held{1.f};  // the colour the press gave it
  };
  void Shade(SceneObject& object, int depth);
  void Swell();

  Tween _swell;
  bool _held = false;
  glm::vec3 _restScale{1.f};
  glm::vec3 _setScale{1.f};  // the size this button last gave itself
  std::array<Shaded, kMaxShaded> _shaded{};
  int _shadedCount = 0;
};

}  // namespace engine
