#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

/// A lock sign of a capsule. Guarding a capsule's upgrade spot (`_capsuleUpgrade`), it hides
/// that spot until the base level reaches what the capsule's next level requires
/// (`CapsulesHandler`'s upgrade lists) and hides both from level 6, the last. Standing on a
/// capsule's locked purchase spot instead, it only names the base level that reveals the spot;
/// `CapsulesHandler` removes it then.
class LockCapsule : public engine::Component {
 public:
  /// A capsule's last level: its upgrade spot and lock are hidden from then on.
  static constexpr int kLastCapsuleLevel = 6;

  // Scene data.
  /// The hint in the world, "Base level " and the level needed.
  engine::Ref<engine::Text> _hintDisplay;
  /// Which capsule: 0 to 3 for a lock on an upgrade spot; for a lock on a purchase spot the
  /// lockable capsules count from 0 (the second capsule's lock is 0).
  int _capsuleIndex = 0;
  /// The upgrade spot that the lock hides.
  engine::ObjectRef _capsuleUpgradePlace;
  /// The lock guards a capsule's upgrade spot; otherwise it stands on a locked purchase spot.
  bool _capsuleUpgrade = false;

  /// The base level needed to upgrade the capsule from `capsuleLevel`: entry `capsuleLevel` - 1
  /// of the capsule's list; 0 (nothing) for an index or level the lists do not cover.
  int RequiredBaseLevel(int capsuleLevel) const;
  /// From level 6 hides the lock and the upgrade spot; below it shows the lock (with its hint)
  /// instead of the spot while the base level is below the required one, else the spot.
  void Display(int capsuleLevel);
  /// A lock on an upgrade spot writes "Base level " and the level required for `capsuleLevel`.
  void UpdateInfoDisplay(int capsuleLevel);

  /// A lock on a purchase spot writes "Base level " and the level that reveals the spot.
  void OnStarted() override;
};
