#include "units/UnitInventory.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/Consumable.h"
#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/math/Trig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "units/Collectable.h"
#include "units/Item.h"
#include "units/LostLoot.h"
#include "units/TargetPointer.h"
#include "units/UIHandler.h"

namespace {

// The counter that mirrors items of `type`, or null (no hub, or a type without a counter).
Consumable* CounterOf(ItemType type) {
  GameData* data = GameData::Instance;
  if (!data) return nullptr;
  if (type == ItemType::Money) return data->Money();
  if (type == ItemType::BadgeDNA) return data->BadgeDNA();
  return nullptr;
}

const glm::quat kNoRotation{1.f, 0.f, 0.f, 0.f};

}  // namespace

UnitInventory::UnitInventory(int maxCapacity, engine::SceneObject* stackHolder, bool showUI)
    : _maxCapacity(maxCapacity), _stackHolder(stackHolder) {
  (void)showUI;
  // The hero carries a few hundred items; growing the list in play would allocate.
  _items.reserve(static_cast<size_t>(std::max(maxCapacity, 0)) + 2 * kMaxLoadedPerType);
}

bool UnitInventory::HasTypeKey(ItemType type) const {
  const auto end = _itemTypes.begin() + _itemTypeCount;
  return std::find(_itemTypes.begin(), end, type) != end;
}

void UnitInventory::AddType(ItemType type) {
  if (HasTypeKey(type) || _itemTypeCount >= static_cast<int>(_itemTypes.size())) return;
  _itemTypes[static_cast<size_t>(_itemTypeCount++)] = type;
}

void UnitInventory::RemoveType(ItemType type) {
  const auto end = _itemTypes.begin() + _itemTypeCount;
  const auto it = std::find(_itemTypes.begin(), end, type);
  if (it == end) return;
  std::move(it + 1, end, it);
  --_itemTypeCount;
}

bool UnitInventory::HasResource(ItemType type) const {
  return std::any_of(_items.begin(), _items.end(), [type](const engine::Ref<Item>& item) {
    return item && item->Type() == type;
  });
}

int UnitInventory::CountOf(ItemType type) const {
  return static_cast<int>(std::count_if(
      _items.begin(), _items.end(),
      [type](const engine::Ref<Item>& item) { return item && item->Type() == type; }));
}

std::vector<ItemType> UnitInventory::CurrentItemTypes() const {
  return {_itemTypes.begin(), _itemTypes.begin() + _itemTypeCount};
}

ItemType UnitInventory::TopItemType() const {
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    if (const Item* item = it->Get()) return item->Type();
  }
  return ItemType::None;
}

void UnitInventory::Prune() {
  // An item destroyed by someone else is simply no longer part of the pile.
  std::erase_if(_items, [](const engine::Ref<Item>& item) { return !item; });
}

void UnitInventory::CountIn(Item& item) {
  Consumable* counter = CounterOf(item.Type());
  if (!counter) return;
  Collectable* pickup = item.GetComponent<Collectable>();
  const int worth = pickup ? pickup->TakeDroppedWorth() : 0;
  if (worth > 0) {
    counter->Regain(worth);
  } else {
    counter->Add(1);
  }
}

void UnitInventory::TopUp(ItemType type) {
  const Consumable* counter = CounterOf(type);
  if (!counter) return;
  const int shown = std::min(counter->Count(), kMaxLoadedPerType);
  for (int have = CountOf(type); have < shown; ++have) AddFromPool(type, true);
}

