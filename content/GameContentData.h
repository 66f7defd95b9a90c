#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "combat/EnemiesHandler.h"
#include "combat/EnvironmentType.h"
#include "content/AlliedMonsterStats.h"
#include "core/ItemType.h"
#include "core/MonsterData.h"

namespace content {

/// The hero's unit values.
struct HeroStats {
  int maxHP = 100;             ///< health
  float speed = 2.4f;          ///< walking speed at full deflection of the stick
  float attackRecharge = 1.f;  ///< seconds between two attacks
};

/// The unit values of one enemy kind's ordinary enemies (a boss takes its health from the
/// enemy rules and its other values from here).
struct EnemyStats {
  MonsterType type = MonsterType::None;  ///< the kind
  int maxHP = 0;                         ///< health before the level rules
  int damage = 0;                        ///< damage before the level rules
  float attackRadius = 0.f;              ///< distance within which it hits
  float sightRadius = 0.f;               ///< distance within which it notices opponents
  float attackRecharge = 0.f;            ///< seconds between two attacks
};

/// What a spot takes and what each step costs.
struct SpotPrices {
  ItemType currency = ItemType::Money;  ///< what it takes
  std::vector<int> costs;               ///< for an upgrade spot, the step from level L is entry L-1
};

/// The prices and base-level gates of one capsule.
struct CapsulePrices {
  SpotPrices purchase;                ///< the purchase spot (one entry in `costs`)
  SpotPrices upgrade;                 ///< the upgrade spot, levels 1 to 6 (five steps)
  std::vector<int> upgradeBaseLevel;  ///< entry L-1: the base level needed to leave level L
};

/// Every balance number of the game.
struct BalanceData {
  std::vector<float> monstersScale;          ///< allied monsters' scale by level
  std::vector<float> playerScale;            ///< the hero's scale by base level
  std::vector<int> weaponsLevelUnlock;       ///< base level from which each weapon shows
  HeroStats hero;                            ///< the hero
  std::vector<EnemyStats> enemies;           ///< one per enemy kind
  std::vector<AlliedMonsterStats> monsters;  ///< one per allied monster kind
  SpotPrices baseUpgrade;                    ///< the base upgrade spot
  SpotPrices monsterAreaUpgrade;             ///< the monster area's capacity upgrade
  std::vector<CapsulePrices> capsules;       ///< the four capsules, in base order
  std::vector<int> capsuleUnlockBaseLevel;   ///< base levels revealing capsules 2, 3 and 4
  int giantCapsuleBaseLevel = 3;             ///< base level revealing the giant-mode capsule
  int bossMoneyDropHPPercent = 10;           ///< boss health step for a money drop, percent
  int bossMoneyDropCount = 2;                ///< money pickups per boss health step
  int cannonBaseLevel = 2;                   ///< base level from which the cannon stands

