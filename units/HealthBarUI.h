#pragma once
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine
class Unit;

/// The bar that follows a unit on the screen: its fill shows the health ratio, in red for
/// enemies and green for everyone else, and the whole bar fades in when the unit is hurt and out
/// when it is whole again. The bar object's own `RectTransform` is what gets placed.
///
/// Damage shows as a lighter trail behind the fill: when the health drops, the trail stays
/// at the old ratio for `kTrailHold` seconds of game time (a further hit restarts the wait),
/// then shrinks onto the fill; when the health rises, the trail jumps to it.
class HealthBarUI : public engine::Component {
 public:
  // Scene data.
  /// The visible part, shown once the bar has been placed for the first time.
  engine::ObjectRef _uiView;
  /// The fill; its horizontal scale is the health ratio.
  engine::Ref<engine::RectTransform> _bar;
  /// Fades the whole bar.
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  /// The fill image that is coloured.
  engine::Ref<engine::Image> _barImage;
  /// Fill colour for enemies.
  glm::vec4 _red{0.86f, 0.16f, 0.16f, 1.f};
  /// The damage trail behind the fill; its horizontal scale is `TrailRatio`.
  engine::Ref<engine::RectTransform> _trail;
  /// Fill colour for everyone else.
  glm::vec4 _green{0.25f, 0.8f, 0.25f, 1.f};

  /// Follows `unit`, coloured by its kind, and activates the bar.
  void Init(Unit& unit);
  /// `value` true: fades in over 0.2 s unless already shown (`time` is not used for that).
  /// `value` false: always restarts a fade-out over `time` seconds, hiding the bar at its end.
  void Fade(bool value, float time);
  /// Marks the bar shown and activates it.
  void Show();
  /// Marks the bar hidden and deactivates it.
  void Hide();
  /// Scales the fill to `CurrentHP` / `MaxHP` of the unit, clamped to 0..1.
  void UpdateHealthBar();
  /// Destroys the bar.
  void DestroyObject();

  /// Seconds the trail waits at the old ratio after a drop.
  static constexpr float kTrailHold = 0.3f;
  /// Slowest speed of the trail catching up, in ratio per second; a wide gap closes faster.
  static constexpr float kTrailSpeed = 0.6f;

  /// The ratio the fill shows, 0..1.
  float FillRatio() const { return _fillRatio; }
  /// The ratio the damage trail shows, 0..1: never below `FillRatio`.
  float TrailRatio() const { return _trailRatio; }

  /// The unit followed, or null.
  Unit* FollowedUnit() const { return _unit.Get(); }
  /// True once the visible part has been shown.
  bool ViewEnabled() const { return _enabled; }
  /// True between `Show` and `Hide`.
  bool Visible() const { return _visible; }

  /// Takes the main camera.
  void OnStarted() override;
  /// Places the bar at the screen point of the unit's `UIPoint` and moves the trail on.
  void OnFrame() override;

 private:
  engine::Ref<engine::Camera> _camera;
  engine::Ref<Unit> _unit;
  // The element of the bar's own object that gets placed: it lives as long as this component.
  engine::RectTransform* _rect = nullptr;
  engine::Tween _alphaTween;
  void SetTrail(float ratio);
  float _fillRatio = 1.f;
  float _trailRatio = 1.f;
  float _trailWait = 0.f;
  bool _enabled = false;
  bool _visible = false;
};
