#pragma once
#include "core/MonsterType.h"

namespace content {

/// The unit values of one kind of allied monster at level 1, from which the monster's own level
/// rules grow its health and damage.
struct AlliedMonsterStats {
  MonsterType type = MonsterType::None;  ///< the kind
  int maxHP = 0;                         ///< health at level 1
  int damage = 0;                        ///< damage of one hit before the level rules
  float attackRadius = 0.f;              ///< distance within which it hits
  float speed = 0.f;                     ///< walking speed of its navigation agent
  float attackRecharge = 0.f;            ///< seconds between two attacks
};

}  // namespace content
