/*
 * Turns the hero's contact with the spot into one OpenShop call, latched by a flag until
 * StopInteraction.
 */
#include "ui/ShopSpot.h"

#include "ui/Shop.h"
#include "units/Unit.h"

void ShopSpot::Interact(Unit& unit) {
  if (unit.UnitType != ::UnitType::Player || _detectedPlayer) return;
  _detectedPlayer = true;
  if (Shop* shop = Shop::Instance) shop->OpenShop();
}

void ShopSpot::StopInteraction(Unit& unit) {
  (void)unit;
  _detectedPlayer = false;
}
