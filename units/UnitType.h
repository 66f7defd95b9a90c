#pragma once

/// What kind of fighter a unit is; the monster area and the enemy waves tell deaths apart by it.
enum class UnitType { None = 0, Player = 1, Enemy = 2, Monster = 3 };
