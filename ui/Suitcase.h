#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}
class PopupUI;

/// The suitcase a dying enemy may bring, placed at the hub's spawn point. It floats, spins and
/// opens its lid; the hero's touch opens the suitcase popup (once), hides the case and takes the
/// joystick away until the popup has closed, when the suitcase goes.
class Suitcase : public engine::Component {
 public:
  /// Raised when a suitcase that opened the popup goes.
  static engine::Event<> SuitcaseRemoved;

  /// Seconds before the lid opens, seconds it takes, and its open angle about x.
  static constexpr float kCoverDelay = 0.2f;
  static constexpr float kCoverSeconds = 0.35f;
  static constexpr float kCoverOpenDegrees = -120.f;
  /// Height the case floats up to and seconds per rise (it then sinks as long).
  static constexpr float kFloatHeight = 0.3f;
  static constexpr float kFloatSeconds = 1.7f;
  /// Seconds per full turn of the spinning part.
  static constexpr float kSpinSeconds = 6.f;

  // Scene data.
  /// The lid, hinged at its back edge.
  engine::ObjectRef _cover;
  /// The visible case, which floats; hidden once touched.
  engine::ObjectRef _caseModel;
  /// The part that spins about its vertical axis.
  engine::ObjectRef _case;

  /// The popup this suitcase opens (the hub's, taken when enabled).
  engine::Ref<PopupUI> _popupUI;

  /// True once this suitcase has opened the popup.
  bool ShownUI() const { return _shownUI; }

  /// Creates a suitcase from the hub's template at its spawn point. False, with a warning, when
  /// the hub, the template or the spawn point is missing.
  static bool SpawnAtSpawnPoint();

  /// Takes the hub's popup, listens for popups closing and starts the lid, float and spin.
  void OnEnabled() override;
  /// Stops listening and stops the animations.
  void OnDisabled() override;
  /// The hero's touch opens the popup, unless one is open, this suitcase already opened it or
  /// there is no popup.
  void OnZoneEnter(engine::Collider& other) override;

 private:
  void OnPopupUIClosed();

  bool _shownUI = false;
};
