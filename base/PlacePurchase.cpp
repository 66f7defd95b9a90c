/*
 * Takes currency items off the hero's stack to pay down a price and activates an object once
 * nothing is left to pay. Zone callbacks only set state; `OnFrame` reads it, waits out the
 * activation time, then triggers takes or a rewarded-video request, and turns a fully paid price
 * into `Buy`. Payment is the difference between `_initCost` and `_cost`, and that difference is
 * what gets stored. Each taken item passes from `TakeItems` to `GatherAtCenter` to `HideItem`,
 * which only move and recycle it: the price has already dropped when the item departs.
 */
#include "base/PlacePurchase.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/ConsumableUI.h"
#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/SoundHandler.h"
#include "services/VibrationHandler.h"
#include "units/Item.h"
#include "units/Player.h"
#include "units/UnitInventory.h"

namespace {

// The first two go in front of `_name`; the third goes behind the scene object's name. Changing
// either name loses what was saved under it.
constexpr const char* kOpenSpotKey = "OpenSpot";
constexpr const char* kSpentMoneySpotKey = "SpentMoneySpot";
constexpr const char* kUnlockedKey = "Unlocked";

// A take happens when the counter has passed this many frames: one take every seventh frame.
constexpr int kFramesBetweenTakes = 6;
// An arrived item counts as at the target point this close to it.
constexpr float kAtTarget = 1e-5f;
constexpr float kGatherTime = 0.2f;
constexpr float kPulseScale = 1.25f;
constexpr float kPulseTime = 0.16f;
constexpr float kConfettiHeight = 1.37f;
constexpr float kUnlockDelay = 1.f;

const glm::quat kNoRotation{1.f, 0.f, 0.f, 0.f};

UnitInventory* HeroStack() {
  const GameData* data = GameData::Instance;
  const Player* hero = data ? data->Player.Get() : nullptr;
  return hero ? hero->UnitInventory() : nullptr;
}

}  // namespace

// The bounds are exclusive: 3000 gives 400 and 100 gives 5. From 15 down `TakeConsumable` cuts the
// size to what is left: 16 is paid in twos down to 0, while 15 at size 2 goes down to 1, where the
// size becomes 1.
int PlacePurchase::SpendAmountFor(int remaining, int current) {
  if (remaining > 3000) return 500;
  if (remaining > 2000) return 400;
  if (remaining > 1000) return 300;
  if (remaining > 500) return 150;
  if (remaining > 200) return 60;
  if (remaining > 100) return 14;
  if (remaining > 40) return 5;
  if (remaining > 15) return 2;
  return current;
}

// --- Lifecycle -------------------------------------------------------------------------------

void PlacePurchase::OnCreated() {
  // Payments of several hundred items fly at once; the list should not grow in play.
  Consumables.reserve(64);
  engine::PrefsStore& prefs = engine::Prefs();
  if (prefs.GetInt(kOpenSpotKey + _name, 0) == 1 || _unlockedAtStart) {
    Buy(false);
  } else {
    // The full price must be kept before `_cost` is reduced, or `SpentMoney` would lose the
    // earlier payment. With a price of 500 and 120 stored, `_initCost` is 500, `_cost` 380 and
    // `SpentMoney` again 120.
    if (_cost > 0) _initCost = _cost;
    // A negative stored value counts as 0, so it cannot raise the price.
    const int spent = std::max(0, prefs.GetInt(SpentMoneyKey(), 0));
    // A stored payment never makes the spot free: the last item is always paid in play.
    _cost = std::max(1, _cost - spent);
    UpdateCostDisplay();
  }
  _collider = GetComponent<engine::Collider>();
  // Sized by what is left, not by the full price: 380 remaining gives takes of 60.
  _spendAmount = SpendAmountFor(_cost, _spendAmount);
}

void PlacePurchase::OnStarted() {
  UpdateCostDisplay();
}

void PlacePurchase::OnEnabled() {
  StartRoutine(UnlockAfterDelay());
}

// Also reached when `Buy` deactivates the object; `_saled` is set by then, so this is where a
// purchase spot restored or unlocked without payment gets its "OpenSpot" mark.
void PlacePurchase::OnDisabled() {
  StorePayment();
}

void PlacePurchase::OnAppPause(bool paused) {
  if (paused) StorePayment();
}

engine::Routine PlacePurchase::UnlockAfterDelay() {
  // A spot that appears under the hero's feet does not start taking its items at once.
  co_await engine::WaitRealSeconds{kUnlockDelay};
  _locked = false;
}

void PlacePurchase::StorePayment() {
  engine::PrefsStore& prefs = engine::Prefs();
  const std::string openKey = kOpenSpotKey + _name;
  // The price reaches 0 inside a take, before `Buy` has set `_saled`, so both are tested: the
  // write for the last item already marks the spot as bought.
  if (_saled || _cost <= 0) {
    prefs.SetInt(openKey, 1);
    return;
  }
  prefs.SetInt(SpentMoneyKey(), SpentMoney());
  // A take that was written but did not happen must not leave the spot marked as bought.
  if (prefs.GetInt(openKey, 0) == 1) prefs.DeleteKey(openKey);
}

