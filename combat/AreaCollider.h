#pragma once
#include <functional>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

/// One of the two floor zones, the base side or the enemy side, that tell where the hero is.
/// `IsActivated` is set on the zone the hero is in as far as the zones know (the zone entered
/// last). Entering the enemy side shows the skull counter and hides the levels progress bar;
/// entering the base side outside a fight does the reverse, while during a fight the displays
/// stay as they are.
/// On `Player::Revived` the base side marks itself occupied, without raising `Activated`.
class AreaCollider : public engine::Component {
 public:
  /// Shows (true) or hides (false) the skull counter; set by the counter. Unset: nothing.
  static std::function<void(bool shown)> SkullCounterShown;
  /// Shows (true) or hides (false) the levels progress bar; set by the bar. Unset: nothing.
  static std::function<void(bool shown)> LevelsProgressBarShown;

  /// Scene data: this zone covers the enemy side.
  bool _enemiesArea = false;
  /// The hero is in this zone, as far as the zones know.
  bool IsActivated = false;
  /// Raised each time the hero enters the zone.
  engine::Event<> Activated;

  /// The base side starts occupied: the hero starts there.
  void OnCreated() override;
  /// The hero entered: this zone is occupied, the other free, the displays switch and
  /// `Activated` is raised.
  void OnZoneEnter(engine::Collider& other) override;
  /// Listens to `Player::Revived`.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Marks the base side occupied and the enemy side free (the hero is back at its start),
  /// without raising `Activated`.
  void SetPlayerAreaActivated();

 private:
  AreaCollider* OtherZone() const;
  void OnHeroBackAtStart();
};
