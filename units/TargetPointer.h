#pragma once
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

/// A screen-edge arrow that points from the hero towards a target (the place where the hero
/// lost its loot). A pointer is free while its object is inactive. Each frame it turns to the
/// direction from the hero's screen point to the target's, sits at the target's screen point
/// clamped to the screen (never in the bottom `kBottomBand` pixels), is coloured `_mainColor`
/// while the target is off screen and fully transparent while it is on screen.
class TargetPointer : public engine::Component {
 public:
  /// Pixels at the bottom of the screen that a pointer never covers; a target there counts as
  /// off screen.
  static constexpr float kBottomBand = 168.f;

  // Scene data.
  /// The part that is placed and turned.
  engine::Ref<engine::RectTransform> _pointerRectTransform;
  /// The arrow image.
  engine::Ref<engine::Image> _arrow;
  /// The icon image, coloured with the arrow.
  engine::Ref<engine::Image> _icon;
  /// The colour of a pointer whose target is off screen.
  glm::vec4 _mainColor{1.f, 0.f, 0.f, 1.f};
  /// Pixels from the left, right and top edges within which an off-screen target's pointer is
  /// kept, so that all of it shows (0: its centre may sit on the edge).
  float _edgeInset = 0.f;

  /// Points at `target` and activates the pointer.
  void Show(engine::Transform& target);
  /// Forgets the target and deactivates the pointer, which is free again.
  void Remove();
  /// Forgets the target; the pointer stays active.
  void RemoveTarget();
  /// Sets the off-screen colour.
  void SetColor(glm::vec4 color) { _mainColor = color; }
  /// The object pointed at, or null.
  engine::SceneObject* Target() const { return _target.Get(); }

  /// Takes the hero's transform.
  void OnStarted() override;
  /// Turns, colours and places the pointer.
  void OnFrame() override;

 private:
  void Colorize(glm::vec4 color);

  engine::ObjectRef _target;
  engine::ObjectRef _player;
};
