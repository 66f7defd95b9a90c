#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

/// The kill counter ("3/7": enemies killed of the wave's total) shown while the hero fights on
/// the enemy side: it fades in when a fight starts or the hero enters the enemy side, and out
/// when a new level starts or every monster has died with the hero on the base side. Reached
/// as `GameData.SkullCounterUI`, here as `Instance`.
class SkullCounterUI : public engine::Component {
 public:
  /// The single counter; set in `OnCreated`, cleared when it is destroyed.
  static SkullCounterUI* Instance;

  // Scene data.
  /// "killed/total".
  engine::Ref<engine::Text> _countDisplay;
  /// The counter's panel.
  engine::Ref<engine::CanvasGroup> _uiPanel;

  /// The panel is shown or being shown.
  bool IsShown() const { return _shown; }

  /// Fades the panel in (after 0.3 s) with the current count, unless it is shown or the cannon
  /// is in use.
  void Show();
  /// Fades the panel out and switches it off, unless it is already hidden.
  void Hide();
  /// Hides the panel if the hero is on the base side.
  void CheckColliderAndHide();
  /// Writes the count: the wave's total less the living enemies, over the total.
  void UpdateProgress();

  /// Claims `Instance` (a second counter destroys its object) and drives the floor zones' hook.
  void OnCreated() override;
  /// Listens to kills, new levels, the monsters' end and fight starts.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Gives up `Instance` and the hook.
  void OnDestroyed() override;

 private:
  bool _shown = false;
};
