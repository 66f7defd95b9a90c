/*
 * Uses one saved flag to choose between destroying the object at its creation and subscribing to
 * the money counter, whose change handler later sets that flag.
 */
#include "units/StartMoneyGate.h"

#include "core/Consumable.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/scene/World.h"

namespace {

bool Gathered() {
  return engine::Prefs().GetInt(StartMoneyGate::kKey, 0) == 1;
}

Consumable* Money() {
  return GameData::Instance ? GameData::Instance->Money() : nullptr;
}

}  // namespace

void StartMoneyGate::OnCreated() {
  // Destroyed before its start, the object throws nothing.
  if (Gathered()) GetWorld().Destroy(Object());
}

void StartMoneyGate::OnEnabled() {
  if (Gathered()) return;
  if (Consumable* money = Money()) {
    money->Changed.Subscribe<&StartMoneyGate::OnMoneyChanged>(this);
    _watching = true;
  }
}

void StartMoneyGate::OnDisabled() {
  // Without a counter at enabling there was no subscription, so there is nothing to undo.
  if (!_watching) return;
  if (Consumable* money = Money())
    money->Changed.Unsubscribe<&StartMoneyGate::OnMoneyChanged>(this);
  _watching = false;
}

void StartMoneyGate::OnMoneyChanged() {
  Consumable* money = Money();
  // A count of 9 returns here and 10 goes on; once the flag is set, later changes no longer save.
  if (!money || money->Count() < kGatheredAt || Gathered()) return;
  engine::PrefsStore& prefs = engine::Prefs();
  prefs.SetInt(kKey, 1);
  prefs.Save();
}
