#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/EnvironmentType.h"
#include "core/MonsterSkinData.h"
#include "core/MonsterType.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "units/UnitType.h"

class Enemy;

/// The current wave of enemies: made from the table of level contents each time a level is set
/// up, placed on the spawn points with skins and levels, and followed until the last of them
/// dies. Reached through `Instance`. It also answers the pickups' question whether an enemy is
/// left and tells them when the wave is dead.
class EnemiesHandler : public engine::Component {
 public:
  /// One enemy kind: its skins and its two templates.
  struct EnemySkin {
    /// A label.
    std::string Name;
    /// The kind groups ask for.
    ::MonsterType MonsterType = ::MonsterType::Poppy;
    /// The kind's skins; ordinary enemies need six (two per level band).
    std::vector<MonsterSkinData> MonsterSkinDatas;
    /// Template of an ordinary enemy of this kind.
    engine::Template _enemyPrefab;
    /// Template of this kind's boss.
    engine::Template _enemyBossPrefab;
  };
  /// Some enemies of one kind in a wave.
  struct EnemyGroup {
    /// Which `EnemySkin` to use.
    ::MonsterType MonsterType = ::MonsterType::Poppy;
    /// Number of enemies.
    int Count = 0;
    /// Use the boss template.
    bool IsBoss = false;
  };
  /// The wave of one level content.
  struct EnemiesLevelContent {
    /// A label.
    int Level = 0;
    /// The groups, spawned in order.
    std::vector<EnemyGroup> EnemyGroups;
  };

  /// Contents from this number on are repeated once the table has been played through.
  static constexpr int kFirstRepeatedContent = 13;

  /// The single handler; set in `OnCreated`, cleared when it is destroyed.
  static EnemiesHandler* Instance;
  /// Raised when an enemy of the wave dies.
  static engine::Event<> EnemyKilled;
  /// Raised when the last enemy of the wave dies.
  static engine::Event<> AllEnemiesKilled;

  // Scene data.
  /// One entry per enemy kind; entry 0 stands in for a kind that has none.
  std::vector<EnemySkin> _enemiesData;
  /// Spawn places, used in order; surplus enemies crowd the last one.
  std::vector<engine::ObjectRef> _spawnPoints;
  /// The wave of each level content number, entry 0 for number 1 (at least 13 entries).
  std::vector<EnemiesLevelContent> EnemiesOnLevels;
  /// Boss health step, in percent, for a boss's money drops.
  int MoneyDropHPPercent = 10;
  /// Money pickups per boss health step.
  int MoneyDropCountForBossHP = 2;

  /// The boss found by `HasActiveBoss`.
  engine::Ref<Enemy> BossEnemy;
  /// Living enemies of the current wave, in spawn order.
  std::vector<engine::Ref<Enemy>> Enemies;
  /// Number of enemies the current wave started with.
  int EnemiesCount = 0;

  /// Makes the wave of player level `level`; the environment does not change it.
  void SpawnEnemies(int level, ::EnvironmentType environmentType);
  /// The table entry (from 1) that player level `level` plays with `contents` entries: the
  /// table once, then its tail from `kFirstRepeatedContent` over and over.
  static int ContentNumber(int level, int contents);
  /// The oldest living enemy, or null when the wave is dead.
  Enemy* NextEnemy() const;
  /// True when a living enemy is a boss; the first such becomes `BossEnemy`.
  bool HasActiveBoss();
  /// A skin index of skin set `set` (1 to 3), two skins per set; 0 for any other set.
  static int RandomSkinIndex(int set);

  /// Claims `Instance`; a second handler destroys its own object.
  void OnCreated() override;
  /// Listens to `Unit::Died` and answers the pickups.
  void OnEnabled() override;
  /// Stops both.
  void OnDisabled() override;
  /// Gives up `Instance`.
  void OnDestroyed() override;

 private:
  void OnEnemyDied(::UnitType unitType);
  const EnemySkin* Kind(::MonsterType type) const;
  void Spawn(const EnemySkin& kind, bool boss, int level, size_t& spawnIndex);
  glm::vec3 SpawnPoint(size_t index) const;
};
