#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

/// Takes the game's remotely changeable settings from the primary analytics service, once per
/// run, and tells the game when they have arrived. The one setting read is "Capsule": the exact
/// text "Capsule" shows the monster-producing capsules as capsules, "Portal" as portals, and any
/// other text (or none) leaves the choice as it is, the capsule model unless changed. Nothing is
/// stored. Its object survives scene loads. Reached through `Instance`.
///
/// The values are applied exactly once: at start when the service has them ready, else at the
/// service's first update notification; later notifications of the run change nothing.
class RemoteConfigManager : public engine::Component {
 public:
  /// The single manager; set in `OnCreated`, cleared when it is destroyed.
  static RemoteConfigManager* Instance;
  /// Raised once, after the remote values have been applied.
  static engine::Event<> RemoteConfigRecieved;

  /// The remote setting read, and its value when the service has none.
  static constexpr const char* kCapsuleKey = "Capsule";
  /// The value that chooses the capsule model (also the default).
  static constexpr const char* kCapsuleValue = "Capsule";
  /// The value that chooses the portal model.
  static constexpr const char* kPortalValue = "Portal";

  /// Capsules show the capsule model (true) or the portal model (false).
  bool UseCapsule() const { return _useCapsule; }
  /// True once this run's remote values have been applied.
  bool RemoteConfigSaved() const { return _remoteConfigSaved; }

  /// Reads "Capsule", applies it, marks the values applied and raises `RemoteConfigRecieved`;
  /// nothing once they were applied.
  void UpdateRemoteConfigsValues();

  /// Becomes `Instance` and keeps its object across scene loads. A second manager switches
  /// itself off for good instead, leaving its object (and whatever else it carries) alone.
  void OnCreated() override;
  /// Listens to the service's remote-settings notification.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Applies the values at once when the service already has them ready.
  void OnStarted() override;
  /// Clears `Instance` if it is this manager.
  void OnDestroyed() override;

 private:
  bool _useCapsule = true;
  bool _remoteConfigSaved = false;
  bool _removed = false;  // a second manager: it never listens or applies anything
};
