#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/LightningEffect.h"
#include "combat/Monster.h"
#include "combat/WavesEffect.h"
#include "content/GameContent.h"
#include "content/GameLayers.h"
#include "content/MonsterTable.h"
#include "content/MonsterTemplates.h"
#include "engine/prefs/PrefsValues.h"
#include "tests/combat/FightFixture.h"

using namespace combat_test;

namespace {

class MonsterTemplatesTest : public FightFixture {
 protected:
  void SetUp() override {
    BuildFight(1, 5, 4);
    std::string error;
    std::vector<MonsterData> table;
    ASSERT_TRUE(content::LoadMonsterTable(content::MonsterTablePath(), table, error)) << error;
    content::AssignMonsterTemplates(table, content::DefaultAlliedMonsterStats());
    data->MonsterDatas = table;
  }

  /// A monster of `type` made from the hub's template as a capsule makes it.
  ::Monster& Produce(::MonsterType type, int level = 1) {
    engine::SceneObject& o = W().Instantiate(data->MonsterPrefab(type), {-3.f, 0.f, -6.f},
                                             glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* m = o.GetComponent<::Monster>();
    EXPECT_NE(m, nullptr);
    area->NewMonsterProducing();
    m->Init(level, area->GetEmptyPoint(true));
    area->AddMonster(m);
    Frames(1);
    return *m;
  }
};

TEST_F(MonsterTemplatesTest, EveryKindOfTheTableProducesItsOwnAlliedMonster) {
  for (const MonsterData& record : data->MonsterDatas) {
    SCOPED_TRACE(std::string(MonsterTypeName(record.MonsterType)));
    ASSERT_TRUE(record.MonsterPrefab.Valid());
    EXPECT_EQ(record.MonsterPrefab.Name(),
              "Monster" + std::string(MonsterTypeName(record.MonsterType)));
  }
}

TEST_F(MonsterTemplatesTest, AProducedMonsterHasItsKindsStatsLayersAndLevelSkin) {
  content::AlliedMonsterStats cat;
  for (const auto& s : content::DefaultAlliedMonsterStats())
    if (s.type == ::MonsterType::Cat) cat = s;
  ::Monster& m = Produce(::MonsterType::Cat, 2);
  EXPECT_EQ(m.MonsterType(), ::MonsterType::Cat);
  EXPECT_EQ(m.UnitType, ::UnitType::Monster);
  EXPECT_EQ(m.Object().Layer(), content::GameLayers::Monster);
  EXPECT_EQ(m._enemyLayer, engine::Layers::Bit(content::GameLayers::Enemy));
  EXPECT_FLOAT_EQ(m._radius, cat.attackRadius);
  EXPECT_FLOAT_EQ(m._navMeshAgent->speed, cat.speed);
  const float k = 2.f / 3.f + 1.f;
  EXPECT_EQ(m.CurrentHP, static_cast<int>(k * static_cast<float>(cat.maxHP)));
  EXPECT_EQ(m.Damage, static_cast<int>(k * static_cast<float>(cat.damage)) * 2);
  EXPECT_TRUE(m._monsterModel.Get()->ActiveSelf());
  EXPECT_EQ(m._skinnedMeshRenderer->materials, data->MonsterSkinMaterial(::MonsterType::Cat, 1));
  EXPECT_NE(m.HealthBarUI(), nullptr);
  TickUntil([&] { return StandsOn(m, *points[0]); }, 5.0);
  EXPECT_TRUE(StandsOn(m, *points[0]));
}

TEST_F(MonsterTemplatesTest, KindsCarryTheirAttackEffectsHiddenUntilTheyHit) {
  ::Monster& alien = Produce(::MonsterType::Alien);
  ::Monster& bat = Produce(::MonsterType::Bat);
  ::Monster& poppy = Produce(::MonsterType::Poppy);
  ASSERT_TRUE(alien._lightningEffect);
  EXPECT_FALSE(alien._wavesEffect);
  ASSERT_TRUE(bat._wavesEffect);
  EXPECT_FALSE(bat._lightningEffect);
  EXPECT_FALSE(poppy._lightningEffect);
  EXPECT_FALSE(poppy._wavesEffect);
  EXPECT_FALSE(alien._lightningEffect->Object().ActiveSelf());

  Enemy& enemy = MakeEnemy({2.f, 0.f, 0.f});
  alien.Attack(enemy, 0);
  bat.Attack(enemy, 0);
  EXPECT_TRUE(alien._lightningEffect->IsShown());
  EXPECT_TRUE(alien._lightningEffect->_lightningScript->Visible());
  EXPECT_TRUE(bat._wavesEffect->PlaysTornado());
  EXPECT_EQ(data->WaveTornadoFXPlaying, 1);
}

TEST(MonsterTemplatesInGame, TheGameHubHandsOutTheTemplates) {
  engine::RuntimeOptions options;
  options.prefs = std::make_unique<engine::MemoryPrefsStore>();
  engine::Runtime runtime(std::move(options));
  std::string error;
  ASSERT_TRUE(content::RegisterGameContent(runtime, error)) << error;
  runtime.GetWorld().LoadScene("Game");
  runtime.Tick(1.0 / 60);
  ASSERT_NE(GameData::Instance, nullptr);
  EXPECT_EQ(GameData::Instance->MonsterPrefab(::MonsterType::Siren).Name(), "MonsterSiren");
}

}  // namespace
