/*
 * Feeds JSON monster tables to content::LoadMonsterTable and checks the outcome: filled records on
 * success, or a false result, an error text and a table of unchanged size on failure. The fixture
 * gives each test a temporary folder; its tests save a valid document, a broken one or raw text
 * there and load it by path. Error texts begin with that path, followed by the problem and, for
 * faults in the content, the key. The last test works without the fixture: it loads the game's own
 * table and hands it to a hub object to see which skins end up unlocked and saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/MonsterTable.h"
#include "core/GameData.h"
#include "engine/Runtime.h"

using nlohmann::json;

namespace {

class MonsterTableFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and the process id together keep this folder apart from those of other tests,
    // even when several test processes run at the same time.
    _dir = std::filesystem::temp_directory_path() /
           (std::string("mo_monsters_") + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(_dir);
  }
  // Removes a symbolic link itself without following it, so the link to /dev/zero made in one of
  // the tests goes and the device stays.
  void TearDown() override { std::filesystem::remove_all(_dir); }

  // Each call replaces the same monsters.json, so a path returned earlier in the test then names
  // the newer text. SetUp must have made the folder first.
  std::string Write(const std::string& text) {
    const std::string path = (_dir / "monsters.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed to a loader. Binary mode keeps the bytes exactly as given,
    // which the tests with invalid UTF-8 and byte offsets rely on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
  }

  // A valid two-monster table that each case breaks in one place.
  static json ValidTable() {
    // The first body colour has three components and the second four, so one table covers both
    // accepted forms. There is no "unlocked" key, which makes this the skin that shows the
    // default.
    const json skin = {{"name", "Classic"},
                       {"icon", "poppy_classic"},
                       {"colors", {{0.1, 0.2, 0.3}, {0, 1, 0.5, 0.25}}},
                       {"capsuleColors", {{1, 1, 1}}}};
    // A copy, so Gold keeps Classic's icon and colours and differs only in its name and the
    // unlocked flag. Both monsters own a skin called Classic, which is allowed: names have to be
    // unique only within one monster.
    json gold = skin;
    gold["name"] = "Gold";
    gold["unlocked"] = true;
    return {{"monsters",
             {{{"type", "Alien"}, {"silhouetteIcon", "alien_s"}, {"skins", {skin}}},
              {{"type", "Poppy"}, {"silhouetteIcon", "poppy_s"}, {"skins", {skin, gold}}}}}};
  }

 private:
  std::filesystem::path _dir;
};

}  // namespace

TEST_F(MonsterTableFile, ReadsRecordsSkinsAndColoursAsMaterials) {
  std::vector<MonsterData> table;
  std::string error;
  ASSERT_TRUE(content::LoadMonsterTable(Write(ValidTable().dump()), table, error)) << error;
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].MonsterType, MonsterType::Alien);
  EXPECT_EQ(table[1].MonsterType, MonsterType::Poppy);
  EXPECT_EQ(table[1].SilhouetteIcon, "poppy_s");
  ASSERT_EQ(table[1].MonsterSkinDatas.size(), 2u);
  const MonsterSkinData& gold = table[1].MonsterSkinDatas[1];
  EXPECT_EQ(gold.Name, "Gold");
  EXPECT_EQ(gold.Icon, "poppy_classic");
  EXPECT_TRUE(gold.Unlocked);
  EXPECT_FALSE(table[1].MonsterSkinDatas[0].Unlocked);
  ASSERT_EQ(gold.Materials.size(), 2u);
  // Compared exactly, without a tolerance: 0.1 read as a double and narrowed to float gives the
  // same value as 0.1f.
  EXPECT_EQ(gold.Materials[0].color, glm::vec4(0.1f, 0.2f, 0.3f, 1.f)) << "alpha defaults to 1";
  EXPECT_EQ(gold.Materials[1].color, glm::vec4(0.f, 1.f, 0.5f, 0.25f));
  // Material names are built from the type name, the skin name and the part with its index from
  // zero, so the second body colour of Poppy's Gold skin ends in body1.
  EXPECT_EQ(gold.Materials[1].name, "Poppy.Gold.body1");
  ASSERT_EQ(gold.CapsuleMaterials.size(), 1u);
  EXPECT_EQ(gold.CapsuleMaterials[0].name, "Poppy.Gold.capsule0");
  // Loading fills in data only. The prefab stays empty until templates are assigned to the records
  // in a separate step.
  EXPECT_FALSE(table[1].MonsterPrefab.Valid());
}

TEST_F(MonsterTableFile, EachFaultNamesTheFileTheKeyAndTheProblem) {
  struct Case {
    std::function<void(json&)> breakIt;
    std::string error;  // after "<path>: "
  };
  // Each entry changes one place of a fresh valid table, so the reported key can only come from
  // that change. Indices in the expected keys count from zero: monsters[1].skins[1] is Poppy's
  // Gold skin.
  const std::vector<Case> cases = {
      {[](json& j) { j = json::array(); }, "(root): expected an object"},
      {[](json& j) { j.erase("monsters"); }, "monsters: missing"},
      {[](json& j) { j["monsters"] = json::object(); }, "monsters: expected an array"},
      {[](json& j) { j["monsters"] = json::array(); }, "monsters: no monsters"},
      {[](json& j) { j["monsters"][1] = 4; }, "monsters[1]: expected an object"},
      {[](json& j) { j["monsters"][0].erase("type"); }, "monsters[0].type: missing"},
      {[](json& j) { j["monsters"][0]["type"] = 4; }, "monsters[0].type: expected a string"},
      {[](json& j) { j["monsters"][1]["type"] = "Dragon"; },
       "monsters[1].type: unknown monster type name 'Dragon'"},
      {[](json& j) { j["monsters"][1]["type"] = "None"; },
       "monsters[1].type: unknown monster type name 'None'"},
      {[](json& j) { j["monsters"][0].erase("silhouetteIcon"); },
       "monsters[0].silhouetteIcon: missing"},
      {[](json& j) { j["monsters"][0]["scale"] = 2; }, "monsters[0].scale: unknown key"},
      {[](json& j) { j["monsters"][0].erase("skins"); }, "monsters[0].skins: missing"},
      {[](json& j) { j["monsters"][0]["skins"] = "Classic"; },
       "monsters[0].skins: expected an array"},
      {[](json& j) { j["monsters"][1]["skins"] = json::array(); }, "monsters[1].skins: no skins"},
      {[](json& j) { j["monsters"][1]["skins"][1].erase("name"); },
       "monsters[1].skins[1].name: missing"},
      {[](json& j) { j["monsters"][1]["skins"][1]["name"] = ""; },
       "monsters[1].skins[1].name: must not be empty"},
      {[](json& j) { j["monsters"][1]["skins"][1]["name"] = "Classic"; },
       "monsters[1].skins[1].name: duplicate skin name 'Classic' in this monster"},
      {[](json& j) { j["monsters"][1]["skins"][0]["icon"] = json::array(); },
       "monsters[1].skins[0].icon: expected a string"},
      {[](json& j) { j["monsters"][1]["skins"][0]["colours"] = json::array(); },
       "monsters[1].skins[0].colours: unknown key"},
      {[](json& j) { j["monsters"][1]["skins"][1].erase("colors"); },
       "monsters[1].skins[1].colors: missing"},
      {[](json& j) { j["monsters"][1]["skins"][1]["colors"] = json::array(); },
       "monsters[1].skins[1].colors: needs at least one colour"},
      {[](json& j) {
         // Two components are one too few. The next two cases give five, one too many, and then
         // the right count with a string among the numbers; all three share one message.
         j["monsters"][1]["skins"][1]["colors"][0] = {0.1, 0.2};
       },
       "monsters[1].skins[1].colors[0]: expected a colour of 3 or 4 numbers in 0..1"},
      {[](json& j) {
         j["monsters"][1]["skins"][1]["colors"][1] = {0, 0, 0, 0, 0};
       },
       "monsters[1].skins[1].colors[1]: expected a colour of 3 or 4 numbers in 0..1"},
      {[](json& j) {
         j["monsters"][1]["skins"][1]["colors"][0] = {0.1, "red", 0.3};
       },
       "monsters[1].skins[1].colors[0]: expected a colour of 3 or 4 numbers in 0..1"},
      {[](json& j) {
         // Count and types are right here, so the range check answers instead and names the
         // component by its index: 1.5 is the third number, hence component 2.
         j["monsters"][1]["skins"][1]["colors"][0] = {0.1, 0.2, 1.5};
       },
       "monsters[1].skins[1].colors[0]: colour component 2 is outside 0..1"},
      {[](json& j) {
         // The lower bound, tried on a capsule colour to show that both colour lists go through
         // the same range rule.
         j["monsters"][0]["skins"][0]["capsuleColors"][0] = {-0.1, 0, 0};
       },
       "monsters[0].skins[0].capsuleColors[0]: colour component 0 is outside 0..1"},
      {[](json& j) { j["monsters"][0]["skins"][0]["capsuleColors"] = 1; },
       "monsters[0].skins[0].capsuleColors: expected an array of colours"},
      {[](json& j) { j["monsters"][0]["skins"][0]["unlocked"] = 1; },
       "monsters[0].skins[0].unlocked: expected true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    json doc = ValidTable();
    c.breakIt(doc);
    const std::string path = Write(doc.dump());
    // Starts with one element because an empty table could not show whether a failed load had
    // cleared it.
    std::vector<MonsterData> table(1);  // left as it was on failure
    std::string error;
    EXPECT_FALSE(content::LoadMonsterTable(path, table, error));
    // The whole text is compared, so any change of wording in the loader has to be repeated in the
    // list of cases.
    EXPECT_EQ(error, path + ": " + c.error);
    EXPECT_EQ(table.size(), 1u);
  }
}

TEST_F(MonsterTableFile, UnreadableTextReportsWhereParsingStopped) {
  struct Case {
    std::string text;
    std::string says;
  };
  // Byte positions count from 1 and name the byte where parsing stopped. The text {"monsters": [
  // is 14 bytes long, so its missing end is reported at byte 15, and an empty file at byte 1. The
  // number 1e999 is well-formed JSON but too large for a double, so it gets a message of its own.
  const Case cases[] = {
      {"{\"monsters\": [", "not valid JSON (byte 15)"},
      {"{\"monsters\": [}", "not valid JSON (byte 15)"},
      {"", "not valid JSON (byte 1)"},
      {"{\"monsters\": [{\"type\": \"Alien\",}]}", "not valid JSON (byte 32)"},
      {"{\"monsters\": [1e999]}", "number overflow"},
      {"{\"monsters\": [\"\xff\"]}", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = Write(c.text);
    std::vector<MonsterData> table;
    std::string error;
    EXPECT_FALSE(content::LoadMonsterTable(path, table, error));
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // error begins with the path. The rest is matched by a fragment, as it may carry the parser's
    // own wording.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_TRUE(table.empty());
  }
}

TEST_F(MonsterTableFile, AMonsterTableThatIsNoFileIsReportedAsWhatItIs) {
  const std::string file = Write("{}");
  const std::string folder = file + ".d";
  std::filesystem::create_directory(folder);
  const std::string link = file + ".zero";
  // The link leads to a device that yields zero bytes without end. The loader has to look at the
  // kind of file before reading, or this case would never finish.
  std::filesystem::create_symlink("/dev/zero", link);
  const std::pair<std::string, std::string> cases[] = {
      {file + ".absent", "no such file"},
      {folder, "is a folder, not a file"},
      {link, "is not a regular file"},
  };
  for (const auto& [path, problem] : cases) {
    std::vector<MonsterData> table(1);
    std::string error;
    EXPECT_FALSE(content::LoadMonsterTable(path, table, error));
    EXPECT_EQ(error, path + ": " + problem);
    EXPECT_EQ(table.size(), 1u);
  }
}

TEST_F(MonsterTableFile, MessagesQuoteTheFilesBytesEscaped) {
  struct Case {
    std::string text;
    std::string says;
  };
  // The first text is split into two literals because a hex escape takes in every hex digit that
  // follows: the 2 of 2J would otherwise become part of \x9b.
  const Case cases[] = {
      // The parser quotes what it read, the reader the names it did not know.
      {"{\"monsters\": [\xc2\x9b"
       "2J",
       "last read: '\"monsters\": [\\xC2'"},
      {R"({"monsters": [{"type": "\u001b[2J"}]})", "unknown monster type name '\\x1B[2J'"},
      {R"({"monsters": [{"type": "Alien", "bad\u0007": 1}]})", "monsters[0].bad\\x07: unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const std::string path = Write(c.text);
    std::vector<MonsterData> table;
    std::string error;
    EXPECT_FALSE(content::LoadMonsterTable(path, table, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as below 0x20.
    for (const char ch : error)
      EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << "raw control byte";
  }
}

TEST(MonsterTableContent, GameTableHasEveryKindAndTheSkinsTheShopNeeds) {
  std::vector<MonsterData> table;
  std::string error;
  ASSERT_TRUE(content::LoadMonsterTable(content::MonsterTablePath(), table, error)) << error;
  ASSERT_EQ(table.size(), 13u);
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(i);
    // Records must stand in the order of the enum, starting at value 1: entry 0 holds value 1 and
    // entry 12 holds value 13. The lookups by type minus one below depend on this.
    EXPECT_EQ(table[static_cast<size_t>(i)].MonsterType, static_cast<MonsterType>(i + 1));
    for (const MonsterSkinData& skin : table[static_cast<size_t>(i)].MonsterSkinDatas) {
      EXPECT_FALSE(skin.Materials.empty());
      EXPECT_FALSE(skin.CapsuleMaterials.empty());
      EXPECT_FALSE(skin.Icon.empty());
    }
  }
  const MonsterData& poppy = table[static_cast<size_t>(MonsterType::Poppy) - 1];
  const MonsterData& venom = table[static_cast<size_t>(MonsterType::Venom) - 1];
  EXPECT_GE(poppy.MonsterSkinDatas.size(), 6u);
  EXPECT_GE(venom.MonsterSkinDatas.size(), 6u);

  // A fresh install with this table unlocks and saves Poppy's skin 0 and Venom's 0 and 4.
  engine::Runtime rt;
  GameData* hub;
  {
    // The table is assigned while the batch is still open, and the hub's results are read only
    // after the scope has closed it.
    engine::CreationBatch batch(rt.GetWorld());
    hub = &rt.GetWorld().CreateObject("GameData").AddComponent<GameData>();
    hub->MonsterDatas = table;
  }
  GameData& data = *hub;
  EXPECT_TRUE(data.MonsterSkinData(MonsterType::Venom, 4).Unlocked);
  // The saved key is the type name directly followed by the skin name, with no separator, so
  // renaming a skin in the table also changes the key its unlock is stored under.
  EXPECT_EQ(rt.Prefs().GetInt("Venom" + venom.MonsterSkinDatas[4].Name), 1);
  EXPECT_EQ(rt.Prefs().GetInt("Venom" + venom.MonsterSkinDatas[0].Name), 1);
  EXPECT_EQ(rt.Prefs().GetInt("Poppy" + poppy.MonsterSkinDatas[0].Name), 1);
  // The counterpart to the unlocked skins: a skin outside the starting set has to stay locked.
  EXPECT_FALSE(data.MonsterSkinData(MonsterType::Poppy, 1).Unlocked);
}
