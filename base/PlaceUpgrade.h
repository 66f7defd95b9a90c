#pragma once
#include <string>
#include <vector>

#include "base/PlacePurchase.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

/// A purchase spot that is never used up: each time its price is paid it rises one level, shows
/// the next level's price and stays on the floor. The base's own spot (`GameData::BaseUpgrade`)
/// sets the base level, on which the hero's size and weapons depend: it keeps
/// `GameData::BaseLevel` current and raises `GameData::BaseUpgraded` beside its own `Upgraded`.
/// Others raise single things. The level is saved
/// under `_name` + "_lvl" after each step (with a save of the store); the partial payment
/// towards the next level is saved as a purchase spot saves it.
///
/// Some levels can be held behind a rewarded video (`_useRewardLock`, `_lockLevels`): a level N
/// in the list locks the step to level N until a video granted its reward, which is stored
/// under the scene object's name + "Unlocked" as the highest level opened that way. The lock is
/// re-evaluated at start, after each level step and after each reward.
class PlaceUpgrade : public PlacePurchase {
 public:
  /// The highest level a spot reaches; far beyond play, it keeps the level's arithmetic safe.
  static constexpr int kHighestLevel = 1'000'000;

  // Scene data.
  /// Shows the level.
  engine::Ref<engine::Text> _levelDisplay;
  /// The price of each step: entry L takes the spot from level L to L + 1; the last entry
  /// serves for every higher level. Entries from index 1 on are positive prices.
  std::vector<int> _upgradesCost;
  /// Put in front of the level number in `_levelDisplay`.
  std::string _nameDisplay;

  /// Raised after each level step; the argument is true when the player has just paid.
  engine::Event<bool> Upgraded;

  /// The current level, 1 when nothing (or nothing in range) is saved.
  int UpgradeLevel() const { return _upgradeLevel; }
  /// True while the spot sells its next level: it has a positive price and the level is below
  /// `kHighestLevel`.
  bool SellsLevel() const { return _sellsLevel; }

  /// The price of the step from the current level: `_upgradesCost` at index `UpgradeLevel`, or
  /// its last entry past the end (0 for an empty list).
  int CurrentUpgradeCost() const;
  /// Enables the spot's trigger volume (found on the object when not yet known).
  void Activate();
  /// Disables the spot's trigger volume.
  void Deactivate();

  /// One level up: report, confetti, save, the next level's price, `Upgraded(firstUnlock)` (and
  /// for the base's spot the hub's level and `GameData::BaseUpgraded(firstUnlock)`),
  /// the hero has to step off and on again, haptic and the lock re-evaluated. The spot stays.
  void Buy(bool firstUnlock) override;
  /// The video granted its reward: the base form, then the next level is stored as opened and
  /// the lock re-evaluated.
  void UnlockUpgradesRewarded() override;
  /// Locks the step to the next level behind a video when it is in `_lockLevels` and not yet
  /// opened; opens it when it was opened. Nothing without locks or when the next level is not
  /// in the list.
  void UpdateLockRewarded() override;

  /// Reads the level, shows it, prices the level and then restores the payment as a purchase
  /// spot does; the base's spot tells the hub its level.
  void OnCreated() override;
  /// The base's spot tells the hub its level again; shows the price and re-evaluates the lock.
  void OnStarted() override;

 protected:
  /// Writes the level and the partial payment towards the next one; once the level's price is
  /// paid, the level reached with no payment towards the one after. Nothing while no level is
  /// sold, so that what was stored stays.
  void StorePayment() override;
  /// See `SellsLevel`.
  bool Purchasable() const override { return _sellsLevel; }

 private:
  int LoadLevel() const;
  void CheckLevelForSale();
  void UpdateLevelDisplay();
  // The base's own spot (the hub's `BaseUpgrade`) tells the hub its level; true when this is it.
  bool ShareBaseLevel();

  int _upgradeLevel = 1;
  bool _sellsLevel = true;
};
