#include "base/CapsulesHandler.h"

#include "base/PlaceUpgrade.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

CapsulesHandler* CapsulesHandler::Instance = nullptr;

namespace {

// The capsule spots that the handler reveals: the second to the fourth.
constexpr int kLockableCapsules = 3;

}  // namespace

const std::vector<int>* CapsulesHandler::UpgradeBaseLevels(int capsuleIndex) const {
  switch (capsuleIndex) {
    case 0:
      return &Capsule1UpgradeBaseLevel;
    case 1:
      return &Capsule2UpgradeBaseLevel;
    case 2:
      return &Capsule3UpgradeBaseLevel;
    case 3:
      return &Capsule4UpgradeBaseLevel;
    default:
      return nullptr;
  }
}

void CapsulesHandler::OnCreated() {
  // A second handler still reveals its own spots; only the locks' look-ups go to the first.
  if (Instance && Instance != this) {
    engine::Log::Warning(
        "[CapsulesHandler]: a second handler; the locks read the first one's "
        "base levels");
    return;
  }
  Instance = this;
}

void CapsulesHandler::OnDestroyed() {
  ReleaseInstance(Instance);
}

void CapsulesHandler::OnEnabled() {
  if (PlaceUpgrade* upgrade = _monstersBaseUpgrade.Get()) {
    upgrade->Upgraded.Subscribe<&CapsulesHandler::UnlockCapsules>(this);
    _subscribedUpgrade = upgrade;
  }
}

void CapsulesHandler::OnDisabled() {
  // A spot destroyed before us took its event with it.
  if (PlaceUpgrade* upgrade = _subscribedUpgrade.Get())
    upgrade->Upgraded.Unsubscribe<&CapsulesHandler::UnlockCapsules>(this);
  _subscribedUpgrade.Reset();
}

void CapsulesHandler::OnStarted() {
  UnlockCapsules(false);
}

void CapsulesHandler::UnlockCapsules(bool firstUnlock) {
  (void)firstUnlock;
  const PlaceUpgrade* base = _monstersBaseUpgrade.Get();
  if (!base) {
    engine::Log::Warning("[CapsulesHandler]: no base upgrade; no capsule spot is revealed");
    return;
  }
  const int baseLevel = base->UpgradeLevel();
  for (int k = 0; k < kLockableCapsules; ++k) {
    const size_t spot = static_cast<size_t>(k) + 1;
    // A scene with fewer capsules (or shorter lists) simply has nothing more to reveal.
    if (static_cast<size_t>(k) >= CapsuleUnlockBaseLevel.size() ||
        spot >= _capsulesLockedSpot.size() || spot >= _capsulesPurchaseSpot.size())
      break;
    if (baseLevel < CapsuleUnlockBaseLevel[static_cast<size_t>(k)]) continue;
    engine::SceneObject* locked = _capsulesLockedSpot[spot].Get();
    if (!locked || !locked->ActiveSelf()) continue;
    locked->SetActive(false);
    if (engine::SceneObject* purchase = _capsulesPurchaseSpot[spot].Get())
      purchase->SetActive(true);
  }
}
