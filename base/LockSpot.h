#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}
class PlaceUpgrade;

/// A lock sign that hides a spot (or any object) until the base level reaches a fixed level;
/// then the lock goes and the spot shows, for good, since the base level only rises.
class LockSpot : public engine::Component {
 public:
  // Scene data.
  /// What is revealed when the lock opens.
  engine::ObjectRef _spotLocked;
  /// The base level that opens the lock.
  int _requiredBaseLevel = 1;
  /// The hint in the world, "Base level " and the required level; may be absent.
  engine::Ref<engine::Text> _hintDisplay;

  /// Shows the lock and hides the spot while the base level is below the required one; else
  /// the other way round. `firstUnlock` (from the base upgrade's `Upgraded`) does not matter.
  void Display(bool firstUnlock);
  /// Writes "Base level " and the required level into the hint, if there is one.
  void UpdateInfoDisplay();

  /// The hint, listening to the base upgrade's level steps, and the first display.
  void OnStarted() override;
  /// Listens again (and refreshes) when it comes back after its start.
  void OnEnabled() override;
  /// Stops listening; an opened lock deactivates itself and so stops here.
  void OnDisabled() override;

 private:
  void Listen();

  engine::Ref<PlaceUpgrade> _subscribedUpgrade;  // the spot whose `Upgraded` we listen to
  bool _started = false;
};
