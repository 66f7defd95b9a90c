#include "content/FightStage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "combat/FightHandler.h"
#include "combat/LevelsHandler.h"
#include "combat/Monster.h"
#include "combat/MonstersArea.h"
#include "content/PickupPiles.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/nav/NavArea.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "units/Player.h"
#include "units/UnitInventory.h"

namespace content {

namespace {

constexpr double kFrame = 1.0 / 60;
// Nobody dies while a staged fight runs, so every frame is a frame of the same fight.
constexpr int kEndlessHealth = 1'000'000'000;
// Floor room per enemy; the larger fight gets a larger floor at the same crowding, so that its
// cost shows how the game scales and not how a denser crowd fights.
constexpr float kEnemySpacing = 1.6f;

class FightStager {
 public:
  explicit FightStager(engine::Runtime& runtime) : _runtime(runtime) {}

  bool Stage(const FightSize& size, std::string& error) {
    engine::World& world = _runtime.GetWorld();
    if (!world.LoadScene("Game")) {
      error = "the game scene did not load";
      return false;
    }
    _runtime.Tick(kFrame);
    if (!EnemiesHandler::Instance || !MonstersArea::Instance || !FightHandler::Instance ||
        !GameData::Instance || !GameData::Instance->Player.Get()) {
      error = "the game scene lacks its wave, monster area, fight handler or hero";
      return false;
    }
    const int columns = static_cast<int>(std::ceil(std::sqrt(size.enemies + 1.0)));
    WidenEnemySide(columns);
    SpawnWave(size.enemies);
    PlaceWave(columns);
    MakeMonsters(size.monsters);
    LoadHeroStack();
    ThrowPickups(size.pickups);
    FightHandler::Instance->StartFight();
    if (_error.empty() && !FightHandler::Instance->Fighting()) _error = "the fight did not start";
    error = _error;
    return _error.empty();
  }

 private:
  // A walkable rectangle beyond the enemy side's far edge when the grid is wider than the
  // floor; the game's own floor is left as it is.
  void WidenEnemySide(int columns) {
    const float span = static_cast<float>(columns) * kEnemySpacing;
    if (span <= 16.f) return;
    engine::SceneObject& o = _runtime.GetWorld().CreateObject("BenchFloor");
    o.GetTransform().SetPosition({0.f, 0.f, 2.f + span / 2.f});
    // The area takes its rectangle as it is enabled, which outside a scene's build is as it is
    // added: it is added to an inactive object, sized, and taken with the object's activation.
    o.SetActive(false);
    o.AddComponent<engine::NavArea>().size = {span + 4.f, span + 4.f};
    o.SetActive(true);
  }

  // The wave handler makes the wave of the current level, as a level set-up does, from a table
  // entry that holds `count` enemies of the entry's ordinary kinds and one boss.
  void SpawnWave(int count) {
    EnemiesHandler& wave = *EnemiesHandler::Instance;
    engine::World& world = _runtime.GetWorld();
    for (const engine::Ref<Enemy>& e : wave.Enemies) {
      if (Enemy* enemy = e.Get()) world.Destroy(enemy->Object());
    }
    const int level = LevelsHandler::Instance ? LevelsHandler::Instance->CurrentLevelNumber() : 1;
    const int contents = static_cast<int>(wave.EnemiesOnLevels.size());
    EnemiesHandler::EnemiesLevelContent& content = wave.EnemiesOnLevels[static_cast<size_t>(
        EnemiesHandler::ContentNumber(level, contents) - 1)];
    ::MonsterType kind = ::MonsterType::Lizard;
    for (const EnemiesHandler::EnemyGroup& g : content.EnemyGroups) {
      if (!g.IsBoss) kind = g.MonsterType;
    }
    content.EnemyGroups = {{kind, 1, true}, {kind, count, false}};
    wave.SpawnEnemies(level, LevelsHandler::Instance ? LevelsHandler::Instance->EnvironmentType()
                                                     : ::EnvironmentType::Forest);
    _runtime.Tick(kFrame);  // the destroyed wave goes, the new one starts
  }

