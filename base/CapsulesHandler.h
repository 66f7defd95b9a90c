#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class PlaceUpgrade;

/// Reveals the purchase spots of the second, third and fourth capsule as the base level rises:
/// spot k + 1 replaces its locked sign once the base level reaches `CapsuleUnlockBaseLevel[k]`.
/// The first capsule's spot is never locked. It also holds the base levels that the capsules'
/// upgrade locks (`LockCapsule`) require. Reached through `Instance`.
class CapsulesHandler : public engine::Component {
 public:
  /// The single handler; set in `OnCreated`, cleared when it is destroyed.
  static CapsulesHandler* Instance;

  // Scene data.
  /// The purchase spot of each capsule, index for index with `_capsulesLockedSpot`.
  std::vector<engine::ObjectRef> _capsulesPurchaseSpot;
  /// The locked sign shown in place of each capsule's purchase spot until it is revealed.
  std::vector<engine::ObjectRef> _capsulesLockedSpot;
  /// The base upgrade spot, whose level is the base level.
  engine::Ref<PlaceUpgrade> _monstersBaseUpgrade;

  /// Entry k: the base level at which the purchase spot of capsule k + 1 (from 0) is revealed.
  std::vector<int> CapsuleUnlockBaseLevel{3, 4, 6};
  /// Entry L - 1: the base level needed to upgrade the first capsule from level L.
  std::vector<int> Capsule1UpgradeBaseLevel{1, 1, 1, 1, 1};
  /// The same for the second capsule.
  std::vector<int> Capsule2UpgradeBaseLevel{1, 1, 1, 1, 1};
  /// The same for the third capsule.
  std::vector<int> Capsule3UpgradeBaseLevel{1, 1, 1, 1, 1};
  /// The same for the fourth capsule.
  std::vector<int> Capsule4UpgradeBaseLevel{1, 1, 1, 1, 1};

  /// The upgrade base levels of capsule `capsuleIndex` (0 to 3), or null for another index.
  const std::vector<int>* UpgradeBaseLevels(int capsuleIndex) const;

  /// Reveals, for k = 0, 1, 2 in turn, capsule spot k + 1 when the base level has reached
  /// `CapsuleUnlockBaseLevel[k]` and its locked sign still shows. A revealed spot is left
  /// alone. Subscribed to the base upgrade's `Upgraded`.
  void UnlockCapsules(bool firstUnlock);

  /// Becomes `Instance` when there is none (a second handler is warned about and still reveals
  /// its own spots).
  void OnCreated() override;
  /// Listens to the base upgrade's level steps.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Reveals the spots that the saved base level allows.
  void OnStarted() override;
  /// Gives up `Instance`.
  void OnDestroyed() override;

 private:
  engine::Ref<PlaceUpgrade> _subscribedUpgrade;  // the spot whose `Upgraded` we listen to
};
