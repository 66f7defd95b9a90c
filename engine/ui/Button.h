#pragma once
#include <glm/vec2.hpp>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace engine {

/// A pressable screen element. The event system clicks it when a tap lands inside its
/// object's `RectTransform`; code may click it too. Listeners subscribe to `Clicked`.
class Button : public Component {
 public:
  bool interactable = true;  ///< the button takes clicks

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
};

}  // namespace engine