std::string PlacePurchase::SpentMoneyKey() const {
  return kSpentMoneySpotKey + _name;
}

engine::Collider* PlacePurchase::SpotCollider() const {
  return _collider.Get();
}

void PlacePurchase::SetSpotCollider(engine::Collider* collider) {
  _collider = collider;
}

// --- The hero on the spot --------------------------------------------------------------------

bool PlacePurchase::IsHero(const engine::Collider& collider) const {
  // The hero's own collider only: the items riding on its back are not the hero.
  return collider.Object().GetComponent<Player>() != nullptr;
}

void PlacePurchase::OnZoneEnter(engine::Collider& other) {
  // An entry during the lock is dropped, not remembered for when the lock ends.
  if (_locked || !IsHero(other) || _playerDetected) return;
  _playerDetected = true;
}

void PlacePurchase::OnZoneExit(engine::Collider& other) {
  // When a level step or a reward has already cleared `_playerDetected`, this returns early and
  // `_activated` survives, so the next stay skips the wait.
  if (!IsHero(other) || !_playerDetected) return;
  _activated = false;
  _playerDetected = false;
  _rewardedAdActivated = false;
  _currentTime = 0.f;
}

void PlacePurchase::OnFrame() {
  if (_saled || !Purchasable()) return;
  if (!_activated && _playerDetected) {
    // Tested before the time is added, so the wait ends on the frame after the sum reaches
    // `_activationTime`; that same frame goes on to the block below.
    if (_currentTime >= _activationTime) _activated = true;
    _currentTime += engine::GameClock().DeltaTime();
  }
  if (_playerDetected && _activated) {
    if (_isLockedReward) {
      if (!_rewardedAdActivated) RequestRewarded();
    } else if (_cost >= 1) {
      if (_skipSpend >= kFramesBetweenTakes) {
        _skipSpend = 0;
        TakeConsumable();
      } else {
        ++_skipSpend;
      }
      UpdateCostDisplay();
    }
  }
  // Outside the stay check, so a paid price is bought in the frame of its last take, while the
  // last items may still be flying.
  if (_cost <= 0) {
    UpdateCostDisplay();
    Buy(true);
  }
}

// --- Paying ----------------------------------------------------------------------------------

void PlacePurchase::TakeConsumable() {
  // Nothing is left to pay: a take now would shrink the take size to nothing for good.
  if (_cost < 1 || !Purchasable()) return;
  if (_cost < _spendAmount) _spendAmount = _cost;
  const UnitInventory* stack = HeroStack();
  if (!stack || !stack->HasResource(_consumableType)) return;
  TakeItems(_spendAmount);
  SoundHandler::Cue(GameSound::Payment);
  PulsePrice();
  // Recomputed after the take, so the first take towards an upgrade spot's next level still has
  // the old size, cut to the price if that is smaller.
  _spendAmount = SpendAmountFor(_cost, _spendAmount);
}

void PlacePurchase::TakeItems(int count) {
  UnitInventory* stack = HeroStack();
  if (!stack) return;
  engine::SceneObject* point = _consumableTarget.Get();
  engine::Transform& target = point ? point->GetTransform() : GetTransform();
  const engine::Ref<PlacePurchase> self(this);
  const UnitInventory::Payout payout(stack);  // the pile is re-laid once for the whole take
  for (int i = 0; i < count; ++i) {
    // The stack can run out midway; the take is then smaller than `count`. `TakeConsumable` keeps
    // `count` within the price, so `_cost` does not fall below 0.
    if (!stack->HasResource(_consumableType)) continue;
    // The item's departure saves the currency counter; the payment it makes is written first so
    // that the same commit holds both, and a kill between two commits loses nothing.
    --_cost;
    StorePayment();
    Item* item = stack->MoveItemTo(_consumableType, target, [self] {
      if (PlacePurchase* spot = self.Get()) spot->GatherAtCenter();
    });
    // No item left the stack, so the payment written above is undone in memory and in the store.
    if (!item) {
      ++_cost;
      StorePayment();
      continue;
    }
    Consumables.emplace_back(item);
  }
}

// The arrival callback does not say which item landed, so the whole list is searched for items
// lying at the target point.
void PlacePurchase::GatherAtCenter() {
  const engine::SceneObject* point = _consumableTarget.Get();
  const glm::vec3 target = (point ? point->GetTransform() : GetTransform()).Position();
  const glm::vec3 center = GetTransform().Position();
  const engine::Ref<PlacePurchase> self(this);
  for (const engine::Ref<Item>& ref : Consumables) {
    Item* item = ref.Get();
    if (!item) continue;
    engine::Transform& t = item->GetTransform();
    if (glm::distance(t.Position(), target) > kAtTarget) continue;
    // An item still at the target from an arrival just before may already have a move; replacing
    // it keeps one move per item.
    engine::KillTweens(&item->Object());
    engine::DoMove(t, center, kGatherTime).SetEase(engine::Ease::Linear).OnComplete([self] {
      if (PlacePurchase* spot = self.Get()) spot->HideItem();
    });
  }
}

