/*
 * Shows the shots left as text, with two independent animations: a fade of the canvas group,
 * started by `Show`, and a scale pulse, restarted by each `UpdateUI`. `Show` must come first in a
 * turn, as it sets the total.
 */
#include "modes/CannonBallCountUI.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.14f;

}  // namespace

void CannonBallCountUI::Show(int shotsLeft) {
  _shotsMax = shotsLeft;
  engine::CanvasGroup* group = _canvasGroup.Get();
  // Made transparent before the object is switched on, so it does not flash at full opacity.
  if (group) group->alpha = 0.f;
  Object().SetActive(true);
  UpdateUI(shotsLeft);
  if (group) {
    engine::Ref<engine::CanvasGroup> fading = group;
    engine::TweenFloat(
        &group->Object(), [fading] { return fading ? fading->alpha : 1.f; },
        [fading](float a) {
          if (fading) fading->alpha = a;
        },
        1.f, kFadeSeconds);
  }
}

void CannonBallCountUI::UpdateUI(int shotsLeft) {
  const std::string text = std::to_string(shotsLeft) + "/" + std::to_string(_shotsMax);
  if (engine::Text* t = _shotsCount.Get()) t->text = text;
  if (engine::Text* t = _shotsCountWorld.Get()) t->text = text;
  // Only the pulse is stopped: the fade-in of the canvas group goes on.
  _pulse.Kill();
  engine::Transform& transform = GetTransform();
  // A pulse cut short may leave the scale at, say, 1.06; the new one must start from 1 to return
  // there.
  transform.SetLocalScale(glm::vec3(1.f));
  engine::Ref<CannonBallCountUI> self = this;
  // Two yoyo loops of 0.14 s: up to 1.1, then back.
  _pulse = engine::DoScale(transform, kPulseScale, kPulseSeconds)
               .SetEase(engine::Ease::Linear)
               .SetLoops(2, engine::LoopType::Yoyo)
               .OnComplete([self] {
                 if (CannonBallCountUI* counter = self.Get()) {
                   counter->_isScaling = false;
                   counter->GetTransform().SetLocalScale(glm::vec3(1.f));
                 }
               });
  _isScaling = true;
}

void CannonBallCountUI::Hide() {
  Object().SetActive(false);
}
