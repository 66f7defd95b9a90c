/*
 * Supplies the built-in fighting numbers, one row per monster kind, as a new vector on each call.
 */
#include "content/AlliedMonsterStats.h"

namespace content {

// Rows follow the struct's field order, so Alien gets 22 health, 5 damage, reach 0.8, a 1 s
// recharge and speed 3.2.
std::vector<AlliedMonsterStats> DefaultAlliedMonsterStats() {
  using T = ::MonsterType;
  // Quick, light kinds hit softly; heavy ones are slow and hit hard.
  return {
      {T::Alien, 22, 5, 0.8f, 1.f, 3.2f},   {T::Pumpkin, 30, 5, 0.8f, 1.1f, 2.8f},
      {T::Siren, 20, 6, 1.1f, 1.f, 3.f},    {T::Poppy, 24, 5, 0.8f, 1.f, 3.f},
      {T::Slender, 26, 6, 1.f, 1.1f, 3.1f}, {T::Cat, 18, 5, 0.7f, 0.8f, 3.6f},
      {T::Lizard, 28, 5, 0.8f, 1.f, 3.f},   {T::Vendigo, 34, 7, 0.9f, 1.2f, 2.8f},
      {T::Spider, 24, 6, 0.9f, 1.f, 3.3f},  {T::Demogorgon, 38, 8, 0.9f, 1.3f, 2.7f},
      {T::Bat, 16, 5, 0.8f, 0.8f, 3.7f},    {T::Venom, 36, 8, 0.9f, 1.1f, 3.f},
      {T::Rainbow, 32, 7, 0.9f, 1.f, 3.1f},
  };
}

}  // namespace content
