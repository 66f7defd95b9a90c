#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

/// One of the two floor zones, the base side or the enemy side, that tell where the hero is.
/// `IsActivated` is set on the zone the hero is in as far as the zones know. This is the part
/// that follows the hero back to its start: on `Player::Revived` the base side marks itself
/// occupied, without raising `Activated`.
class AreaCollider : public engine::Component {
 public:
  /// Scene data: this zone covers the enemy side.
  bool _enemiesArea = false;
  /// The hero is in this zone, as far as the zones know.
  bool IsActivated = false;
  /// Raised each time the hero enters the zone.
  engine::Event<> Activated;

  /// The base side starts occupied: the hero starts there.
  void OnCreated() override;
  /// Listens to `Player::Revived`.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Marks the base side occupied and the enemy side free (the hero is back at its start).
  void SetPlayerAreaActivated();

 private:
  void OnHeroBackAtStart();
};