  /// The stats of enemy kind `type`, or null.
  const EnemyStats* Enemy(MonsterType type) const {
    for (const EnemyStats& s : enemies)
      if (s.type == type) return &s;
    return nullptr;
  }
};

/// One enemy kind's look: six body colours, two per level band.
struct EnemyKindData {
  MonsterType type = MonsterType::None;        ///< the kind
  std::vector<glm::vec4> skins;                ///< body colour of each skin
  glm::vec4 headColor{0.3f, 0.1f, 0.1f, 1.f};  ///< colour of the head and horns
};

/// The enemy kinds and the wave of each level content.
struct WavesData {
  std::vector<EnemyKindData> kinds;                         ///< the enemy kinds
  std::vector<EnemiesHandler::EnemiesLevelContent> levels;  ///< 13 contents
};

/// One shape of a level's scenery.
struct SceneryItem {
  /// The shapes a level can be dressed with.
  enum class Shape {
    Tree,
    Pine,
    Reed,
    Tombstone,
    DeadTree,
    SnowDrift,
    IceRock,
    Cactus,
    Dune,
    LavaRock,
    Rock,
    Crystal,
    Mushroom,
    LilyPond,
    GraveCross,
    SnowPine,
    Snowman,
    Volcano
  };
  Shape shape = Shape::Rock;  ///< what it is
  glm::vec3 at{0.f};          ///< where it stands on the floor
  float size = 1.f;           ///< scale of the shape
  float turn = 0.f;           ///< degrees about the vertical axis
  bool solid = false;         ///< walkers go round it
};

/// One level content: its look and where its wave spawns.
struct LevelData {
  ::EnvironmentType environment = ::EnvironmentType::Forest;  ///< its environment
  glm::vec4 skyColor{0.56f, 0.8f, 0.93f, 1.f};                ///< the background
  glm::vec4 baseSideColor{0.4f, 0.6f, 0.4f, 1.f};             ///< the floor of the base side
  glm::vec4 enemySideColor{0.6f, 0.4f, 0.3f, 1.f};            ///< the floor of the enemy side
  glm::vec4 surroundingsColor{0.3f, 0.45f, 0.3f, 1.f};        ///< the land around the floor
  std::vector<SceneryItem> scenery;                           ///< its shapes
  std::vector<glm::vec3> spawnPoints;                         ///< where its wave spawns
};

/// A box-shaped floor zone.
struct ZoneData {
  glm::vec3 center{0.f};  ///< its centre on the floor
  glm::vec3 size{1.f};    ///< its extent
};

/// The monster area: its points, each with a lock sign, and its capacity upgrade spot.
struct MonsterAreaData {
  std::vector<glm::vec3> points;   ///< standing points in opening order; a lock sign stands on each
  glm::vec3 capacityUpgrade{0.f};  ///< where the capacity upgrade spot lies
};

/// One capsule of the base.
struct CapsuleData {
  MonsterType type = MonsterType::None;  ///< the kind it produces
  glm::vec3 at{0.f};                     ///< where the capsule stands
  glm::vec3 purchaseSpot{0.f};           ///< where its purchase spot lies
  glm::vec3 upgradeSpot{0.f};            ///< where its upgrade spot lies
  glm::vec3 lock{0.f};                   ///< where its lock sign stands
};

/// A heap of money lying on the floor at the start.
struct MoneyHeap {
  glm::vec3 at{0.f};  ///< where it lies
  int count = 0;      ///< how many pickups
};

/// The base's layout.
struct BaseData {
  float halfWidth = 9.f;              ///< half the floor's width (x)
  float halfDepth = 14.f;             ///< half the floor's depth (z); the base side is z < 0
  glm::vec3 heroStart{0.f};           ///< where the hero starts
  glm::vec3 baseUpgrade{0.f};         ///< the base upgrade spot
  MonsterAreaData monsterArea;        ///< the monster area
  std::vector<CapsuleData> capsules;  ///< four capsules
  glm::vec3 startPlace{0.f};          ///< where the fight is started
  ZoneData baseSide;                  ///< the base-side zone
  ZoneData enemySide;                 ///< the enemy-side zone
  glm::vec3 cannon{0.f};              ///< the cannon's place
  glm::vec3 giantCapsule{0.f};        ///< the giant-mode capsule's place
  glm::vec3 shop{0.f};                ///< the skin shop's place
  glm::vec3 suitcaseSpawn{0.f};       ///< where a suitcase dropped by an enemy is placed
  std::vector<MoneyHeap> startMoney;  ///< money on the floor for a new player
};

/// Everything read from the data files that the scene builders use.
struct GameContentData {
  std::vector<MonsterData> monsters;  ///< the monster table
  BalanceData balance;                ///< prices, costs, stats and scales
  WavesData waves;                    ///< enemy kinds and waves
  std::vector<LevelData> levels;      ///< the six level contents, content number 1 first
  BaseData base;                      ///< the base's layout
};

}  // namespace content
