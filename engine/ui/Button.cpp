#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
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

}  // namespace engine
