#include "base/PlaceUpgrade.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "services/Analytics.h"
#include "services/SoundHandler.h"
#include "services/VibrationHandler.h"

namespace {

constexpr const char* kLevelKeySuffix = "_lvl";
constexpr const char* kTag = "[PlaceUpgrade]: ";

}  // namespace

int PlaceUpgrade::CurrentUpgradeCost() const {
  // An empty list would index nothing; it prices every level at 0.
  if (_upgradesCost.empty()) return 0;
  const size_t index = static_cast<size_t>(std::max(_upgradeLevel, 0));
  return index < _upgradesCost.size() ? _upgradesCost[index] : _upgradesCost.back();
}

int PlaceUpgrade::LoadLevel() const {
  const std::string key = _name + kLevelKeySuffix;
  const int level = engine::Prefs().GetInt(key, 1);
  if (level >= 1 && level <= kHighestLevel) return level;
  // Below 1 the display and the price table would read nonsense; near the int limit the next
  // step would overflow.
  engine::Log::Warning(std::string(kTag) + "the saved level " + std::to_string(level) +
                       " under \"" + key + "\" is not between 1 and " +
                       std::to_string(kHighestLevel) + "; level 1 is used");
  return 1;
}

void PlaceUpgrade::CheckLevelForSale() {
  const int price = CurrentUpgradeCost();
  _sellsLevel = price > 0 && _upgradeLevel < kHighestLevel;
  if (price <= 0) {
    // A level priced at nothing would be bought again on every frame.
    engine::Log::Error(std::string(kTag) + _name + ": the step to level " +
                       std::to_string(_upgradeLevel + 1) + " has no positive price (" +
                       std::to_string(price) + "); the spot sells no more levels");
  } else if (!_sellsLevel) {
    engine::Log::Warning(std::string(kTag) + _name + " has reached the highest level " +
                         std::to_string(kHighestLevel) + "; the spot sells no more levels");
  }
}

void PlaceUpgrade::OnCreated() {
  _upgradeLevel = LoadLevel();
  UpdateLevelDisplay();
  _cost = CurrentUpgradeCost();
  CheckLevelForSale();
  PlacePurchase::OnCreated();
  ShareBaseLevel();
}

void PlaceUpgrade::StorePayment() {
  if (!_sellsLevel) return;
  engine::PrefsStore& prefs = engine::Prefs();
  const bool paid = _cost <= 0;
  prefs.SetInt(_name + kLevelKeySuffix, paid ? _upgradeLevel + 1 : _upgradeLevel);
  prefs.SetInt(SpentMoneyKey(), paid ? 0 : SpentMoney());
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
  // Only reached through a paid price (or a spot wrongly marked bought); never past the top.
  if (_upgradeLevel >= kHighestLevel) {
    _sellsLevel = false;
    return;
  }
  ++_upgradeLevel;
  if (Analytics* analytics = Analytics::Instance)
    analytics->SendSpotUpgradeEvent(_name + " Purchased", _upgradeLevel);
  ShowConfetti();
  engine::PrefsStore& prefs = engine::Prefs();
  prefs.SetInt(_name + kLevelKeySuffix, _upgradeLevel);
  // The new level starts unpaid, in the same commit as the level itself.
  prefs.SetInt(SpentMoneyKey(), 0);
  prefs.Save();
  _cost = CurrentUpgradeCost();
  if (_cost > 0) _initCost = _cost;
  CheckLevelForSale();
  UpdateLevelDisplay();
  const bool baseLevel = ShareBaseLevel();
  Upgraded.Raise(firstUnlock);
  if (baseLevel) GameData::BaseUpgraded.Raise(firstUnlock);
  // The hero pays the next level only after stepping off and on again; nothing is reset on
  // that exit, so it then pays at once.
  _playerDetected = false;
  UpdateCostDisplay();
  SoundHandler::Cue(GameSound::Upgrade);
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
