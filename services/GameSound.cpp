/*
 * Maps each sound to a fixed text, from which `GameSounds::BufferName` forms names such as
 * "Sound/Step".
 */
#include "services/GameSound.h"

const char* GameSoundName(GameSound sound) {
  switch (sound) {
    case GameSound::Step:
      return "Step";
    case GameSound::Pickup:
      return "Pickup";
    case GameSound::Payment:
      return "Payment";
    case GameSound::Purchase:
      return "Purchase";
    case GameSound::Upgrade:
      return "Upgrade";
    case GameSound::Hit:
      return "Hit";
    case GameSound::Death:
      return "Death";
    case GameSound::Explosion:
      return "Explosion";
    case GameSound::Win:
      return "Win";
    case GameSound::Lose:
      return "Lose";
  }
  // Reached only by a value outside the enumerators, such as a cast from 10.
  return "?";
}
