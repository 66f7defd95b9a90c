#include "base/PlaceUpgrade.h"

#include "engine/Runtime.h"

void PlaceUpgrade::OnCreated() {
  _upgradeLevel = engine::Prefs().GetInt(_name + "_lvl", 1);
}