  // Spreads the wave on a grid, so that each enemy patrols its own piece of floor.
  void PlaceWave(int columns) {
    int i = 0;
    const float left = -0.5f * static_cast<float>(columns - 1) * kEnemySpacing;
    for (const engine::Ref<Enemy>& ref : EnemiesHandler::Instance->Enemies) {
      Enemy* e = ref.Get();
      if (!e) continue;
      const glm::vec3 at{left + static_cast<float>(i % columns) * kEnemySpacing, 0.f,
                         2.f + static_cast<float>(i / columns) * kEnemySpacing};
      e->GetTransform().SetPosition(at);
      e->StartPos = at;
      e->_maxHP = kEndlessHealth;
      e->CurrentHP = kEndlessHealth;
      ++i;
    }
  }

  // Allied monsters of every kind a capsule makes, from the hub's templates, each beside an
  // enemy; `Init` hands them the area's open points, as a capsule's production does.
  void MakeMonsters(int count) {
    GameData& hub = *GameData::Instance;
    MonstersArea& area = *MonstersArea::Instance;
    std::vector<::MonsterType> kinds;
    for (const MonsterData& record : hub.MonsterDatas) {
      if (record.MonsterPrefab.Valid()) kinds.push_back(record.MonsterType);
    }
    const std::vector<engine::Ref<Enemy>>& enemies = EnemiesHandler::Instance->Enemies;
    if (kinds.empty() || enemies.empty() || area._pointsUnlocked.empty()) {
      _error = "no monster templates, enemies or open area points";
      return;
    }
    engine::World& world = _runtime.GetWorld();
    for (int i = 0; i < count; ++i) {
      const Enemy* next = enemies[static_cast<size_t>(i) % enemies.size()].Get();
      const glm::vec3 at = next->GetTransform().Position() + glm::vec3(0.f, 0.f, -0.8f);
      engine::SceneObject& o = world.Instantiate(hub.MonsterPrefab(kinds[size_t(i) % kinds.size()]),
                                                 at, glm::quat(1.f, 0.f, 0.f, 0.f));
      Monster* m = o.GetComponent<Monster>();
      if (!m) continue;
      area.NewMonsterProducing();
      m->Init(1 + i % 3, area._pointsUnlocked[size_t(i) % area._pointsUnlocked.size()].Get());
      m->_maxHP = kEndlessHealth;
      m->CurrentHP = kEndlessHealth;
      area.AddMonster(m);
    }
  }

  // A full stack on the hero's back, counted in the money counter as collecting it would.
  void LoadHeroStack() {
    Player* hero = GameData::Instance->Player.Get();
    if (UnitInventory* stack = hero->UnitInventory()) {
      stack->Add(ItemType::Money, Player::kStackCapacity - stack->Count());
    }
  }

  // Heaps of ten pickups in three rows along the base side's front, clear of the hero, thrown by
  // the game's own heap thrower; more heaps make longer rows, at the same crowding.
  void ThrowPickups(int count) {
    engine::SceneObject& o = _runtime.GetWorld().CreateObject("BenchPickups");
    auto& piles = o.AddComponent<content::PickupPiles>();
    constexpr int kRows = 3;
    constexpr float kHeapSpacing = 0.7f;
    const int heaps = (count + 9) / 10;
    const int columns = (heaps + kRows - 1) / kRows;
    const float left = -0.5f * static_cast<float>(columns - 1) * kHeapSpacing;
    for (int h = 0; h < heaps; ++h) {
      const glm::vec3 centre{left + static_cast<float>(h / kRows) * kHeapSpacing, 0.f,
                             -1.f - kHeapSpacing * static_cast<float>(h % kRows)};
      const ItemType type = h % 4 == 3 ? ItemType::BadgeDNA : ItemType::Money;
      piles.piles.push_back({centre, type, std::min(10, count - h * 10)});
    }
  }

  engine::Runtime& _runtime;
  std::string _error;
};

}  // namespace

const FightSize* StagedFightNamed(std::string_view scene) {
  if (scene == kHeaviestFightScene) return &kHeaviestFight;
  if (scene == kTenTimesFightScene) return &kTenTimesFight;
  return nullptr;
}

bool StageFight(engine::Runtime& runtime, const FightSize& size, std::string& error) {
  return FightStager(runtime).Stage(size, error);
}

}  // namespace content
