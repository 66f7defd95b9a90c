/*
 * Builds a wave from a table and tracks it down to its last death. `SpawnEnemies` maps the level
 * to a table entry and passes its groups to `Spawn`, which fills `Enemies`; `OnEnemyDied` then
 * thins that list and raises the end-of-wave events when it runs empty. Pickups get their answer
 * from the same list through a hook set when the handler is enabled. Gaps in the scene data are
 * logged, and the affected enemies are skipped or a substitute is used.
 */
#include "combat/EnemiesHandler.h"

#include <algorithm>
#include <string>

#include "combat/Enemy.h"
#include "combat/LevelsHandler.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "services/Analytics.h"
#include "units/Collectable.h"
#include "units/Unit.h"

EnemiesHandler* EnemiesHandler::Instance = nullptr;
engine::Event<> EnemiesHandler::EnemyKilled;
engine::Event<> EnemiesHandler::AllEnemiesKilled;

void EnemiesHandler::OnCreated() {
  ClaimInstance(Instance);
}

void EnemiesHandler::OnDestroyed() {
  ReleaseInstance(Instance);
}

void EnemiesHandler::OnEnabled() {
  Unit::Died.Subscribe<&EnemiesHandler::OnEnemyDied>(this);
  Collectable::AnyEnemyLeft = [] { return Instance && !Instance->Enemies.empty(); };
}

void EnemiesHandler::OnDisabled() {
  Unit::Died.Unsubscribe<&EnemiesHandler::OnEnemyDied>(this);
  // A duplicate handler must not clear the hook while another instance is the one in charge.
  if (Instance == this || !Instance) Collectable::AnyEnemyLeft = nullptr;
}

// With 20 entries, level 25 gives r = 5 and plays entry 5 + 13 - 1 = 17; where that sum passes the
// end, entry 13 is used. With only 10 entries, level 23 plays entry 3. A level below 1 counts as
// 1, and an empty table gives 0, which is no valid entry.
int EnemiesHandler::ContentNumber(int level, int contents) {
  level = std::max(level, 1);
  if (contents <= 0) return 0;
  if (level <= contents) return level;
  const int r = (level - 1) % contents + 1;
  // A table too short to repeat its tail plays itself over from the start.
  if (contents < kFirstRepeatedContent) return r;
  return r + kFirstRepeatedContent - 1 <= contents ? r + kFirstRepeatedContent - 1
                                                   : kFirstRepeatedContent;
}

// Both ends of a range can be drawn, so set 2 gives skin 2 or 3.
int EnemiesHandler::RandomSkinIndex(int set) {
  engine::Random& random = engine::GameRandom();
  switch (set) {
    case 1:
      return random.Range(0, 1);
    case 2:
      return random.Range(2, 3);
    case 3:
      return random.Range(4, 5);
    default:
      return 0;
  }
}

const EnemiesHandler::EnemySkin* EnemiesHandler::Kind(::MonsterType type) const {
  for (const EnemySkin& kind : _enemiesData) {
    if (kind.MonsterType == type) return &kind;
  }
  return _enemiesData.empty() ? nullptr : &_enemiesData.front();
}

glm::vec3 EnemiesHandler::SpawnPoint(size_t index) const {
  if (index < _spawnPoints.size()) {
    if (const engine::SceneObject* point = _spawnPoints[index].Get()) {
      return point->GetTransform().Position();
    }
  }
  return GetTransform().Position();
}

void EnemiesHandler::SpawnEnemies(int level, ::EnvironmentType environmentType) {
  (void)environmentType;
  Enemies.clear();
  EnemiesCount = 0;
  const int contents = static_cast<int>(EnemiesOnLevels.size());
  if (contents == 0) {
    engine::Log::Error("[EnemiesHandler]: EnemiesOnLevels is empty; no enemies for level " +
                       std::to_string(level));
    return;
  }
  if (level > contents && contents < kFirstRepeatedContent) {
    engine::Log::Error("[EnemiesHandler]: EnemiesOnLevels holds " + std::to_string(contents) +
                       " contents, fewer than the " + std::to_string(kFirstRepeatedContent) +
                       " needed to repeat them; level " + std::to_string(level) +
                       " plays the table from its start");
  }
  if (_spawnPoints.empty()) {
    engine::Log::Error("[EnemiesHandler]: _spawnPoints is empty; the wave starts on " +
                       Object().Name());
  }
  const EnemiesLevelContent& content = EnemiesOnLevels[ContentNumber(level, contents) - 1];
  size_t spawnIndex = 0;
  for (const EnemyGroup& group : content.EnemyGroups) {
    const EnemySkin* kind = Kind(group.MonsterType);
    if (!kind) {
      engine::Log::Error("[EnemiesHandler]: _enemiesData is empty; the wave has no enemies");
      break;
    }
    for (int i = 0; i < group.Count; ++i) Spawn(*kind, group.IsBoss, level, spawnIndex);
  }
  // Counted after spawning, so enemies skipped for a missing template are not included.
  EnemiesCount = static_cast<int>(Enemies.size());
}