void PlacePurchase::HideItem() {
  if (Consumables.empty()) return;
  // Copied, since the erase below would invalidate a reference into the list. The oldest entry is
  // taken whichever move ended, and it leaves the list even if its item is already destroyed.
  const engine::Ref<Item> oldest = Consumables.front();
  Consumables.erase(Consumables.begin());
  Item* item = oldest.Get();
  if (!item) return;
  if (ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance) {
    ObjectPoolsHandler::PlayEffect(pools->FxPaymentPool(), item->GetTransform().Position());
    pools->ConsumablePool(_consumableType).AddToPoolCollectable(item->Object());
  } else {
    item->Object().SetActive(false);
    GetWorld().Destroy(item->Object());
  }
}

void PlacePurchase::PulsePrice() {
  // Takes can follow faster than a pulse lasts; a running pulse is left to finish instead of
  // starting over.
  if (_isScaling) return;
  engine::Text* display = _costDisplay.Get();
  if (!display) return;
  engine::Transform& t = display->GetTransform();
  engine::KillTweens(&display->Object());
  t.SetLocalScale(glm::vec3(1.f));
  const engine::Ref<PlacePurchase> self(this);
  engine::DoScale(t, kPulseScale, kPulseTime)
      .SetEase(engine::Ease::Linear)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([self] {
        if (PlacePurchase* spot = self.Get()) {
          spot->_isScaling = false;
          spot->GetTransform().SetLocalScale(glm::vec3(1.f));
        }
      });
  _isScaling = true;
}

void PlacePurchase::SetCurrentCost(int value) {
  // A price of 0 would make `OnFrame` buy the spot without any payment.
  _cost = std::max(value, 1);
  UpdateCostDisplay();
}

void PlacePurchase::SetInitCost(int value) {
  if (value > 0) _initCost = value;
}

void PlacePurchase::UpdateCostDisplay() {
  if (engine::Text* display = _costDisplay.Get()) display->text = ConsumableUI::FormatCount(_cost);
}

// --- Buying ----------------------------------------------------------------------------------

void PlacePurchase::Buy(bool firstUnlock) {
  if (engine::SceneObject* sold = _objectSaled.Get()) sold->SetActive(true);
  // Must be set before the deactivation at the end, because `OnDisabled` stores the spot by this
  // flag. `Purchased` listeners already find the sold object active and the spot marked as bought.
  _saled = true;
  Purchased.Raise();
  if (firstUnlock) {
    if (Analytics* analytics = Analytics::Instance)
      analytics->SendEventOnLevel(_name + " unlocked");
    ShowConfetti();
    SoundHandler::Cue(GameSound::Purchase);
    if (VibrationHandler* haptics = VibrationHandler::Instance) haptics->MediumImpactHaptic();
  }
  Object().SetActive(false);
}

void PlacePurchase::UnlockRewarded() {
  // `Buy` is virtual: an upgrade spot gains one level here and stays on the floor.
  Buy(true);
  ShowConfetti();
}

void PlacePurchase::ShowConfetti() {
  ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance;
  if (!pools) return;
  const glm::vec3 p = GetTransform().Position();
  engine::SceneObject* fx =
      pools->FxConfettiPool().GetObject({p.x, kConfettiHeight, p.z}, kNoRotation);
  if (!fx) return;
  fx->SetActive(true);
  if (auto* effect = fx->GetComponent<engine::ParticleEffect>()) effect->Play();
}

// --- The rewarded lock -----------------------------------------------------------------------

std::string PlacePurchase::LockEventName(const char* stem) const {
  // Locks are numbered from 1 in the event: index 0 ends in "Unlock1".
  return stem + _eventNameRV + "Unlock" + std::to_string(_currentLockIndex + 1);
}

void PlacePurchase::RequestRewarded() {
  // Set before the request so that the following frames do not ask again. Without a reward it
  // stays set until the hero steps off.
  _rewardedAdActivated = true;
  if (AdManager* ads = AdManager::Instance)
    ads->ShowRewarded<&PlacePurchase::UnlockUpgradesRewarded>(Object().Name(), this);
  if (Analytics* analytics = Analytics::Instance)
    analytics->SendEventOnLevel(LockEventName("RV Started "));
}

void PlacePurchase::UnlockUpgradesRewarded() {
  _rewardedAdActivated = false;
  _playerDetected = false;
  if (Analytics* analytics = Analytics::Instance)
    analytics->SendEventOnLevel(LockEventName("RV Completed "));
}

// Leaves `_isLockedReward` false, so `OnFrame` takes the paying branch.
void PlacePurchase::UpdateLockRewarded() {}

// Saved at once, as no payment follows that would commit it. An upgrade spot at level 2 stores 3
// here, which opens a lock on level 3.
void PlacePurchase::SaveUnlockedRewardData(int level) {
  engine::PrefsStore& prefs = engine::Prefs();
  prefs.SetInt(Object().Name() + kUnlockedKey, level);
  prefs.Save();
}

int PlacePurchase::UnlockedRewardLevel() const {
  return engine::Prefs().GetInt(Object().Name() + kUnlockedKey, 0);
}
