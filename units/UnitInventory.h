#pragma once
#include <array>
#include <functional>
#include <vector>

#include "core/ItemType.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class Item;

/// The pile of items a unit carries on its back: an ordered list of `Item` objects stacked
/// upwards on an anchor object (the stack holder), index 0 at the bottom. Item i rests at the
/// holder's local position (0, i x `kOffset`, 0) with no local rotation.
///
/// The pile is the player's wealth: every change by one item changes the matching counter
/// (`GameData::Money` or `GameData::BadgeDNA`) by one, so the saved counters follow what the hero
/// carries, and `LoadStack` rebuilds the pile from them at start. The capacity is stored and
/// reported but refuses nothing.
///
/// The pile shows at most `kMaxLoadedPerType` items of a kind; the counter keeps the full amount.
/// An item taken in beyond that is counted and goes back to its pool, and each item paid out is
/// replaced from the counter's rest, so the pile of a kind always shows the smaller of its
/// counter and 400, however rich the hero grows, and a long run's pile stays bounded.
class UnitInventory {
 public:
  /// Seconds of an item's flight into or out of the pile.
  static constexpr float kMovingTime = 0.25f;
  /// Height of one item in the pile, in the holder's local units.
  static constexpr float kOffset = 0.035f;
  /// Most items of one kind that the pile shows (and that `LoadStack` rebuilds).
  static constexpr int kMaxLoadedPerType = 400;

  /// An empty pile on `stackHolder` with capacity `maxCapacity`; `showUI` has no effect.
  UnitInventory(int maxCapacity, engine::SceneObject* stackHolder, bool showUI);
  UnitInventory(const UnitInventory&) = delete;
  UnitInventory& operator=(const UnitInventory&) = delete;

  /// Raised with the item's type after every item added (loading included).
  engine::Event<ItemType> ObtainedItem;

  /// The pile, bottom first.
  const std::vector<engine::Ref<Item>>& Items() const { return _items; }
  /// Number of items in the pile.
  int Count() const { return static_cast<int>(_items.size()); }
  /// The anchor on the unit's back.
  engine::SceneObject* StackHolder() const { return _stackHolder.Get(); }

  /// Makes `stackHolder` the anchor, moves every item onto it in pile order and re-lays them.
  void ChangeStackHolder(engine::SceneObject* stackHolder);
  /// Capacity minus the number of items.
  int Capacity() const { return _maxCapacity - Count(); }
  /// Sets the capacity.
  void ChangeCapacity(int amount) { _maxCapacity = amount; }
  /// True when the items fill the capacity.
  bool IsFull() const { return Count() >= _maxCapacity; }
  /// True when the pile is empty.
  bool IsEmpty() const { return _items.empty(); }
  /// True when an item of `type` is in the pile; the counters are not consulted.
  bool HasResource(ItemType type) const;
  /// Number of live items of `type` in the pile.
  int CountOf(ItemType type) const;
  /// The types added and not yet paid out completely, in the order first added.
  std::vector<ItemType> CurrentItemTypes() const;
  /// The type of the top item, or `None` for an empty pile.
  ItemType TopItemType() const;

  /// Puts `item` on top. Unless `loading`, its counter goes up by one (by the worth it stands
  /// for when the dead hero had dropped it) and it flies from where it is onto its place; while
  /// loading the counter already holds it and it is placed at once. An item counted while the
  /// pile already shows 400 of its kind flies onto the pile and goes back to its pool.
  void Add(Item& item, bool loading);
  /// Puts `count` new items of `itemType` from its pool on top, counting each; beyond the 400 the
  /// pile shows only the counter rises. Nothing for None.
  void Add(ItemType itemType, int count);
  /// Pays out the bottom-most item of `itemType`: it flies to where `toTarget` is now (callback
  /// at its arrival), the items above settle and the counter goes down by one; when the counter
  /// holds more than the pile shows, an item from the pool takes the paid one's place on top.
  /// The caller owns the returned item. Null, with a warning, when the pile holds no item of that
  /// type.
  Item* MoveItemTo(ItemType itemType, engine::Transform& toTarget, std::function<void()> callback);
  /// Rebuilds the pile from the counters: money items at the bottom, DNA badges above, at most
  /// 400 of each; the counters keep their full values.
  void LoadStack();
  /// The unit died: both counters go to 0, every item falls to the floor as a pickup, and a
  /// lost-loot marker with a free screen pointer collects them where the hero fell. Nothing at
  /// all for an empty pile. The counters keep what fell as dropped (still saved): each pickup
  /// stands for one item, the last of each kind also for what its counter held beyond the pile,
  /// and taking them again gives back exactly that.
  void DropContent();
  /// Flies every item to `toTarget` and destroys it; the counters are not changed.
  void RemoveAll(engine::Transform& toTarget);
  /// Destroys every item at once (0.02 s from now); the counters are not changed.
  void RemoveAll();
  /// Re-lays the pile: every item slides to its height. Inside a `Payout`, once at its end.
  void ReplaceItems();

  /// Pays several items in one go: while one lives, the pile is re-laid once, when it ends,
  /// instead of after every item. A take of a spot pays up to 500 items in one frame, and a
  /// re-lay per item made a slide for every item left each time (500 times a pile of hundreds
  /// in a frame); the pile ends where it would have, since nothing moves within the frame.
  class Payout {
   public:
    /// Holds back the re-lays of `inventory` (null: nothing to hold).
    explicit Payout(UnitInventory* inventory);
    /// Re-lays the pile once if an item left it meanwhile.
    ~Payout();
    Payout(const Payout&) = delete;
    Payout& operator=(const Payout&) = delete;

   private:
    UnitInventory* _inventory;
  };

 private:
  void AddType(ItemType type);
  void RemoveType(ItemType type);
  bool HasTypeKey(ItemType type) const;
  void AddFromPool(ItemType type, bool loading);
  void AppendItem(Item& item, bool loading);
  void CountIn(Item& item);
  void TopUp(ItemType type);
  void PutAway(Item& item);
  void Prune();
  static void Scatter(Item& item, size_t index);

  static constexpr float kGoldenAngle = 2.3999632f;  // radians
  static constexpr float kScatterSpeed = 0.9f;       // units per second, at most

  int _maxCapacity;
  engine::ObjectRef _stackHolder;
  std::vector<engine::Ref<Item>> _items;
  // The types added and not yet paid out completely; only three exist, so a small fixed list
  // stands in for a map and never allocates.
  std::array<ItemType, 3> _itemTypes{};
  int _itemTypeCount = 0;
  int _payouts = 0;             // `Payout`s alive
  bool _relayoutWaits = false;  // a re-lay held back by them
};
