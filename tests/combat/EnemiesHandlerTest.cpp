/*
 * Checks how EnemiesHandler turns a level number into a wave: which content applies, where the
 * enemies land, which skins they wear and what their deaths set off. BuildWave lays out the scene
 * with its kinds, spawn points and level contents; a test then rewrites the groups it needs, calls
 * SpawnEnemies and reads wave->Enemies. Deaths are caused through TakeDamage, and the static
 * events they raise go into one shared list, so the order of its entries shows the order of the
 * handler's steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "tests/combat/EnemyFixture.h"

using namespace combat_test;

namespace {

// Two kinds (Poppy, Alien) with eight skins each; skin s of kind k is named "k s". Templates
// are named after kind and role, so an enemy's object name tells which template made it.
class EnemiesHandlerTest : public EnemyFixture {
 protected:
  std::vector<std::string> events;
  // Same order as the handler's own spawn points, so a test can look up an enemy's expected point
  // by index.
  std::vector<engine::SceneObject*> points;

  void SetUp() override {
    EnemiesHandler::EnemyKilled.Subscribe(this, [this] { events.push_back("killed"); });
    EnemiesHandler::AllEnemiesKilled.Subscribe(this, [this] { events.push_back("all"); });
    Collectable::AllEnemiesKilled.Subscribe(this, [this] { events.push_back("pickups"); });
  }
  void TearDown() override {
    // The events are static and outlive the test, while the callbacks capture this; left
    // subscribed, they would write into a destroyed fixture.
    EnemiesHandler::EnemyKilled.UnsubscribeAll(this);
    EnemiesHandler::AllEnemiesKilled.UnsubscribeAll(this);
    Collectable::AllEnemiesKilled.UnsubscribeAll(this);
  }

  static engine::Template EnemyTemplate(std::string name, bool boss) {
    // Name and flag are captured by value because the factory runs later, at spawning, when this
    // function's arguments are gone.
    return engine::Template(name, [name, boss](engine::World& w) -> engine::SceneObject& {
      engine::SceneObject& o = w.CreateObject(name);
      AddEnemyParts(w, o, boss, 20, 5);
      return o;
    });
  }

  static EnemiesHandler::EnemySkin Kind(std::string name, MonsterType type) {
    EnemiesHandler::EnemySkin kind;
    kind.Name = name;
    kind.MonsterType = type;
    for (int s = 0; s < 8; ++s) {
      MonsterSkinData skin;
      skin.Name = name + " " + std::to_string(s);
      // The material carries the skin's name, which lets SkinOf read back from the renderer which
      // skin was applied.
      skin.Materials = {engine::Material{skin.Name}};
      kind.MonsterSkinDatas.push_back(skin);
    }
    kind._enemyPrefab = EnemyTemplate(name, false);
    kind._enemyBossPrefab = EnemyTemplate(name + " boss", true);
    return kind;
  }

  /// The scene at `level` with `spawnPoints` points 10 apart on x at z 20, and 20 level
  /// contents whose content n holds one Alien.
  void BuildWave(int level, int spawnPoints = 3) {
    BuildCombat(level);
    wave->_enemiesData = {Kind("Poppy", MonsterType::Poppy), Kind("Alien", MonsterType::Alien)};
    for (int i = 0; i < spawnPoints; ++i) {
      engine::SceneObject& p = W().CreateObject("Spawn" + std::to_string(i));
      p.GetTransform().SetPosition({10.f * static_cast<float>(i), 0.f, 20.f});
      wave->_spawnPoints.emplace_back(&p);
      points.push_back(&p);
    }
    // Contents are numbered from 1 but indexed from 0, so a test changes level 3 through
    // EnemiesOnLevels[2].
    for (int n = 1; n <= 20; ++n) {
      wave->EnemiesOnLevels.push_back({n, {{MonsterType::Alien, 1, false}}});
    }
  }

  static std::string SkinOf(const Enemy& e) { return e._skinnedMeshRenderer->MainMaterial().name; }
};

}  // namespace

TEST(EnemiesHandlerContent, LevelsBeyondTheTableRepeatItsTailFromThirteen) {
  struct Case {
    int level, contents, expected;
  };
  // With 20 contents the tail is 13 to 20, eight long, so 21 to 28 run through it and 29 is back
  // at 13. It also restarts after each full table length: 41 gives 13, where a plain cycle of
  // eight counted from 21 would give 17. With 13 contents the tail is the single content 13, so 14
  // and 15 both give it. Level 0 is treated as level 1.
  const Case cases[] = {
      {1, 20, 1},
      {20, 20, 20},
      {21, 20, 13},
      {28, 20, 20},
      {29, 20, 13},
      {41, 20, 13},
      {42, 20, 14},
      {48, 20, 20},
      {49, 20, 13},
      {14, 13, 13},
      {15, 13, 13},
      {0, 20, 1},
      // Too short to repeat from 13: the table starts over.
      {7, 5, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnemiesHandler::ContentNumber(c.level, c.contents), c.expected)
        << "level " << c.level << " of " << c.contents;
  }
}

TEST_F(EnemiesHandlerTest, GroupsSpawnInOrderOnThePointsAndSurplusCrowdsTheLast) {
  BuildWave(3, 2);
  // The empty second group must take up neither a spawn point nor a place in the list, and Bat has
  // no entry in _enemiesData.
  wave->EnemiesOnLevels[2].EnemyGroups = {{MonsterType::Poppy, 2, false},
                                          {MonsterType::Poppy, 0, false},
                                          {MonsterType::Bat, 1, false},
                                          {MonsterType::Alien, 1, true}};
  wave->SpawnEnemies(3, EnvironmentType::Forest);
  ASSERT_EQ(wave->Enemies.size(), 4u);
  EXPECT_EQ(wave->EnemiesCount, 4);
  const char* names[] = {"Poppy", "Poppy", "Poppy", "Alien boss"};  // Bat falls back to entry 0
  const int point[] = {0, 1, 1, 1};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Enemy& e = *wave->Enemies[i].Get();
    EXPECT_EQ(e.Object().Name(), names[i]);
    EXPECT_EQ(e.GetTransform().Parent(), &wave->GetTransform());
    const glm::vec3 offset = e.GetTransform().Position() -
                             points[static_cast<size_t>(point[i])]->GetTransform().Position();
    EXPECT_LE(std::abs(offset.x), 0.5f);
    EXPECT_LE(std::abs(offset.z), 0.5f);
    EXPECT_FLOAT_EQ(offset.y, 0.f);
    // Home is the place after the random scatter of up to 0.5 on x and z, not the spawn point
    // itself.
    EXPECT_EQ(e.StartPos, e.GetTransform().Position());
    EXPECT_TRUE(e.IsAlive());
    EXPECT_TRUE(e.Object().ActiveSelf());
    // Turned to face the base.
    EXPECT_NEAR(e.GetTransform().Forward().z, -1.f, 1e-5f);
  }
  EXPECT_EQ(wave->Enemies[0]->CurrentHP, 50);  // level 3 health
  EXPECT_EQ(wave->Enemies[3]->CurrentHP, 875);
  Frames(1);
  EXPECT_EQ(Current(*wave->Enemies[0].Get()), &wave->Enemies[0]->StateHandler->PatrolState);

  // The next wave replaces the list.
  wave->EnemiesOnLevels[3].EnemyGroups = {{MonsterType::Alien, 0, false}};
  // None of the four earlier enemies was killed, so the empty list shows that spawning drops the
  // old entries even when the new wave has nobody in it.
  wave->SpawnEnemies(4, EnvironmentType::Forest);
  EXPECT_TRUE(wave->Enemies.empty());
  EXPECT_EQ(wave->EnemiesCount, 0);
}

TEST_F(EnemiesHandlerTest, SkinsFollowTheLevelInBandsOfThreeAndBossesTakeAny) {
  BuildWave(1);
  struct Case {
    int level;
    std::set<std::string> skins;
  };
  // A band is (level - 1) / 3, taken modulo 3, and its skins are twice that and one more. Level 16
  // gives 5, then 2, so skins 4 and 5. Level 21 gives 6, then 0, so skins 0 and 1; content 13,
  // which ContentNumber picks for it, would give skins 2 and 3, so the band must come from the
  // level itself.
  const Case cases[] = {
      {1, {"Alien 0", "Alien 1"}},  {3, {"Alien 0", "Alien 1"}},  {4, {"Alien 2", "Alien 3"}},
      {6, {"Alien 2", "Alien 3"}},  {7, {"Alien 4", "Alien 5"}},  {9, {"Alien 4", "Alien 5"}},
      {10, {"Alien 0", "Alien 1"}}, {12, {"Alien 0", "Alien 1"}}, {16, {"Alien 4", "Alien 5"}},
      {19, {"Alien 0", "Alien 1"}}, {21, {"Alien 0", "Alien 1"}},
  };
  // All contents get the same group, so only the level can change the skins. Twelve enemies make
  // it unlikely that one of a band's two skins goes undrawn.
  for (EnemiesHandler::EnemiesLevelContent& content : wave->EnemiesOnLevels) {
    content.EnemyGroups = {{MonsterType::Alien, 12, false}};
  }
  for (const Case& c : cases) {
    wave->SpawnEnemies(c.level, EnvironmentType::Forest);
    std::set<std::string> seen;
    for (const auto& e : wave->Enemies) seen.insert(SkinOf(*e.Get()));
    EXPECT_EQ(seen, c.skins) << "level " << c.level;
    for (const auto& e : wave->Enemies) W().Destroy(e->Object());
    Frames(1);
  }
  // Eighty draws over eight skins, so that a skin missing by chance is very improbable.
  wave->EnemiesOnLevels[0].EnemyGroups = {{MonsterType::Alien, 80, true}};
  wave->SpawnEnemies(1, EnvironmentType::Forest);
  std::set<std::string> seen;
  for (const auto& e : wave->Enemies) seen.insert(SkinOf(*e.Get()));
  EXPECT_EQ(seen.size(), 8u);
}

TEST_F(EnemiesHandlerTest, TheSameSeedGivesTheSameWave) {
  BuildWave(5);
  wave->EnemiesOnLevels[4].EnemyGroups = {{MonsterType::Poppy, 4, false},
                                          {MonsterType::Alien, 2, true}};
  auto spawn = [&] {
    // Reseeding right before each spawn makes the two waves comparable; positions and skins are
    // compared exactly, so a draw from any other source would show up.
    rt.GetRandom().Reseed(77);
    wave->SpawnEnemies(5, EnvironmentType::Forest);
    std::vector<std::pair<glm::vec3, std::string>> out;
    for (const auto& e : wave->Enemies) {
      out.emplace_back(e->GetTransform().Position(), SkinOf(*e.Get()));
    }
    return out;
  };
  const auto first = spawn();
  EXPECT_EQ(first, spawn());
  // Guards against a trivial match in which all the enemies stand on one spot.
  EXPECT_NE(first[0].first, first[1].first);
}

TEST_F(EnemiesHandlerTest, EachDeathCountsAndOnlyTheOneThatEmptiesTheWaveEndsIt) {
  BuildWave(1);
  wave->EnemiesOnLevels[0].EnemyGroups = {{MonsterType::Poppy, 3, false},
                                          {MonsterType::Alien, 1, true}};
  wave->SpawnEnemies(1, EnvironmentType::Forest);
  Frames(1);
  ASSERT_EQ(wave->Enemies.size(), 4u);
  ASSERT_TRUE(Collectable::AnyEnemyLeft);
  EXPECT_TRUE(Collectable::AnyEnemyLeft());
  EXPECT_TRUE(wave->HasActiveBoss());
  EXPECT_EQ(wave->BossEnemy.Get(), wave->Enemies[3].Get());
  Enemy* second = wave->Enemies[1].Get();

  // The hit far exceeds the 20 health of a level 1 Poppy; once it is dead, the next enemy is the
  // second in the list.
  wave->Enemies[0]->TakeDamage(1000);
  EXPECT_EQ(wave->NextEnemy(), second);
  EXPECT_EQ(events, (std::vector<std::string>{"killed"}));
  // Others' deaths do not count.
  Unit::Died.Raise(::UnitType::Monster);
  Unit::Died.Raise(::UnitType::Player);
  EXPECT_EQ(events.size(), 1u);

  // One blast kills the rest in a row.
  std::vector<Enemy*> rest;
  // Deaths take entries out of wave->Enemies, so the pointers are copied first; killing while
  // looping over the list itself would change it underfoot.
  for (const auto& e : wave->Enemies) rest.push_back(e.Get());
  for (Enemy* e : rest) e->TakeDamage(100000);
  // The fourth death is still reported as a kill before the wave is declared over, and the pickups
  // are told last.
  EXPECT_EQ(events,
            (std::vector<std::string>{"killed", "killed", "killed", "killed", "all", "pickups"}));
  EXPECT_TRUE(wave->Enemies.empty());
  EXPECT_FALSE(Collectable::AnyEnemyLeft());
  EXPECT_FALSE(wave->HasActiveBoss());
  EXPECT_EQ(wave->NextEnemy(), nullptr);
  EXPECT_EQ(Sent("Level completed"), 1);

  // An enemy outside the wave dying later does not end the level again.
  Enemy& stray = MakeEnemy({-20, 0, 20});
  stray.TakeDamage(100000);
  EXPECT_EQ(std::count(events.begin(), events.end(), "all"), 1);
  EXPECT_EQ(Sent("Level completed"), 1);
}

TEST_F(EnemiesHandlerTest, TheFirstHandlerKeepsItsRoleAndADisabledOneStopsListening) {
  BuildWave(1);
  engine::ObjectRef secondRef;
  {
    engine::CreationBatch batch(W());
    engine::SceneObject& second = W().CreateObject("Enemies2");
    second.AddComponent<EnemiesHandler>();
    secondRef = &second;
  }
  Frames(1);
  EXPECT_EQ(EnemiesHandler::Instance, wave);
  EXPECT_FALSE(secondRef);

  wave->SpawnEnemies(1, EnvironmentType::Forest);
  // Turning the handler off must also clear the AnyEnemyLeft callback, or pickups could still call
  // into it. The kill below then leaves both the events and the list untouched.
  wave->Object().SetActive(false);
  EXPECT_FALSE(Collectable::AnyEnemyLeft);
  wave->Enemies[0]->TakeDamage(100000);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(wave->Enemies.size(), 1u);
}
