/*
 * Fades a panel by tweening its group's alpha, with the panel's object as the tweens' owner. Each
 * fade first kills whatever tweens that object has, so two fades never write the alpha against
 * each other.
 */
#include "ui/PanelFader.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace PanelFader {
namespace {

engine::Tween FadeTo(engine::CanvasGroup& panel, float alpha) {
  // The tween may outlive the panel, so it reads and writes through a `Ref` that turns null.
  engine::Ref<engine::CanvasGroup> ref = &panel;
  return engine::TweenFloat(
             &panel.Object(), [ref] { return ref ? ref->alpha : 0.f; },
             [ref](float a) {
               if (engine::CanvasGroup* group = ref.Get()) group->alpha = a;
             },
             alpha, kFadeSeconds)
      .SetEase(engine::Ease::Linear);
}

}  // namespace

void FadeIn(engine::CanvasGroup& panel, float delay) {
  engine::KillTweens(&panel.Object());
  panel.alpha = 0.f;
  // The panel is active but transparent for the whole of `delay`.
  panel.Object().SetActive(true);
  FadeTo(panel, 1.f).SetDelay(delay);
}

void FadeOut(engine::CanvasGroup& panel, std::function<bool()> shownAgain) {
  engine::KillTweens(&panel.Object());
  panel.alpha = 1.f;
  engine::ObjectRef object = &panel.Object();
  FadeTo(panel, 0.f).OnComplete([object, shownAgain = std::move(shownAgain)] {
    engine::SceneObject* o = object.Get();
    // An empty `shownAgain` counts as not asked back.
    if (o && !(shownAgain && shownAgain())) o->SetActive(false);
  });
}

}  // namespace PanelFader
