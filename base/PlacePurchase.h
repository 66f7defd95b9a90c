#pragma once
#include <string>
#include <vector>

#include "core/ItemType.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Text;
}  // namespace engine
class Item;

/// A patch of floor that sells one thing for items of one currency. While the hero stands on
/// it, it draws items off the hero's stack, one visible item flying in per unit of price, until
/// the price is paid; then it activates what it sells and deactivates itself for good. Partial
/// payments and the bought state are saved under "SpentMoneySpot" and "OpenSpot" followed by
/// the spot's `_name`, without a save of their own: written as each paid item leaves the hero's
/// stack (so that the currency counter's save of that item commits them too, and no commit ever
/// holds the money taken without the payment it made), and when the spot is disabled or the
/// application pauses.
///
/// A stay on the spot goes: the hero enters (ignored during the first second of real time after
/// the spot is enabled) -> it stands `_activationTime` seconds of game time -> one take every
/// seventh frame, each take as big as the remaining price allows (see `SpendAmountFor`) -> the
/// price reaches 0 -> `Buy(true)`. Leaving resets the wait but not the frame counter.
///
/// `PlaceUpgrade` reuses all of this for spots that sell levels; the rewarded-video lock, which
/// replaces the payment by a video, is only ever switched on there.
class PlacePurchase : public engine::Component {
 public:
  // Scene data.
  /// The spot counts as bought from the first start.
  bool _unlockedAtStart = false;
  /// The point, usually above the spot, to which each paid item flies first.
  engine::ObjectRef _consumableTarget;
  /// What the spot sells; activated when the spot is bought.
  engine::ObjectRef _objectSaled;
  /// Shows the remaining price.
  engine::Ref<engine::Text> _costDisplay;
  /// The price in items; at run time the remaining price.
  int _cost = 0;
  /// The spot's save name: suffix of its saved keys and stem of its analytics event.
  std::string _name;
  /// The currency taken: `Money` or `BadgeDNA`.
  ItemType _consumableType = ItemType::Money;
  /// Shown while the spot is locked behind a rewarded video.
  engine::ObjectRef _lockRewardSpot;
  /// Shown while the spot takes items.
  engine::ObjectRef _priceSpot;
  /// The spot has rewarded-video locks (upgrade spots only).
  bool _useRewardLock = false;
  /// The levels that are locked behind a rewarded video (upgrade spots only).
  std::vector<int> _lockLevels;
  /// Inserted into the analytics events of the rewarded lock.
  std::string _eventNameRV;

  /// Items taken from the hero and still on their way, oldest first.
  std::vector<engine::Ref<Item>> Consumables;
  /// Raised when the spot is bought, whether just paid or restored as bought at creation.
  engine::Event<> Purchased;

  /// The remaining price.
  int Cost() const { return _cost; }
  /// True once the spot is bought.
  bool Saled() const { return _saled; }
  /// The save name.
  const std::string& Name() const { return _name; }
  /// True when the spot counts as bought from the first start.
  bool UnlockedAtStart() const { return _unlockedAtStart; }

  /// The full price (of the current level, for an upgrade spot).
  int InitCost() const { return _initCost; }
  /// Items taken per take.
  int SpendAmount() const { return _spendAmount; }
  /// True while the spot ignores the hero (the first second after it is enabled).
  bool Locked() const { return _locked; }
  /// True while the hero stands on the spot, as far as the spot knows.
  bool PlayerDetected() const { return _playerDetected; }
  /// True once paying (or the video request) has begun in this stay.
  bool Activated() const { return _activated; }
  /// True while the spot waits for a rewarded video instead of items.
  bool IsLockedReward() const { return _isLockedReward; }
  /// Index in `_lockLevels` of the lock in force.
  int CurrentLockIndex() const { return _currentLockIndex; }
  /// True once a rewarded video was requested in this stay and its reward has not come.
  bool RewardedAdActivated() const { return _rewardedAdActivated; }
  /// True while the price pulse runs.
  bool IsScaling() const { return _isScaling; }

