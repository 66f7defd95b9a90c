#pragma once
#include "engine/scene/Template.h"

namespace content {

/// A money pickup: an item that also rides in the hero's stack (`Item`, `MoneyView`), a small
/// box collider on the pickup layer, a body that starts frozen (pooled items go straight onto
/// the stack; a throw or a drop lets it fall), a green banknote brick and a trail for its
/// flights.
engine::Template MoneyPickupTemplate();

/// A DNA badge pickup: as money, with `Collectable`, shown as a flat blue-purple disc.
engine::Template BadgeDNAPickupTemplate();

}  // namespace content
