#include "base/LockSpot.h"

#include <string>

#include "base/PlaceUpgrade.h"
#include "core/GameData.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

PlaceUpgrade* BaseUpgrade() {
  GameData* hub = GameData::Instance;
  return hub ? hub->BaseUpgrade.Get() : nullptr;
}

}  // namespace

void LockSpot::UpdateInfoDisplay() {
  if (engine::Text* hint = _hintDisplay.Get())
    hint->text = "Base level " + std::to_string(_requiredBaseLevel);
}

void LockSpot::Display(bool firstUnlock) {
  (void)firstUnlock;
  const PlaceUpgrade* base = BaseUpgrade();
  // Without a base upgrade the base is at its first level.
  const bool locked = (base ? base->UpgradeLevel() : 1) < _requiredBaseLevel;
  if (engine::SceneObject* spot = _spotLocked.Get()) spot->SetActive(!locked);
  Object().SetActive(locked);
}

void LockSpot::OnStarted() {
  _started = true;
  UpdateInfoDisplay();
  Listen();
  Display(false);
}

void LockSpot::OnEnabled() {
  // Before the start, `OnStarted` does both.
  if (!_started) return;
  Listen();
  Display(false);
}

void LockSpot::OnDisabled() {
  // A spot destroyed before us took its event with it.
  if (PlaceUpgrade* upgrade = _subscribedUpgrade.Get())
    upgrade->Upgraded.Unsubscribe<&LockSpot::Display>(this);
  _subscribedUpgrade.Reset();
}

void LockSpot::Listen() {
  PlaceUpgrade* upgrade = BaseUpgrade();
  if (!upgrade || _subscribedUpgrade.Get() == upgrade) return;
  upgrade->Upgraded.Subscribe<&LockSpot::Display>(this);
  _subscribedUpgrade = upgrade;
}
