/*
 * Tests GameData, the hub holding the two counters, the monster table with its unlock flags and
 * the saved choice of monster. The hub reads the store and the table while it is being created, so
 * a test fills the preferences first and passes the table through the wiring callback; what
 * belongs to its start or its frames happens only on a tick. The static Instance points to the one
 * living hub. Many tests watch the log as well, because some look-ups report a miss and others
 * stay silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/LevelsHandler.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "services/Analytics.h"
#include "tests/support/RecordingServices.h"

using engine::LogLevel;
using test::AddWired;

namespace {

// The icon and material names are all built from the skin's name, as in P0_icon, P0_body and
// P0_capsule, so a look-up's result tells which skin it came from.
MonsterSkinData Skin(const std::string& name) {
  MonsterSkinData skin;
  skin.Name = name;
  skin.Icon = name + "_icon";
  skin.Materials = {engine::Material{name + "_body"}};
  skin.CapsuleMaterials = {engine::Material{name + "_capsule"}};
  return skin;
}

MonsterData Record(MonsterType type, const std::vector<std::string>& skins) {
  MonsterData record;
  record.MonsterType = type;
  // The prefab carries the monster's name, such as Venom_prefab, to show which record a prefab
  // look-up chose.
  record.MonsterPrefab = engine::Template(std::string(MonsterTypeName(type)) + "_prefab", {});
  for (const auto& s : skins) record.MonsterSkinDatas.push_back(Skin(s));
  return record;
}

// A small table with the corners the look-ups care about: the first record is not the default
// monster, and a second Poppy record has more skins than the first.
std::vector<MonsterData> Table() {
  // The order matters: tests address these records by index, and record 0 is the fallback for
  // monsters that have none. New records belong at the end.
  return {Record(MonsterType::Alien, {"A0", "A1"}), Record(MonsterType::Poppy, {"P0", "P1", "P2"}),
          Record(MonsterType::Venom, {"V0", "V1", "V2", "V3", "V4"}),
          Record(MonsterType::Poppy, {"Q0", "Q1", "Q2", "Q3", "Q4"})};
}

GameData& AddGameData(engine::World& world) {
  // The callback runs before the hub reads its unlock keys. A table assigned after AddWired
  // returned would miss both the saved flags and the skins that are unlocked from the start.
  return AddWired<GameData>(world, "GameData", [](GameData& g) { g.MonsterDatas = Table(); });
}

}  // namespace

TEST(GameData, FreshInstallStartsEmptyWithTheAlwaysUnlockedSkinsSaved) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  GameData& data = AddGameData(rt.GetWorld());
  ASSERT_EQ(GameData::Instance, &data);
  ASSERT_NE(data.Money(), nullptr);
  ASSERT_NE(data.BadgeDNA(), nullptr);
  EXPECT_EQ(data.Money()->Count(), 0);
  EXPECT_EQ(data.BadgeDNA()->Count(), 0);
  EXPECT_EQ(data.PlayerMonsterSelected(), MonsterType::Poppy);

  const auto& prefs = rt.Prefs();
  // An unlock key joins the monster's name and the skin's name, and 1 means unlocked.
  EXPECT_EQ(prefs.GetInt("PoppyP0"), 1);
  EXPECT_EQ(prefs.GetInt("VenomV0"), 1);
  EXPECT_EQ(prefs.GetInt("VenomV4"), 1);
  EXPECT_FALSE(prefs.HasKey("PoppyP1"));
  EXPECT_FALSE(prefs.HasUnsavedChanges());

  std::vector<std::string> unlocked;
  for (const auto& record : data.MonsterDatas)
    for (const auto& skin : record.MonsterSkinDatas)
      if (skin.Unlocked) unlocked.push_back(skin.Name);
  // Q0 is not in the list: the second Poppy record gets no free skin, only the first does.
  EXPECT_EQ(unlocked, (std::vector<std::string>{"P0", "V0", "V4"}));
}

TEST(GameData, CountersComeFromTheStoreAndANegativeCountReadsAsZero) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  // Stored before the hub is made, because it reads the counters once, at creation.
  rt.Prefs().SetInt("Money", 17);
  rt.Prefs().SetInt("BadgeDNA", -3);
  GameData& data = AddGameData(rt.GetWorld());
  EXPECT_EQ(data.Money()->Count(), 17);
  EXPECT_EQ(data.BadgeDNA()->Count(), 0);
  data.BadgeDNA()->Add(2);
  // The count goes on from 0, not from the stored -3, so adding 2 saves 2 and not -1.
  EXPECT_EQ(rt.Prefs().GetInt("BadgeDNA"), 2);
}

TEST(GameData, SelectedMonsterParsesTheSavedName) {
  struct Case {
    const char* stored;  // null: no key
    MonsterType expected;
  };
  // Only a missing key gives the default, Poppy. A saved text that is no exact monster name,
  // whether by its case, unknown or empty, gives None.
  const Case cases[] = {{nullptr, MonsterType::Poppy}, {"Rainbow", MonsterType::Rainbow},
                        {"Venom", MonsterType::Venom}, {"rainbow", MonsterType::None},
                        {"Dragon", MonsterType::None}, {"", MonsterType::None}};
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  GameData& data = AddGameData(rt.GetWorld());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(absent)");
    // One hub serves all cases, so the key of the previous case has to go first. The hub reads the
    // store on each call, which is why changing the key is enough.
    rt.Prefs().DeleteKey("PlayerMonsterSelected");
    if (c.stored) rt.Prefs().SetString("PlayerMonsterSelected", c.stored);
    EXPECT_EQ(data.PlayerMonsterSelected(), c.expected);
  }
  data.SavePlayerMonsterSelected(MonsterType::Cat);
  EXPECT_EQ(rt.Prefs().GetString("PlayerMonsterSelected"), "Cat");
  EXPECT_FALSE(rt.Prefs().HasUnsavedChanges());
  EXPECT_EQ(data.PlayerMonsterSelected(), MonsterType::Cat);
}

TEST(GameData, RecordAndSkinLookupsFallBackToTheFirstRecordAndSkinZero) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  GameData& data = AddGameData(rt.GetWorld());
  engine::LogCapture log;

  // Addresses are compared, so the look-up has to return the table's own record and not a copy.
  EXPECT_EQ(&data.MonsterData(MonsterType::Venom), &data.MonsterDatas[2]);
  EXPECT_EQ(&data.MonsterData(MonsterType::Poppy), &data.MonsterDatas[1]);  // the first match
  // The table has no Bat, so the first record, Alien, answers, and its prefab with it.
  EXPECT_EQ(&data.MonsterData(MonsterType::Bat), &data.MonsterDatas[0]);
  EXPECT_EQ(data.MonsterPrefab(MonsterType::Bat).Name(), "Alien_prefab");
  EXPECT_EQ(data.MonsterPrefab(MonsterType::Venom).Name(), "Venom_prefab");

  EXPECT_EQ(data.MonsterSkinData(MonsterType::Venom, 3).Name, "V3");
  EXPECT_EQ(data.MonsterSkinData(MonsterType::Venom, 99).Name, "V0");
  // Venom has skins 0 to 4, so 5 is the first index past the end.
  EXPECT_EQ(data.MonsterSkinData(MonsterType::Venom, 5).Name, "V0");
  // The first Poppy record decides, even though the second one has a skin 4.
  EXPECT_EQ(data.MonsterSkinData(MonsterType::Poppy, 4).Name, "P0");
  // The record is chosen first and the index applied to it afterwards: Cat falls back to Alien,
  // and skin 1 of Alien is A1.
  EXPECT_EQ(data.MonsterSkinData(MonsterType::Cat, 1).Name, "A1");
  EXPECT_EQ(data.MonsterSkinIcon(MonsterType::Venom, 2), "V2_icon");
  EXPECT_TRUE(log.Records().empty()) << "only the material look-ups log";
}

// The material look-ups differ from MonsterSkinData. For Poppy and 4 they pass over the first
// Poppy record, which has three skins, and find Q4 in the second, where MonsterSkinData settles
// for P0.
TEST(GameData, MaterialLookupsWalkEveryRecordThenLogAndFallBack) {
  struct Case {
    MonsterType type;
    int skin;
    const char* found;   // the skin whose materials come back
    const char* logged;  // the part after "Requested ... doesn't exist monster -", or null
  };
  const Case cases[] = {
      {MonsterType::Venom, 4, "V4", nullptr},
      {MonsterType::Poppy, 2, "P2", nullptr},
      {MonsterType::Poppy, 4, "Q4", nullptr},  // a record with too few skins does not stop it
      {MonsterType::Poppy, 5, "A0", "Poppy, skin - 5"},
      {MonsterType::Venom, -1, "A0", "Venom, skin - -1"},
      {MonsterType::Cat, 0, "A0", "Cat, skin - 0"},
  };
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  GameData& data = AddGameData(rt.GetWorld());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(MonsterTypeName(c.type)) + " " + std::to_string(c.skin));
    // Made anew in each case, so the counts below cover just these two look-ups.
    engine::LogCapture log;
    const auto& body = data.MonsterSkinMaterial(c.type, c.skin);
    const auto& capsule = data.CapsuleMaterials(c.type, c.skin);
    ASSERT_EQ(body.size(), 1u);
    ASSERT_EQ(capsule.size(), 1u);
    EXPECT_EQ(body[0].name, std::string(c.found) + "_body");
    EXPECT_EQ(capsule[0].name, std::string(c.found) + "_capsule");
    if (c.logged) {
      // One message from each of the two look-ups; both name the monster and the index asked for,
      // not the A0 they fall back to.
      ASSERT_EQ(log.Records().size(), 2u);
      EXPECT_EQ(log.Count(LogLevel::Info,
                          std::string("Requested skin doesn't exist monster -") + c.logged),
                1);
      EXPECT_EQ(
          log.Count(LogLevel::Info,
                    std::string("Requested capsule material doesn't exist monster -") + c.logged),
          1);
    } else {
      EXPECT_TRUE(log.Records().empty());
    }
  }
}

TEST(GameData, EmptyTableGivesEmptyRecordsInsteadOfFailing) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  // Without a callback the table stays empty, so there is not even a first record to fall back to;
  // the look-ups answer with empty objects.
  GameData& data = AddWired<GameData>(rt.GetWorld(), "GameData");
  engine::LogCapture log;
  EXPECT_TRUE(data.MonsterData(MonsterType::Poppy).MonsterSkinDatas.empty());
  EXPECT_TRUE(data.MonsterSkinMaterial(MonsterType::Poppy, 0).empty());
  EXPECT_TRUE(data.CapsuleMaterials(MonsterType::Poppy, 0).empty());
  EXPECT_FALSE(data.MonsterPrefab(MonsterType::Poppy).Valid());
  // Both messages come from the two material look-ups. Asking for the record or the prefab logs
  // nothing, even with an empty table.
  EXPECT_EQ(log.Records().size(), 2u);
}

TEST(GameData, StartUpReadsTheUnlockKeysOfPoppyAndVenomOnly) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  auto& prefs = rt.Prefs();
  prefs.SetInt("PoppyP2", 1);
  prefs.SetInt("PoppyP1", 2);  // only 1 means unlocked
  prefs.SetInt("VenomV3", 1);
  prefs.SetInt("AlienA1", 1);
  GameData& data = AddGameData(rt.GetWorld());
  EXPECT_TRUE(data.MonsterSkinData(MonsterType::Poppy, 2).Unlocked);
  EXPECT_FALSE(data.MonsterSkinData(MonsterType::Poppy, 1).Unlocked);
  EXPECT_TRUE(data.MonsterSkinData(MonsterType::Venom, 3).Unlocked);
  // AlienA1 is 1 in the store, yet start-up does not read it, so the flag stays false.
  EXPECT_FALSE(data.MonsterSkinData(MonsterType::Alien, 1).Unlocked);

  // Other monsters' unlocks are still saved; an index beyond the skins unlocks skin 0.
  data.SaveSkinUnlocked(MonsterType::Alien, 9);
  // Index 9 falls back to skin 0 before saving, so both the flag in the table and the key,
  // AlienA0, belong to that skin.
  EXPECT_TRUE(data.MonsterSkinData(MonsterType::Alien, 0).Unlocked);
  EXPECT_EQ(prefs.GetInt("AlienA0"), 1);
  EXPECT_FALSE(prefs.HasUnsavedChanges());
}

TEST(GameData, SecondHubDestroysItselfAndTheFirstStays) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  engine::World& world = rt.GetWorld();
  GameData& first = AddGameData(world);
  first.Money()->Add(5);
  // A second hub arriving with a later scene part, during a frame.
  struct LateSpawner : engine::Component {
    engine::ObjectRef spawned;
    void OnFrame() override {
      if (spawned) return;
      spawned = &AddGameData(GetWorld()).Object();
    }
  };
  auto& spawner = world.CreateObject("spawner").AddComponent<LateSpawner>();
  rt.Tick(0.016);
  EXPECT_EQ(GameData::Instance, &first);
  // An ObjectRef tests false once its object is destroyed, so the reference taken during the frame
  // has become empty.
  EXPECT_FALSE(spawner.spawned);
  EXPECT_EQ(world.FindObjectOfType<GameData>(), &first);
  // The amount of the first hub is still in the store; the second one did not write over it.
  EXPECT_EQ(rt.Prefs().GetInt("Money"), 5);
}

TEST(GameData, InstanceIsClearedWhenTheHubGoes) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  GameData& data = AddGameData(rt.GetWorld());
  // No tick follows: Instance has to be null as soon as the hub is destroyed, so code that can
  // outlive the hub must check it.
  rt.GetWorld().Destroy(data.Object());
  EXPECT_EQ(GameData::Instance, nullptr);
}

TEST(GameData, StartOffersTheSkinShopFromLevelTwoAndReportsGameLoaded) {
  struct Case {
    int storedLevel;  // 0: no key
    bool shopActive;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{9, true}}) {
    SCOPED_TRACE(c.storedLevel);
    test::ServiceJournal journal;
    engine::Runtime rt(test::RecordingOptions(journal));
    if (c.storedLevel) rt.Prefs().SetInt("LevelNumber", c.storedLevel);
    engine::World& world = rt.GetWorld();
    engine::SceneObject* shop;
    {
      // The objects are created together in one batch, so the hub has its table and its reference
      // to the shop before it wakes.
      engine::CreationBatch batch(world);
      world.CreateObject("LevelsHandler").AddComponent<LevelsHandler>();
      world.CreateObject("Analytics").AddComponent<Analytics>();
      shop = &world.CreateObject("ShopSpot");
      // Starts inactive, so an active shop after the tick can only be the hub's doing.
      shop->SetActive(false);
      GameData& data = world.CreateObject("GameData").AddComponent<GameData>();
      data.MonsterDatas = Table();
      data.ShopSpotObject = shop;
    }
    // Creating the hub does not offer the shop yet; its start, run by the tick below, does.
    EXPECT_FALSE(shop->ActiveSelf());
    rt.Tick(0.016);
    EXPECT_EQ(shop->ActiveSelf(), c.shopActive);
    const int level = c.storedLevel ? c.storedLevel : 1;
    // The level handler sets up the level in its own start, before the hub's.
    const std::string tag = ":Level " + std::to_string(level) + ":D D0";
    // The order is checked too. For level 2 the journal reads "Level started:Level 2:D D0" and
    // then "Game loaded:Level 2:D D0"; a store without the key counts as level 1.
    EXPECT_EQ(journal.design,
              (std::vector<std::string>{"Level started" + tag, "Game loaded" + tag}));
  }
}

TEST(GameData, DeveloperKeyWipesTheStoreOnlyInDeveloperMode) {
  struct Case {
    bool developer;
    bool pressed;
    bool wiped;
  };
  for (const Case c :
       {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(std::to_string(c.developer) + std::to_string(c.pressed));
    test::ServiceJournal journal;
    engine::Runtime rt(test::RecordingOptions(journal, test::Ticks(2024, 5, 1), c.developer));
    int asked = 0;
    AddWired<GameData>(rt.GetWorld(), "GameData", [&](GameData& g) {
      g.MonsterDatas = Table();
      // Takes the place of the real key and counts how often it is read, which lets the test show
      // that the mode is checked before the key.
      g.DeleteStoreKeyPressed = [&] {
        ++asked;
        return c.pressed;
      };
    });
    // Written after the hub was created, so the store holds a key from the test beside PoppyP0,
    // which the hub saved itself. Both disappear, so the wipe covers the whole store and not just
    // some keys.
    rt.Prefs().SetInt("Money", 4);
    rt.Prefs().Save();
    // Opened after creation, so only messages from the tick are counted: one for a wipe, none
    // otherwise.
    engine::LogCapture log;
    rt.Tick(0.016);
    EXPECT_EQ(rt.Prefs().HasKey("Money"), !c.wiped);
    EXPECT_EQ(rt.Prefs().HasKey("PoppyP0"), !c.wiped);
    EXPECT_EQ(log.Records().size(), c.wiped ? 1u : 0u);
    EXPECT_FALSE(rt.Prefs().HasUnsavedChanges());
    if (!c.developer) {
      EXPECT_EQ(asked, 0) << "the key is not even read outside developer mode";
    }
  }
}

TEST(GameData, AsksForTheDepthTextureOnceWhenCreated) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  int requests = 0;
  AddWired<GameData>(rt.GetWorld(), "GameData",
                     [&](GameData& g) { g.RequestDepthTexture = [&] { ++requests; }; });
  // The count is read after a frame as well, so a request repeated on each tick would show up as
  // more than one.
  rt.Tick(0.016);
  EXPECT_EQ(requests, 1);
}
