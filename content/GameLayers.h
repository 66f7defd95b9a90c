#pragma once

namespace engine {
class Physics;
}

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
  /// Stops zone reports and contacts between the trigger zones and the crowded layers (allied
  /// monsters, enemies, pickups): every zone of the game answers the hero alone, and otherwise
  /// each unit and pickup standing in a floor zone would be tested against it every step.
  static void SeparateZones(engine::Physics& physics);
  /// Lets allied monsters and enemies walk through pickups: money and badges stay where they
  /// fell until the hero collects them, instead of being kicked about by every fighter that
  /// passes (and the heaps a fight crosses stay asleep).
  static void LetFightersPassPickups(engine::Physics& physics);
};

}  // namespace content
