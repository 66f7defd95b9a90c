/*
 * Checks that monster templates built from the content files yield working monsters, and that
 * recoloured figures repaint all their parts. The fixture sets up a fight, loads the content,
 * assigns templates to the monster records and gives those records to the hub, from which Produce
 * makes monsters. A helper compares the parts of a figure with its body's current materials; one
 * test runs it before and after a skin change. The last test leaves the fixture and takes a
 * template from the hub of the real game scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "combat/LightningEffect.h"
#include "combat/Monster.h"
#include "combat/WavesEffect.h"
#include "content/ContentDir.h"
#include "content/ContentFiles.h"
#include "content/EnemyBuilder.h"
#include "content/GameContent.h"
#include "content/GameContentData.h"
#include "content/GameLayers.h"
#include "content/HeroModels.h"
#include "content/MaterialSlotMirror.h"
#include "content/MonsterTable.h"
#include "content/MonsterTemplates.h"
#include "content/SkinFollower.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/render/MeshRenderer.h"
#include "tests/combat/FightFixture.h"
#include "units/PlayerSkin.h"

using namespace combat_test;

namespace {

class MonsterTemplatesTest : public FightFixture {
 protected:
  void SetUp() override {
    // The fight comes first because it provides the hub that receives the records at the end.
    BuildFight(1, 5, 4);
    std::string error;
    ASSERT_TRUE(content::LoadGameContent(content::ContentDir(), content, error)) << error;
    // Has to happen before the records go to the hub. The hub holds its own vector, so templates
    // assigned to content.monsters later do not reach it without another assignment.
    content::AssignMonsterTemplates(content.monsters, content.balance.monsters);
    data->MonsterDatas = content.monsters;
  }

  content::GameContentData content;

  /// A monster of `type` made from the hub's template as a capsule makes it.
  ::Monster& Produce(::MonsterType type, int level = 1) {
    // The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
    engine::SceneObject& o = W().Instantiate(data->MonsterPrefab(type), {-3.f, 0.f, -6.f},
                                             glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* m = o.GetComponent<::Monster>();
    EXPECT_NE(m, nullptr);
    // The area is told of a coming monster before a point is requested, and the monster is added
    // only after Init has given it that point. The tests rely on this order to give each produced
    // monster a place.
    area->NewMonsterProducing();
    m->Init(level, area->GetEmptyPoint(true));
    area->AddMonster(m);
    // One frame runs before the monster is returned, so callers see it after its first update.
    Frames(1);
    return *m;
  }
};

TEST_F(MonsterTemplatesTest, EveryKindWithAlliedStatsProducesItsOwnAlliedMonster) {
  // Without this an empty list would let the loop pass with nothing checked.
  ASSERT_FALSE(content.balance.monsters.empty());
  for (const content::AlliedMonsterStats& stats : content.balance.monsters) {
    const MonsterData& record = data->MonsterData(stats.type);
    SCOPED_TRACE(std::string(MonsterTypeName(record.MonsterType)));
    // Guards the lookup itself: a record of another kind would make the prefab checks below
    // meaningless.
    ASSERT_EQ(record.MonsterType, stats.type);
    ASSERT_TRUE(record.MonsterPrefab.Valid());
    EXPECT_EQ(record.MonsterPrefab.Name(),
              "Monster" + std::string(MonsterTypeName(record.MonsterType)));
  }
}

TEST_F(MonsterTemplatesTest, AProducedMonsterHasItsKindsStatsLayersAndLevelSkin) {
  const content::AlliedMonsterStats cat = content.balance.monsters.front();
  ::Monster& m = Produce(cat.type, 2);
  EXPECT_EQ(m.MonsterType(), cat.type);
  EXPECT_EQ(m.UnitType, ::UnitType::Monster);
  EXPECT_EQ(m.Object().Layer(), content::GameLayers::Monster);
  // The object's own layer is a plain index, while the enemy layer is a mask with that layer's bit
  // set; the two forms cannot be swapped.
  EXPECT_EQ(m._enemyLayer, engine::Layers::Bit(content::GameLayers::Enemy));
  EXPECT_FLOAT_EQ(m._radius, cat.attackRadius);
  EXPECT_FLOAT_EQ(m._navMeshAgent->speed, cat.speed);
  // At level 2 the factor is 2/3 + 1, about 1.667. Damage is cut to a whole number before it is
  // doubled: a base of 10 gives 16.67, then 16, then 32, where doubling first would give 33.
  const float k = 2.f / 3.f + 1.f;
  EXPECT_EQ(m.CurrentHP, static_cast<int>(k * static_cast<float>(cat.maxHP)));
  EXPECT_EQ(m.Damage, static_cast<int>(k * static_cast<float>(cat.damage)) * 2);
  EXPECT_TRUE(m._monsterModel.Get()->ActiveSelf());
  // Skin indices count from zero, so a level 2 monster wears skin 1.
  EXPECT_EQ(m._skinnedMeshRenderer->materials, data->MonsterSkinMaterial(cat.type, 1));
  EXPECT_NE(m.HealthBarUI(), nullptr);
  // Waits for the monster to walk to the first point. The condition is tested again afterwards
  // because the wait can also end by running out of time.
  TickUntil([&] { return StandsOn(m, *points[0]); }, 5.0);
  EXPECT_TRUE(StandsOn(m, *points[0]));
}

TEST_F(MonsterTemplatesTest, KindsCarryTheirAttackEffectsHiddenUntilTheyHit) {
  // Kinds with each effect and with none, whether or not a capsule makes them today.
  std::vector<content::AlliedMonsterStats> stats;
  for (::MonsterType type : {::MonsterType::Alien, ::MonsterType::Bat, ::MonsterType::Poppy})
    stats.push_back({type, 20, 5, 0.8f, 3.f, 1.f});
  // Replaces the templates made in SetUp by ones for these three kinds. The hub has to be given
  // the records again, or Produce would still use the earlier ones.
  content::AssignMonsterTemplates(content.monsters, stats);
  data->MonsterDatas = content.monsters;
  ::Monster& alien = Produce(::MonsterType::Alien);
  ::Monster& bat = Produce(::MonsterType::Bat);
  ::Monster& poppy = Produce(::MonsterType::Poppy);
  // The effects are asserted here because they are dereferenced further down.
  ASSERT_TRUE(alien._lightningEffect);
  EXPECT_FALSE(alien._wavesEffect);
  ASSERT_TRUE(bat._wavesEffect);
  EXPECT_FALSE(bat._lightningEffect);
  EXPECT_FALSE(poppy._lightningEffect);
  EXPECT_FALSE(poppy._wavesEffect);
  EXPECT_FALSE(alien._lightningEffect->Object().ActiveSelf());

  Enemy& enemy = MakeEnemy({2.f, 0.f, 0.f});
  // Attack is called directly, so the test does not depend on the monsters walking into range or
  // on their attack timing.
  alien.Attack(enemy, 0);
  bat.Attack(enemy, 0);
  EXPECT_TRUE(alien._lightningEffect->IsShown());
  EXPECT_TRUE(alien._lightningEffect->_lightningScript->Visible());
  EXPECT_TRUE(bat._wavesEffect->PlaysTornado());
  EXPECT_EQ(data->WaveTornadoFXPlaying, 1);
}

// Every part below `root` that follows a skin shows what its body's materials say now, and
// every follower is asleep again; returns how many parts were checked.
int ExpectPartsShowTheirBodysSkin(const engine::SceneObject& root) {
  int checked = 0;
  std::vector<content::SkinFollower*> followers;
  root.GetComponentsInChildren(followers, true);
  for (const content::SkinFollower* f : followers) {
    // A follower that is still awake would be doing work every frame, so sleeping is checked even
    // for one without a body.
    EXPECT_TRUE(f->FrameSkipped()) << f->DebugName();
    const engine::MeshRenderer* body = f->body.Get();
    if (!body) continue;
    for (const content::SkinFollower::Follower& part : f->parts) {
      ++checked;
      // The expected colour is worked out afresh from the body's present materials with the part's
      // shade and the follower's tint, so a part left with the old skin's colour shows up.
      EXPECT_EQ(part.part->MainMaterial().color,
                content::SkinFollower::ShadeOf(body->materials, part.shade, f->tint))
          << part.part->Object().Name();
    }
  }
  std::vector<content::MaterialSlotMirror*> mirrors;
  root.GetComponentsInChildren(mirrors, true);
  for (const content::MaterialSlotMirror* m : mirrors) {
    EXPECT_TRUE(m->FrameSkipped()) << m->DebugName();
    ++checked;
    // A mirror has to show the complete material of its slot, not just a matching colour.
    EXPECT_EQ(m->target->MainMaterial(), m->source->materials[static_cast<size_t>(m->slot)])
        << m->DebugName();
  }
  return checked;
}

TEST_F(MonsterTemplatesTest, ASkinChangedLongAfterTheFirstFrameStillRecoloursThePartsOfEachFigure) {
  // The followers sleep between changes: each way the game changes a skin must wake them.
  ASSERT_FALSE(content.waves.kinds.empty());
  const content::EnemyKindData& kind = content.waves.kinds.front();
  const content::EnemyStats* stats = content.balance.Enemy(kind.type);
  ASSERT_NE(stats, nullptr);
  const std::vector<engine::Material> gold{{"Gold", {1.f, 0.8f, 0.1f, 1.f}},
                                           {"Cream", {1.f, 0.95f, 0.8f, 1.f}}};
  struct Case {
    const char* name;
    // The lambdas below spell out their reference return type; a deduced one would drop the
    // reference and try to return the object by value.
    std::function<engine::SceneObject&()> make;
    std::function<void(engine::SceneObject&)> change;
  };
  const Case cases[] = {
      {"enemy (the wave's spawner)",
       [&]() -> engine::SceneObject& {
         return W().Instantiate(content::EnemyTemplate(kind, *stats, false), {4.f, 0.f, 4.f},
                                glm::quat(1.f, 0.f, 0.f, 0.f));
       },
       [&](engine::SceneObject& o) { o.GetComponent<Enemy>()->ChangeSkin(gold); }},
      {"hero model (the shop)",
       [&]() -> engine::SceneObject& {
         engine::SceneObject& parent = W().CreateObject("HeroHolder");
         content::HeroModelSetup setup;
         setup.type = ::MonsterType::Venom;
         setup.monsters = &content.monsters;
         PlayerSkin& skin = content::BuildHeroModel(W(), parent, setup);
         // The model is switched on by hand, and the holder is returned so that later searches
         // start above it.
         skin.Object().SetActive(true);
         return parent;
       },
       [&](engine::SceneObject& o) {
         PlayerSkin* skin = o.GetComponentInChildren<PlayerSkin>();
         skin->ChangeSkin(2);
         // Makes sure the skin really changed. If skin 2 looked like skin 0, the parts would match
         // without any follower having woken. A failure leaves only this lambda; the checks in the
         // loop still run.
         ASSERT_NE(skin->_skinnedMeshRenderer->materials,
                   data->MonsterSkinMaterial(::MonsterType::Venom, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& o = c.make();
    // Gives the followers time to paint once and fall asleep, so that the change below meets
    // sleeping ones.
    Frames(3);
    const int parts = ExpectPartsShowTheirBodysSkin(o);
    // The helper also passes when it finds nothing to check; this rules that out.
    EXPECT_GT(parts, 2);
    c.change(o);
    // A single frame has to be enough for a follower to wake, repaint and go back to sleep, since
    // the helper tests both colour and sleep right after it.
    Frames(1);
    EXPECT_EQ(ExpectPartsShowTheirBodysSkin(o), parts);
  }
}

TEST(MonsterTemplatesInGame, TheGameHubHandsOutTheTemplates) {
  engine::RuntimeOptions options;
  // Keeps saved values in memory, so the run neither reads nor changes a player's stored progress.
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
