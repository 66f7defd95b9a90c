#pragma once
#include "engine/scene/Component.h"

/// Removes a surplus input-event system when scenes are combined: the scene's own event-system
/// object carries this component and the tag "EventSystem"; if any active event system in the
/// world is tagged otherwise, another scene brought its own, and this object goes so that taps
/// are routed by one system only.
class EventSystemDestroyer : public engine::Component {
 public:
  /// The tag that marks the event systems this game's scenes bring.
  static constexpr const char* kEventSystemTag = "EventSystem";

  /// Walks the active event systems in creation order; at the first whose object is not tagged
  /// `kEventSystemTag`, destroys this component's own object and stops.
  void Check();

  /// Runs `Check` once.
  void OnStarted() override;
};
