#include "base/PlaceUpgrade.h"

#include <algorithm>

#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "services/Analytics.h"
#include "services/VibrationHandler.h"

namespace {

constexpr const char* kLevelKeySuffix = "_lvl";

}  // namespace

int PlaceUpgrade::CurrentUpgradeCost() const {
  // An empty list would index nothing; it prices every level at 0.
  if (_upgradesCost.empty()) return 0;
  const size_t index = static_cast<size_t>(std::max(_upgradeLevel, 0));
  return index < _upgradesCost.size() ? _upgradesCost[index] : _upgradesCost.back();
}

void PlaceUpgrade::OnCreated() {
  _upgradeLevel = engine::Prefs().GetInt(_name + kLevelKeySuffix, 1);
  UpdateLevelDisplay();
  _cost = CurrentUpgradeCost();
  PlacePurchase::OnCreated();
  ShareBaseLevel();
}

void PlaceUpgrade::OnStarted() {
  // Again at start, for a hub that claimed its place after this spot was created.
  ShareBaseLevel();
  UpdateCostDisplay();
  UpdateLockRewarded();
}

bool PlaceUpgrade::ShareBaseLevel() {
  GameData* hub = GameData::Instance;
  if (!hub || hub->BaseUpgrade.Get() != this) return false;
  hub->BaseLevel = _upgradeLevel;
  return true;
}

void PlaceUpgrade::Buy(bool firstUnlock) {
  ++_upgradeLevel;
  if (Analytics* analytics = Analytics::Instance)
    analytics->SendSpotUpgradeEvent(_name + " Purchased", _upgradeLevel);
  ShowConfetti();
  engine::PrefsStore& prefs = engine::Prefs();
  prefs.SetInt(_name + kLevelKeySuffix, _upgradeLevel);
  prefs.Save();
  _cost = CurrentUpgradeCost();
  if (_cost > 0) _initCost = _cost;
  UpdateLevelDisplay();
  const bool baseLevel = ShareBaseLevel();
  Upgraded.Raise(firstUnlock);
  if (baseLevel) GameData::BaseUpgraded.Raise(firstUnlock);
  // The hero pays the next level only after stepping off and on again; nothing is reset on
  // that exit, so it then pays at once.
  _playerDetected = false;
  UpdateCostDisplay();
  if (VibrationHandler* haptics = VibrationHandler::Instance) haptics->MediumImpactHaptic();
  UpdateLockRewarded();
}

void PlaceUpgrade::UpdateLockRewarded() {
  if (!_useRewardLock || _lockLevels.empty()) return;
  const auto it = std::find(_lockLevels.begin(), _lockLevels.end(), _upgradeLevel + 1);
  if (it == _lockLevels.end()) return;
  engine::SceneObject* lockSpot = _lockRewardSpot.Get();
  engine::SceneObject* priceSpot = _priceSpot.Get();
  if (UnlockedRewardLevel() < *it) {
    if (lockSpot) lockSpot->SetActive(true);
    if (priceSpot) priceSpot->SetActive(false);
    _isLockedReward = true;
    _currentLockIndex = static_cast<int>(it - _lockLevels.begin());
  } else {
    if (lockSpot) lockSpot->SetActive(false);
    if (priceSpot) priceSpot->SetActive(true);
    _isLockedReward = false;
  }
}

void PlaceUpgrade::UnlockUpgradesRewarded() {
  PlacePurchase::UnlockUpgradesRewarded();
  SaveUnlockedRewardData(_upgradeLevel + 1);
  UpdateLockRewarded();
}

void PlaceUpgrade::Activate() {
  if (!SpotCollider()) SetSpotCollider(GetComponent<engine::Collider>());
  if (engine::Collider* collider = SpotCollider()) collider->SetEnabled(true);
}

void PlaceUpgrade::Deactivate() {
  if (engine::Collider* collider = SpotCollider()) collider->SetEnabled(false);
}

void PlaceUpgrade::UpdateLevelDisplay() {
  if (engine::Text* display = _levelDisplay.Get())
    display->text = _nameDisplay + std::to_string(_upgradeLevel);
}
