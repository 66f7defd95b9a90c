#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Button;

/// Routes taps to buttons. A scene may hold several event-system objects (scenes combined);
/// only the first active, enabled one, in creation order, routes, so a tap clicks once. Tell
/// them apart by their object's tag.
///
/// A tap is the pointer going down and then up, both on the same button. The button hit at a
/// point is the topmost one that catches presses there (created last wins); a
/// non-interactable button on top still catches the press, so the button under it is not
/// clicked through it, while canvas groups that do not block raycasts let presses through.
class EventSystem : public Component {
 public:
  /// The first active, enabled event system of the current run, or null.
  static EventSystem* Current();
  /// The topmost button catching presses at `point`, or null. `scratch` is reused storage.
  static Button* ButtonAt(const World& world, glm::vec2 point, std::vector<Button*>& scratch);

  /// Watches the pointer and clicks the tapped button.
  void OnFrame() override;
  /// Forgets a press in progress.
  void OnDisabled() override;

 private:
  void ReleasePressed();

  Ref<Button> _pressed;
  std::vector<Button*> _scratch;
};

}  // namespace engine
