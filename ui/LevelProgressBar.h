#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

/// The bar that fills as the wave dies: the killed share of the wave, never quite empty.
class LevelProgressBar : public engine::Component {
 public:
  /// The smallest value shown, so the bar never looks completely empty.
  static constexpr float kEmptyValue = 0.01f;

  // Scene data.
  /// The bar, its value from 0 to 1.
  engine::Ref<engine::Slider> _slider;
  /// The bar's picture, filled to the slider's share (may be absent).
  engine::Ref<engine::Image> _fill;

  /// Sets the bar to the killed share of the wave (0 shows as `kEmptyValue`).
  void OnEnemyDied();
  /// Empties the bar for a new wave.
  void ResetProgress();

  /// Listens to kills and new levels.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;

 private:
  void Set(float value);
};
