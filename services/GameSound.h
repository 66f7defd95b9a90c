#pragma once

/// The game's sound effects, each made by our own synthesis (see GameSounds.h).
enum class GameSound {
  Step,       ///< a footfall of the hero
  Pickup,     ///< a pickup taken onto the stack
  Payment,    ///< an item paid into a spot
  Purchase,   ///< a purchase spot paid off
  Upgrade,    ///< an upgrade spot's level bought
  Hit,        ///< a blow landing on a unit
  Death,      ///< a unit dying
  Explosion,  ///< an explosion
  Win,        ///< the win screen opening
  Lose,       ///< the lose screen opening
};

/// How many kinds `GameSound` has.
inline constexpr int kGameSoundCount = static_cast<int>(GameSound::Lose) + 1;

/// The sound's name ("Step", "Pickup", ...).
const char* GameSoundName(GameSound sound);
