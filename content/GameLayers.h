#pragma once

namespace content {

/// The game's named layers, in the engine's layer table.
struct GameLayers {
  static constexpr int Ground = 6;        ///< the floor and scenery
  static constexpr int Player = 7;        ///< the hero
  static constexpr int Monster = 8;       ///< allied monsters
  static constexpr int Enemy = 9;         ///< enemies
  static constexpr int Collectable = 10;  ///< pickups on the floor
  static constexpr int Zone = 11;         ///< trigger zones (spots, areas)

  /// Writes the names above into the engine's layer table.
  static void Define();
};

}  // namespace content
