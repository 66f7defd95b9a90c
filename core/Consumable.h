#pragma once
#include "core/ItemType.h"
#include "engine/events/Event.h"

/// One currency counter: the persistent mirror of how many items of one kind the hero carries.
/// It saves itself under its item type's name ("Money", "BadgeDNA") on every change; the new
/// amount is written to the store before `Changed` is raised and saved after it.
///
/// What the hero dropped when it died and has not picked up again is still the player's: it
/// leaves `Count` (the hero carries nothing) but stays in the saved amount, so a game killed
/// before the pickups are taken again finds it on the hero's back at the next start. The saved
/// amount is therefore `Count` plus `Dropped`.
class Consumable {
 public:
  /// A counter holding `startAmount` (0 when that is not above 0) of `type`.
  Consumable(int startAmount, ItemType type);
  Consumable(const Consumable&) = delete;
  Consumable& operator=(const Consumable&) = delete;

  /// The current amount; never stored negative.
  int Count() const { return _count; }
  /// The currency this counter keeps.
  ItemType Type() const { return _type; }

  /// Raised after the amount changes (and by `Update`); listeners read `Count`.
  engine::Event<> Changed;

  /// Raises the amount by `value` (nothing for 0 or below), raises `Changed` and saves. An amount
  /// that would pass the largest int stays at the largest int.
  void Add(int value);
  /// Lowers the amount by `value` (nothing for 0 or below) and raises `Changed` with the new
  /// amount, which may be negative for that moment; an overdraft is logged and leaves 0. Saves.
  void Spend(int value);
  /// Sets the amount to `value` without an event or a save; nothing for 0 or below.
  void Set(int value);
  /// The hero dropped `value` of what it carries (at most `Count`; nothing for 0 or below): the
  /// amount goes down as `Spend` takes it, but the saved amount keeps it until `Regain`.
  void Drop(int value);
  /// `value` of what was dropped is carried again (nothing for 0 or below): the amount goes up as
  /// `Add` raises it, and the saved amount stays what it was (at most `Dropped` comes back out of
  /// the dropped part; anything more is new).
  void Regain(int value);
  /// What was dropped and is not carried again: part of the saved amount, not of `Count`.
  int Dropped() const { return _dropped; }
  /// Raises `Changed` without changing anything, so displays pick up the loaded amount.
  void Update();

 private:
  void WriteCount();
  void SaveMoney();

  int _count;
  int _dropped = 0;
  ItemType _type;
};
