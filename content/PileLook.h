#pragma once
#include "units/UnitInventory.h"

namespace content {

/// How much the hero's stack holder stretches upwards: the pile lays its items one
/// `UnitInventory::kOffset` apart in the holder's own units, and a holder this tall in y makes
/// each step as thick as a bundle of bills seen from the camera, so a pile of a few dozen items
/// stands above the hero's head as the tower it is.
inline constexpr float kPileStretch = 2.f;

/// The thickness of a money or badge item, in world units: a little less than one step of the
/// pile, so the items of a pile show as separate slabs with a thin line between them.
inline constexpr float kItemThickness = UnitInventory::kOffset * kPileStretch * 0.85f;

}  // namespace content
