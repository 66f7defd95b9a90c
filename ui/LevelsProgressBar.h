#pragma once
#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

/// The stage display shown while the hero is on the base side: "STAGE n" and a row of ten stage
/// lamps, lit up to the stage within the current ten. It fades out when a fight starts or the
/// hero goes to the enemy side and comes back when a new level starts, when every monster has
/// died with the hero on the base side, or when the hero walks back outside a fight. Reached
/// through `Instance`.
class LevelsProgressBar : public engine::Component {
 public:
  /// The single bar; set in `OnCreated`, cleared when it is destroyed.
  static LevelsProgressBar* Instance;
  /// True while the cannon is in use; no progress display shows then. Set by the cannon's side
  /// of the game; unset reads false.
  static std::function<bool()> CannonInUse;

  // Scene data.
  /// The bar's panel.
  engine::Ref<engine::CanvasGroup> _uiPanel;
  /// "STAGE " and the level number.
  engine::Ref<engine::Text> _levelDisplay;
  /// The stage lamps, in order.
  std::vector<engine::Ref<engine::Image>> _stageIndicators;
  /// Colour of the lamps of stages to come.
  glm::vec4 _grayColor{0.55f, 0.55f, 0.58f, 1.f};
  /// Colour of the lamps of stages reached.
  glm::vec4 _orangeColor{1.f, 0.6f, 0.12f, 1.f};

  /// The panel is shown or being shown.
  bool IsShown() const { return _shown; }

  /// Fades the panel in with the current stage, unless it is shown or the cannon is in use.
  void Show();
  /// Fades the panel out and switches it off, unless it is already hidden.
  void Hide();
  /// Shows the panel if the hero is on the base side.
  void CheckColliderAndShow();
  /// Writes the stage and lights the lamps: stage s of ten lights lamps 0 to s - 1.
  void UpdateView();
  /// The lamps lit at `level`: the level brought into 1..10 (11 lights one again).
  static int LitLamps(int level);

  /// Claims `Instance` (a second bar destroys its object) and drives the floor zones' hook.
  void OnCreated() override;
  /// Listens to the level number, new levels, the monsters' end and fight starts.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Shows the saved stage.
  void OnStarted() override;
  /// Gives up `Instance` and the hook.
  void OnDestroyed() override;

 private:
  bool _shown = true;
};
