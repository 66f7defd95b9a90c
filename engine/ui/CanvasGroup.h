#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// Fades and locks a whole part of the screen at once: every element on this object and below
/// it is drawn with the product of the alphas of the groups above it, and takes presses only
/// while every such group is interactable. A disabled group has no effect.
class CanvasGroup : public Component {
 public:
  float alpha = 1.f;           ///< transparency, 0 (invisible) to 1
  bool interactable = true;    ///< buttons below may be pressed
  bool blocksRaycasts = true;  ///< elements below catch presses at all (false lets them through)

  /// This group's alpha times that of every enabled group on the objects above it.
  float EffectiveAlpha() const;

  /// The alpha that applies to `object`: the product over the enabled groups on it and above it.
  static float AlphaAt(const SceneObject& object);
  /// True when every enabled group on `object` and above it is interactable.
  static bool InteractableAt(const SceneObject& object);
  /// True when every enabled group on `object` and above it blocks raycasts.
  static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace engine