  /// The take size for `remaining` items of price: 500 above 3000, 400 above 2000, 300 above
  /// 1000, 150 above 500, 60 above 200, 14 above 100, 5 above 40, 2 above 15; below 16 the
  /// `current` size stays.
  static int SpendAmountFor(int remaining, int current);

  /// Buys the spot: activates what it sells, marks it bought, raises `Purchased` and
  /// deactivates the spot. `firstUnlock` is true when the player has just paid (then also the
  /// " unlocked" event, the confetti and a medium haptic), false when the spot is restored as
  /// bought at creation.
  virtual void Buy(bool firstUnlock);
  /// One take: up to `_spendAmount` items of the currency (never more than the price left) fly
  /// off the hero's stack, each lowering the price by one. Nothing when the hero carries none.
  void TakeConsumable();
  /// Buys the spot at once as a first unlock, then shows the confetti once more. For a control;
  /// nothing in play calls it.
  void UnlockRewarded();
  /// Sets the remaining price to `value`, at least 1, and shows it.
  void SetCurrentCost(int value);
  /// Sets the full price to `value` when it is positive.
  void SetInitCost(int value);
  /// Items paid towards the full price.
  int SpentMoney() const { return _initCost - _cost; }
  /// The rewarded video granted its reward: the hero counts as gone (it must step off and on
  /// again) and "RV Completed " is reported. Upgrade spots also open the level.
  virtual void UnlockUpgradesRewarded();
  /// Re-evaluates the rewarded lock; a plain purchase spot is never locked.
  virtual void UpdateLockRewarded();

  /// Restores the bought state or the partial payment, finds the spot's trigger volume and sets
  /// the take size.
  void OnCreated() override;
  /// Shows the price.
  void OnStarted() override;
  /// Starts listening for the hero one second of real time from now.
  void OnEnabled() override;
  /// Stores the spot.
  void OnDisabled() override;
  /// Stores the spot when pausing.
  void OnAppPause(bool paused) override;
  /// See the class comment.
  void OnFrame() override;
  /// The hero stepped on the spot.
  void OnZoneEnter(engine::Collider& other) override;
  /// The hero stepped off the spot.
  void OnZoneExit(engine::Collider& other) override;

 protected:
  /// Shows `_cost` in `_costDisplay`, digits grouped by three.
  void UpdateCostDisplay();
  /// Plays the pooled confetti above the spot.
  void ShowConfetti();
  /// Stores `level` as the highest level opened by a rewarded video, and saves the store.
  void SaveUnlockedRewardData(int level);
  /// The highest level opened by a rewarded video, 0 when none.
  int UnlockedRewardLevel() const;
  /// Shows the spot's own trigger volume to the upgrade spots.
  engine::Collider* SpotCollider() const;
  /// Remembers `collider` as the spot's trigger volume.
  void SetSpotCollider(engine::Collider* collider);
  /// Writes the spot's saved keys for what has been paid so far, without a save: the partial
  /// payment, or, once nothing is left to pay, what the payment bought ("OpenSpot" here).
  virtual void StorePayment();
  /// False while the spot sells nothing: it then takes no items and is never bought.
  virtual bool Purchasable() const { return true; }
  /// The key of the partial payment: "SpentMoneySpot" followed by `_name`.
  std::string SpentMoneyKey() const;

  // Run-time state, shared with the upgrade spots.
  int _initCost = 0;
  int _spendAmount = 1;
  int _skipSpend = 0;
  float _activationTime = 0.75f;
  float _currentTime = 0.f;
  bool _activated = false;
  bool _playerDetected = false;
  bool _locked = true;
  bool _saled = false;
  bool _isScaling = false;
  bool _isLockedReward = false;
  int _currentLockIndex = 0;
  bool _rewardedAdActivated = false;

 private:
  engine::Routine UnlockAfterDelay();
  void TakeItems(int count);
  void GatherAtCenter();
  void HideItem();
  void PulsePrice();
  void RequestRewarded();
  std::string LockEventName(const char* stem) const;
  bool IsHero(const engine::Collider& collider) const;

  engine::Ref<engine::Collider> _collider;
};
