#pragma once
#include <vector>

#include "core/MonsterType.h"

namespace content {

/// The fighting numbers of one kind of allied monster, as its template starts with them. The
/// monster's level then scales health and damage.
struct AlliedMonsterStats {
  ::MonsterType type = ::MonsterType::None;  ///< the kind
  int maxHP = 20;                            ///< health at level 1
  int damage = 5;                            ///< template damage of one hit, before the level
  float attackRadius = 0.8f;                 ///< reach of an attack, world units
  float attacksDelay = 1.f;                  ///< recharge after an attack, seconds of game time
  float speed = 3.f;                         ///< walking speed, units per second
};

/// Numbers for every monster kind until the balance tables provide them.
std::vector<AlliedMonsterStats> DefaultAlliedMonsterStats();

}  // namespace content