void EnemiesHandler::Spawn(const EnemySkin& kind, bool boss, int level, size_t& spawnIndex) {
  // With 5 points the sixth enemy and those after it use index 4; the random offset of up to half
  // a unit in x and z spreads them around it.
  if (!_spawnPoints.empty() && spawnIndex >= _spawnPoints.size()) {
    spawnIndex = _spawnPoints.size() - 1;
  }
  engine::Random& random = engine::GameRandom();
  const float dx = random.Range(-0.5f, 0.5f);
  const float dz = random.Range(-0.5f, 0.5f);
  const engine::Template& tpl = boss ? kind._enemyBossPrefab : kind._enemyPrefab;
  if (!tpl.Valid()) {
    engine::Log::Error("[EnemiesHandler]: enemy kind " + kind.Name + " has no " +
                       (boss ? "_enemyBossPrefab" : "_enemyPrefab"));
    return;
  }
  engine::SceneObject& copy = GetWorld().Instantiate(tpl, &GetTransform());
  Enemy* enemy = copy.GetComponent<Enemy>();
  if (!enemy) {
    engine::Log::Error("[EnemiesHandler]: the template " + tpl.Name() + " of enemy kind " +
                       kind.Name + " has no Enemy");
    GetWorld().Destroy(copy);
    return;
  }
  Enemies.emplace_back(enemy);
  copy.GetTransform().SetPosition(SpawnPoint(spawnIndex) + glm::vec3(dx, 0.f, dz));

  const size_t skins = kind.MonsterSkinDatas.size();
  int skin = 0;
  if (enemy->IsBoss) {
    skin = skins > 0 ? random.Range(0, static_cast<int>(skins) - 1) : 0;
  } else {
    // Skins follow the level in bands of three, repeating every nine levels.
    const int l = level > 9 ? (level - 1) % 9 + 1 : std::max(level, 1);
    // Level 14 wraps to 5 and falls in band 2, so skin 2 or 3 is drawn.
    skin = RandomSkinIndex((l - 1) / 3 + 1);
  }
  if (static_cast<size_t>(skin) < skins) {
    enemy->ChangeSkin(kind.MonsterSkinDatas[static_cast<size_t>(skin)].Materials);
  } else {
    engine::Log::Warning("[EnemiesHandler]: enemy kind " + kind.Name + " has " +
                         std::to_string(skins) + " MonsterSkinDatas, skin " + std::to_string(skin) +
                         " is missing; the template's look is kept");
  }

  // Done before the activation below, so level, skin and place are set by the time
  // `SetActive(true)` runs.
  enemy->Init(LevelsHandler::Instance ? LevelsHandler::Instance->CurrentLevelNumber() : level);
  copy.GetTransform().Rotate({0.f, 180.f, 0.f}, true);
  copy.SetActive(true);
  // Reached by placed enemies alone; a failed one leaves its point to the next.
  ++spawnIndex;
}

Enemy* EnemiesHandler::NextEnemy() const {
  for (const engine::Ref<Enemy>& enemy : Enemies) {
    if (Enemy* e = enemy.Get()) return e;
  }
  return nullptr;
}

// List order decides between several bosses; without one, `BossEnemy` keeps its earlier value.
bool EnemiesHandler::HasActiveBoss() {
  for (const engine::Ref<Enemy>& enemy : Enemies) {
    Enemy* e = enemy.Get();
    if (e && e->IsBoss) {
      BossEnemy = e;
      return true;
    }
  }
  return false;
}

// Relies on a dying enemy reporting itself not alive by the time `Unit::Died` is raised; otherwise
// it would stay in the list and the wave would not end with it. Entries whose object is gone are
// dropped too.
void EnemiesHandler::OnEnemyDied(::UnitType unitType) {
  if (unitType != ::UnitType::Enemy) return;
  const bool waveWasAlive = !Enemies.empty();
  // Runs from the back so that erasing an entry does not shift those still to be checked.
  for (size_t i = Enemies.size(); i-- > 0;) {
    const Enemy* enemy = Enemies[i].Get();
    if (!enemy || !enemy->IsAlive())
      Enemies.erase(Enemies.begin() + static_cast<std::ptrdiff_t>(i));
  }
  EnemyKilled.Raise();
  // Only the death that empties a living wave ends it, so a stray enemy dying afterwards does
  // not end the level a second time.
  if (!waveWasAlive || !Enemies.empty()) return;
  AllEnemiesKilled.Raise();
  Collectable::AllEnemiesKilled.Raise();
  if (Analytics::Instance) Analytics::Instance->SendEventOnLevel("Level completed");
}
