#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/PlacedFrom.h"
#include "engine/scene/Ref.h"

namespace engine {
class LightningLine;
class ParticleEffect;
}  // namespace engine
class Unit;

/// A monster's lightning attack: a bolt from the monster to its victim and a flash, shown for
/// 0.9 s of real time after the last hit. The bolt's end follows the victim while shown.
class LightningEffect : public engine::Component {
 public:
  /// Real seconds the bolt stays after a hit.
  static constexpr float kShowSeconds = 0.9f;

  // Scene data.
  /// The bolt; enabled while shown.
  engine::Ref<engine::LightningLine> _lightningScript;
  /// Where the bolt ends.
  engine::ObjectRef _endPos;
  /// The flash.
  engine::Ref<engine::ParticleEffect> _lightningFX;

  /// Shows the bolt on `target` (a second call re-targets it and restarts the timer).
  void Show(::Unit& target);
  /// Hides the bolt and forgets the victim.
  void Hide();
  /// True while shown.
  bool IsShown() const { return _enabled; }
  /// The victim, or null.
  ::Unit* Target() const { return _target.Get(); }

  /// Keeps the bolt's end on the victim.
  void OnFrame() override;

 private:
  void UpdateEndPos();
  engine::Routine HideDelayed();

  engine::Ref<::Unit> _target;
  // The victim and the monster standing still, the end stays where it is.
  engine::PlacedFrom _endPlaced;
  bool _enabled = false;
  engine::RoutineHandle HideRoutine;
};
