/*
 * Turns pointer presses and releases into button presses and clicks. The button found under the
 * press is remembered in _pressed, and it is clicked only if the release finds that same button on
 * top. Only the first active event system handles the pointer; another one just lets go of what it
 * holds.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"

namespace engine {

EventSystem* EventSystem::Current() {
  static std::vector<EventSystem*> found;  // reused; cleared on every call
  found.clear();
  Runtime::Current().GetWorld().FindObjectsOfType<EventSystem>(found);
  EventSystem* first = nullptr;
  for (EventSystem* e : found) {
    if (e->IsActiveAndEnabled()) {
      first = e;
      break;
    }
  }
  found.clear();
  return first;
}

Button* EventSystem::ButtonAt(const World& world, glm::vec2 point, std::vector<Button*>& scratch) {
  scratch.clear();
  world.FindObjectsOfType<Button>(scratch);
  Button* top = nullptr;
  // Walks backwards, so the last match found counts as topmost. A blocking button that is not
  // interactable still hides those beneath it.
  for (auto it = scratch.rbegin(); it != scratch.rend(); ++it) {
    if ((*it)->BlocksRaycasts() && (*it)->Contains(point)) {
      top = *it;
      break;
    }
  }
  scratch.clear();
  return top;
}

void EventSystem::OnFrame() {
  const Input& input = Runtime::Current().GetInput();
  if (!input.PointerDown() && !input.PointerUp()) return;
  if (Current() != this) {
    ReleasePressed();
    return;
  }
  // Down is handled before up, so a tap that starts and ends within one frame still clicks.
  if (input.PointerDown()) {
    ReleasePressed();
    Button* hit = ButtonAt(GetWorld(), input.PointerPressPosition(), _scratch);
    _pressed = hit && hit->IsInteractable() ? hit : nullptr;
    if (Button* pressed = _pressed.Get()) pressed->Press();
  }
  if (input.PointerUp()) {
    // Copied out first, as ReleasePressed clears _pressed.
    Button* pressed = _pressed.Get();
    // Back to its own size first, so the release is judged against the button as it stands.
    ReleasePressed();
    if (pressed && ButtonAt(GetWorld(), input.PointerPosition(), _scratch) == pressed)
      pressed->Click();
  }
}

void EventSystem::OnDisabled() {
  ReleasePressed();
}

void EventSystem::ReleasePressed() {
  if (Button* pressed = _pressed.Get()) pressed->Release();
  _pressed.Reset();
}

}  // namespace engine
