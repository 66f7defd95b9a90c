/*
 * Switches a capsule between its lock and its upgrade place by comparing the base level with the
 * level the handler requires. With `_capsuleUpgrade` set, `Display` drives the hint through
 * `UpdateInfoDisplay`; without it, `OnStarted` writes the hint once from the unlock levels.
 */
#include "base/LockCapsule.h"

#include <string>

#include "base/CapsulesHandler.h"
#include "base/PlaceUpgrade.h"
#include "core/GameData.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kHintPrefix = "Base level ";

// The base level; 1, as a fresh base has, when the scene has no base upgrade.
int BaseLevel() {
  const GameData* hub = GameData::Instance;
  const PlaceUpgrade* base = hub ? hub->BaseUpgrade.Get() : nullptr;
  return base ? base->UpgradeLevel() : 1;
}

void SetActive(const engine::ObjectRef& ref, bool active) {
  if (engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

}  // namespace

int LockCapsule::RequiredBaseLevel(int capsuleLevel) const {
  const CapsulesHandler* handler = CapsulesHandler::Instance;
  const std::vector<int>* levels = handler ? handler->UpgradeBaseLevels(_capsuleIndex) : nullptr;
  // Levels count from 1, so level 1 reads entry 0. With five entries, level 6 gives 0, a
  // requirement that a base level of 1 already meets.
  if (!levels || capsuleLevel < 1 || static_cast<size_t>(capsuleLevel) > levels->size()) return 0;
  return (*levels)[static_cast<size_t>(capsuleLevel) - 1];
}

void LockCapsule::Display(int capsuleLevel) {
  // At the last level there is nothing left to upgrade, so both the lock and the upgrade place are
  // hidden.
  if (capsuleLevel >= kLastCapsuleLevel) {
    Object().SetActive(false);
    SetActive(_capsuleUpgradePlace, false);
    return;
  }
  // Reaching the required level is enough: base level 3 against a requirement of 3 unlocks.
  const bool locked = BaseLevel() < RequiredBaseLevel(capsuleLevel);
  if (locked) UpdateInfoDisplay(capsuleLevel);
  Object().SetActive(locked);
  SetActive(_capsuleUpgradePlace, !locked);
}

void LockCapsule::UpdateInfoDisplay(int capsuleLevel) {
  if (!_capsuleUpgrade) return;
  if (engine::Text* hint = _hintDisplay.Get())
    hint->text = kHintPrefix + std::to_string(RequiredBaseLevel(capsuleLevel));
}

void LockCapsule::OnStarted() {
  if (_capsuleUpgrade) return;
  const CapsulesHandler* handler = CapsulesHandler::Instance;
  const std::vector<int>* levels = handler ? &handler->CapsuleUnlockBaseLevel : nullptr;
  if (!levels || _capsuleIndex < 0 || static_cast<size_t>(_capsuleIndex) >= levels->size()) {
    engine::Log::Warning("[LockCapsule]: " + Object().Name() + " has no unlock base level for " +
                         "capsule index " + std::to_string(_capsuleIndex) +
                         "; its hint stays as it is");
    return;
  }
  // The index picks the entry directly here, so 0 means the first lockable capsule: with the
  // default 3, 4, 6 it shows "Base level 3".
  if (engine::Text* hint = _hintDisplay.Get())
    hint->text = kHintPrefix + std::to_string((*levels)[static_cast<size_t>(_capsuleIndex)]);
}
