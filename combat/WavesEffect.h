#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/PlacedFrom.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleEffect;
}  // namespace engine
class Unit;

/// A monster's waves attack: a burst of waves at the monster and, while fewer than two play in
/// the whole scene, a tornado at the victim; shown for 1.4 s of real time from the first hit.
/// The tornado slots are counted in `GameData::WaveTornadoFXPlaying`.
class WavesEffect : public engine::Component {
 public:
  /// Real seconds the waves stay.
  static constexpr float kShowSeconds = 1.4f;
  /// Tornadoes allowed to play at once over all monsters.
  static constexpr int kMaxTornadoes = 2;

  // Scene data.
  /// The waves at the monster.
  engine::Ref<engine::ParticleEffect> _playerFx;
  /// The tornado at the victim.
  engine::Ref<engine::ParticleEffect> _targetFx;
  /// Where the tornado stands.
  engine::ObjectRef _targetFxTransform;

  /// Shows the waves on `target`; nothing while already shown.
  void Show(::Unit& target);
  /// Hides the waves and gives the tornado slot back; nothing while hidden.
  void Hide();
  /// True while shown.
  bool IsShown() const { return _enabled; }
  /// True while this effect holds a tornado slot.
  bool PlaysTornado() const { return _playTornado; }

  /// Keeps the tornado on the victim.
  void OnFrame() override;
  /// Gives the tornado slot back.
  void OnDestroyed() override;

 private:
  void UpdateEndPos();
  engine::Routine HideDelayed();

  engine::Ref<::Unit> _target;
  // The victim and the monster standing still, the tornado stays where it is.
  engine::PlacedFrom _tornadoPlaced;
  bool _enabled = false;
  bool _playTornado = false;
  engine::RoutineHandle HideRoutine;
};
