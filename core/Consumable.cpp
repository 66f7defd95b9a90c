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
  WriteCount();
  Changed.Raise();
  SaveMoney();
}

void Consumable::Spend(int value) {
  if (value <= 0) return;
  _count -= value;
  WriteCount();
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

void Consumable::Drop(int value) {
  if (value <= 0) return;
  const int dropped = value < _count ? value : _count;
  _dropped = dropped > INT_MAX - _dropped ? INT_MAX : _dropped + dropped;
  Spend(value);
}

void Consumable::Regain(int value) {
  if (value <= 0) return;
  _dropped -= value < _dropped ? value : _dropped;
  Add(value);
}

void Consumable::Update() {
  Changed.Raise();
}

void Consumable::WriteCount() {
  // Before `Changed`: a listener that saves the store (the tutorial marks its steps) then
  // commits the new amount together with whatever was written for the same change, such as a
  // spot's payment, never one without the other.
  // Dropped items are still owned until they are lost for good.
  const long long saved = static_cast<long long>(_count > 0 ? _count : 0) + _dropped;
  engine::Prefs().SetInt(ItemTypeName(_type), saved > INT_MAX ? INT_MAX : static_cast<int>(saved));
}

void Consumable::SaveMoney() {
  WriteCount();
  engine::Prefs().Save();
}
