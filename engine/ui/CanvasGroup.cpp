/*
 * Combines the settings of nested canvas groups by walking from an object up through its parents.
 * Alphas multiply over the whole walk, while the two yes-or-no queries stop at the first enabled
 * group that says no. With no enabled group the answers are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Calls fn with each enabled group from `object` up to the root; stops when fn returns false.
template <class Fn>
void ForEachGroupAbove(const SceneObject& object, Fn fn) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const SceneObject& o = t->Object();
    for (int i = 0; i < o.ComponentCount(); ++i) {
      auto* group = dynamic_cast<const CanvasGroup*>(&o.ComponentAt(i));
      if (group && group->Enabled() && !fn(*group)) return;
    }
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha() const {
  float a = Enabled() ? alpha : 1.f;
  // Starts at the parent because this group's own alpha is already in: 0.5 here under a group of
  // 0.5 gives 0.25.
  if (const Transform* up = GetTransform().Parent()) a *= AlphaAt(up->Object());
  return a;
}

float CanvasGroup::AlphaAt(const SceneObject& object) {
  float a = 1.f;
  ForEachGroupAbove(object, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
  bool yes = true;
  // The assignment's value is also the result, so the first false both is stored and ends the
  // walk.
  ForEachGroupAbove(object, [&](const CanvasGroup& g) { return yes = g.interactable; });
  return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
  bool yes = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& g) { return yes = g.blocksRaycasts; });
  return yes;
}

}  // namespace engine