void UnitInventory::PutAway(Item& item) {
  // Counted, but the pile already shows all it shows of this kind: the item still flies onto
  // the top, so the pickup is seen to join the hero, and then waits in its pool again.
  item.StopSliding();
  engine::SceneObject* object = &item.Object();
  engine::KillTweens(object);
  engine::Transform& t = item.GetTransform();
  const glm::vec3 pickedAt = t.Position();
  if (engine::SceneObject* holder = _stackHolder.Get()) t.SetParent(&holder->GetTransform(), true);
  t.SetPosition(pickedAt);
  const float top = kOffset * static_cast<float>(_items.size());
  const ItemType type = item.Type();
  engine::DoLocalRotate(t, {0.f, 0.f, 0.f}, kMovingTime).SetEase(engine::Ease::Linear);
  engine::DoLocalMove(t, {0.f, top, 0.f}, kMovingTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete([object, type] {
        if (ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance) {
          pools->ConsumablePool(type).AddToPool(*object);
        } else {
          object->GetWorld().Destroy(*object);
        }
      });
}

void UnitInventory::Add(Item& item, bool loading) {
  const ItemType type = item.Type();
  const bool counted = !loading && CounterOf(type);
  if (counted) {
    const int before = CounterOf(type)->Count();
    CountIn(item);
    if (CountOf(type) >= kMaxLoadedPerType) {
      PutAway(item);
      return;
    }
    // A dropped pickup that stood for more than itself brings back items the pile shows too.
    if (CounterOf(type)->Count() - before > 1) {
      AppendItem(item, loading);
      TopUp(type);
      return;
    }
  }
  AppendItem(item, loading);
}

void UnitInventory::AppendItem(Item& item, bool loading) {
  const ItemType type = item.Type();
  _items.emplace_back(&item);
  AddType(type);
  const float h = kOffset * static_cast<float>(_items.size() - 1);

  engine::Transform& t = item.GetTransform();
  const glm::vec3 pickedAt = t.Position();
  if (engine::SceneObject* holder = _stackHolder.Get()) t.SetParent(&holder->GetTransform(), true);
  t.SetLocalPosition({0.f, h, 0.f});
  if (loading) {
    t.SetLocalPosition({0.f, h, 0.f});
    t.SetRotation(kNoRotation);
  } else {
    // The flight starts where the item was picked up.
    t.SetPosition(pickedAt);
    engine::DoLocalRotate(t, {0.f, 0.f, 0.f}, kMovingTime).SetEase(engine::Ease::Linear);
    engine::Transform* moved = &t;
    engine::DoLocalMove(t, {0.f, h, 0.f}, kMovingTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([moved] {
          const glm::vec3 p = moved->LocalPosition();
          moved->SetLocalPosition({0.f, p.y, 0.f});
        });
  }
  ObtainedItem.Raise(type);
}

void UnitInventory::AddFromPool(ItemType type, bool loading) {
  ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance;
  if (!pools) return;
  const engine::SceneObject* holder = _stackHolder.Get();
  const glm::vec3 at = holder ? holder->GetTransform().Position() : glm::vec3(0.f);
  ObjectPool& pool = pools->ConsumablePool(type);
  engine::SceneObject* object = pool.GetObject(at, kNoRotation);
  if (!object) return;
  Item* item = object->GetComponent<Item>();
  if (!item) {
    engine::Log::Warning("[UnitInventory]: the " + std::string(ItemTypeName(type)) +
                         " pool hands out objects without an Item");
    pool.AddToPool(*object);
    return;
  }
  object->SetActive(true);
  // A pile item rests on the holder like a collected pickup: no collider, frozen. Otherwise
  // every physics step would place and bin each item of a full stack, and the hero's pickup
  // check would meet them all.
  if (auto* collider = object->GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (auto* body = object->GetComponent<engine::RigidBody>()) {
    body->SetUseGravity(false);
    body->SetKinematic(true);
  }
  Add(*item, loading);
}

void UnitInventory::Add(ItemType itemType, int count) {
  if (itemType != ItemType::Money && itemType != ItemType::BadgeDNA) return;
  if (!ObjectPoolsHandler::Instance) return;
  int added = 0;
  for (int shown = CountOf(itemType); added < count && shown < kMaxLoadedPerType; ++shown) {
    AddFromPool(itemType, false);
    ++added;
  }
  // The rest is counted without being shown: a pile of thousands would cost memory and a tween
  // per item at every payment.
  if (Consumable* counter = CounterOf(itemType); counter && added < count) {
    counter->Add(count - added);
  }
}

Item* UnitInventory::MoveItemTo(ItemType itemType, engine::Transform& toTarget,
                                std::function<void()> callback) {
  Prune();
  const auto it =
      std::find_if(_items.begin(), _items.end(),
                   [itemType](const engine::Ref<Item>& i) { return i->Type() == itemType; });
  if (it == _items.end()) {
    engine::Log::Warning("[UnitInventory]: cant get Item " + std::string(ItemTypeName(itemType)) +
                         ". new Item() was returned");
    return nullptr;
  }
  Item* item = it->Get();
  item->StopSliding();
  engine::Transform& t = item->GetTransform();
  t.SetParent(&toTarget, true);
  engine::Tween flight =
      engine::DoMove(t, toTarget.Position(), kMovingTime).SetEase(engine::Ease::Linear);
  if (callback) flight.OnComplete(std::move(callback));
  engine::DoLocalRotate(t, {0.f, 0.f, 0.f}, kMovingTime).SetEase(engine::Ease::Linear);
  _items.erase(it);
  ReplaceItems();
  if (!HasResource(itemType)) RemoveType(itemType);
  if (Consumable* counter = CounterOf(itemType)) counter->Spend(1);
  // The counter's rest refills the pile, one item for the one paid.
  TopUp(itemType);
  return item;
}

UnitInventory::Payout::Payout(UnitInventory* inventory) : _inventory(inventory) {
  if (_inventory) ++_inventory->_payouts;
}

UnitInventory::Payout::~Payout() {
  if (!_inventory || --_inventory->_payouts > 0 || !_inventory->_relayoutWaits) return;
  _inventory->_relayoutWaits = false;
  _inventory->ReplaceItems();
}

void UnitInventory::ReplaceItems() {
  if (_payouts > 0) {
    _relayoutWaits = true;
    return;
  }
  Prune();
  float h = 0.f;
  for (const engine::Ref<Item>& ref : _items) {
    engine::Transform& t = ref->GetTransform();
    const glm::vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, 0.f});
    ref->SlideTo(h, 0.2f);
    h += kOffset;
  }
}

void UnitInventory::ChangeStackHolder(engine::SceneObject* stackHolder) {
  _stackHolder = stackHolder;
  Prune();
  if (stackHolder) {
    for (const engine::Ref<Item>& ref : _items)
      ref->GetTransform().SetParent(&stackHolder->GetTransform(), true);
  }
  ReplaceItems();
}

void UnitInventory::LoadStack() {
  const GameData* data = GameData::Instance;
  if (!data || !data->Money() || !data->BadgeDNA()) return;
  // Items beyond 400 of a kind live only in the counter until the next start.
  const int money = std::min(data->Money()->Count(), kMaxLoadedPerType);
  for (int i = 0; i < money; ++i) AddFromPool(ItemType::Money, true);
  const int badges = std::min(data->BadgeDNA()->Count(), kMaxLoadedPerType);
  for (int i = 0; i < badges; ++i) AddFromPool(ItemType::BadgeDNA, true);
}

void UnitInventory::DropContent() {
  Prune();
  if (_items.empty()) return;
  GameData* data = GameData::Instance;
  // What the counters held beyond the pile rides on the last pickup of each kind.
  int carried[3] = {0, 0, 0};
  int last[3] = {-1, -1, -1};
  for (size_t i = 0; i < _items.size(); ++i) {
    const Item& item = *_items[i].Get();
    const auto kind = static_cast<size_t>(item.Type());
    if (!CounterOf(item.Type()) || !item.GetComponent<Collectable>()) continue;
    ++carried[kind];
    last[kind] = static_cast<int>(i);
  }
  int beyond[3] = {0, 0, 0};
  for (ItemType type : {ItemType::BadgeDNA, ItemType::Money}) {
    Consumable* counter = CounterOf(type);
    if (!counter) continue;
    const auto kind = static_cast<size_t>(type);
    beyond[kind] = std::max(counter->Count() - carried[kind], 0);
    // Dropped, not spent: the saved amount keeps it until the pickups are taken again. With no
    // pickup of its kind to stand for it, it is gone.
    if (carried[kind] > 0) {
      counter->Drop(counter->Count());
    } else {
      counter->Spend(counter->Count());
    }
  }

  LostLoot* lostLoot = nullptr;
  TargetPointer* freePointer = nullptr;
  if (UIHandler* ui = UIHandler::Instance) {
    for (const engine::Ref<TargetPointer>& pointer : ui->TargetPointers) {
      if (pointer && !pointer->Object().ActiveSelf()) {
        freePointer = pointer.Get();
        break;
      }
    }
  }
  if (freePointer && data && data->LostLootPrefab.Valid()) {
    const engine::SceneObject* hero = data->PlayerObject.Get();
    const engine::SceneObject* holder = _stackHolder.Get();
    const glm::vec3 at = hero     ? hero->GetTransform().Position()
                         : holder ? holder->GetTransform().Position()
                                  : glm::vec3(0.f);
    engine::SceneObject& marker =
        engine::Runtime::Current().GetWorld().Instantiate(data->LostLootPrefab, at, kNoRotation);
    lostLoot = marker.GetComponent<LostLoot>();
    if (lostLoot) {
      lostLoot->Init(*freePointer);
    } else {
      engine::Log::Warning("[UnitInventory]: the lost loot template " +
                           data->LostLootPrefab.Name() + " has no LostLoot");
    }
  }
  for (size_t i = 0; i < _items.size(); ++i) {
    Item& item = *_items[i].Get();
    if (auto* collectable = item.GetComponent<Collectable>()) {
      collectable->Drop();
      const auto kind = static_cast<size_t>(item.Type());
      if (kind < 3 && carried[kind] > 0) {
        collectable->SetDroppedWorth(1 + (last[kind] == static_cast<int>(i) ? beyond[kind] : 0));
      }
      Scatter(item, i);
      if (lostLoot) lostLoot->AddCollectable(*collectable);
    }
  }
  _items.clear();
}

void UnitInventory::Scatter(Item& item, size_t index) {
  // The pile stands exactly upright, and balls without spin would stay a tower on the floor,
  // its upper items out of the hero's reach. A small sideways push, turning by the golden angle
  // from item to item, spreads them around where the hero fell, the same way every time.
  auto* body = item.GetComponent<engine::RigidBody>();
  if (!body) return;
  const float angle = kGoldenAngle * static_cast<float>(index);
  const float speed = kScatterSpeed * (0.5f + 0.5f * static_cast<float>(index % 3) / 2.f);
  body->AddImpulse(glm::vec3(engine::Cos(angle), 0.f, engine::Sin(angle)) * speed * body->Mass());
}

void UnitInventory::RemoveAll(engine::Transform& toTarget) {
  Prune();
  for (const engine::Ref<Item>& ref : _items) {
    engine::Transform& t = ref->GetTransform();
    t.SetParent(&toTarget, true);
    engine::DoMove(t, toTarget.Position(), 0.3f).SetEase(engine::Ease::Linear);
    ref->DestroyDelayed(0.35f);
  }
  _items.clear();
}

void UnitInventory::RemoveAll() {
  Prune();
  for (const engine::Ref<Item>& ref : _items) ref->DestroyDelayed(0.02f);
  _items.clear();
}
