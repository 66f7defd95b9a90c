#include "core/Consumable.h"

#include <climits>
#include <string>

#include "engine/Runtime.h"

Consumable::Consumable(int startAmount, ItemType type)
    : _count(startAmount > 0 ? startAmount : 0), _type(type) {}

void Consumable::Add(int value) {
  if (value <= 0) return;
  // A long session of debug grants must not wrap the counter round to a negative amount.
  _count = value > INT_MAX - _count ? INT_MAX : _count + value;
  Changed.Raise();
  SaveMoney();
}

void Consumable::Spend(int value) {
  if (value <= 0) return;
  _count -= value;
  // Listeners see the overdraft before it is corrected, as the stack expects.
  Changed.Raise();
  if (_count < 0) {
    engine::Log::Warning("Not enough money. Current count: " + std::to_string(_count));
    _count = 0;
  }
  SaveMoney();
}

void Consumable::Set(int value) {
  if (value <= 0) return;
  _count = value;
}

void Consumable::Update() {
  Changed.Raise();
}

void Consumable::SaveMoney() {
  engine::PrefsStore& prefs = engine::Prefs();
  prefs.SetInt(ItemTypeName(_type), _count);
  prefs.Save();
}
