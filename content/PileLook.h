#pragma once
#include "units/UnitInventory.h"

namespace content {

/// How much the hero's stack holder stretches upwards: the pile lays its items one
/// `UnitInventory::kOffset` apart in the holder's own units, and the items keep their own
/// thickness (one unstretched step), so in a holder this tall in y a pile of a few dozen items
/// stands above the hero's head as the tower it is, a thin gap showing between each item.
inline constexpr float kPileStretch = 1.5f;

}  // namespace content
