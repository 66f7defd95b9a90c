#pragma once

/// The player's level number as the folders below the level logic see it. `LevelsHandler` owns
/// the number and keeps this copy current (it loads it, raises it, and puts 1 back when it is
/// destroyed), so the reports and the game core read it here instead of reaching up to it.
class CurrentLevel {
 public:
  /// The level, from 1; 1 while no level handler exists.
  static int Number;
};
