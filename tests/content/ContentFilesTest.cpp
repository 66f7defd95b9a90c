/*
 * Loads the game's content from a temporary copy of its folder, first intact and then damaged in
 * one place at a time. The fixture restores the copy before each damage, so a case sees its own
 * fault alone. The loader has to answer with one message that starts with the path of the file,
 * and has to leave the caller's data as it was. The intact content is also checked for what the
 * scenes rely on, and the last case follows a fault up to scene registration, where it must keep
 * out all three scenes looked up there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/ContentDir.h"
#include "content/ContentFiles.h"
#include "content/GameContent.h"
#include "engine/Runtime.h"

using nlohmann::json;

namespace {

// A copy of the game's content folder in a temporary folder, which each case breaks in one
// place.
class ContentFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The case's name and the process id make the folder unique, so cases that run side by side in
    // several processes do not damage each other's copy.
    _dir = std::filesystem::temp_directory_path() /
           (std::string("mo_content_") + info->name() + "_" + std::to_string(::getpid()));
    Reset();
  }
  void TearDown() override {
    // The content folder is a setting shared by the whole process. It goes back to the real folder
    // before the copy is deleted, so later cases are not left with a path that is gone.
    content::SetContentDir(MO_CONTENT_DIR);
    std::filesystem::remove_all(_dir);
  }

  // Deletes first, because a recursive copy without an overwrite option fails on files that exist,
  // and because folders or links put in place of a file would otherwise remain.
  void Reset() {
    std::filesystem::remove_all(_dir);
    std::filesystem::copy(MO_CONTENT_DIR, _dir, std::filesystem::copy_options::recursive);
  }
  std::string Dir() const { return _dir.string(); }
  std::string Path(const std::string& file) const { return (_dir / file).string(); }

  // Throws when the file is not valid JSON, so it has to be called before the damage that makes a
  // file unreadable.
  json Read(const std::string& file) const {
    std::ifstream in(Path(file));
    return json::parse(in);
  }
  // Binary mode keeps the bytes exactly as given, which matters where a message names a byte
  // position. The stream is a temporary that closes at the end of the statement, so the text is on
  // disk before the loader opens it.
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(Path(file), std::ios::binary | std::ios::trunc) << text;
  }

 private:
  std::filesystem::path _dir;
};

}  // namespace

TEST_F(ContentFolder, TheGameContentLoadsAndHoldsWhatTheScenesNeed) {
  content::GameContentData data;
  std::string error;
  // Ends the case on failure, since the checks below index into tables that would be empty.
  ASSERT_TRUE(content::LoadGameContent(Dir(), data, error)) << error;
  EXPECT_EQ(data.waves.levels.size(), 13u);
  EXPECT_EQ(data.levels.size(), 6u);
  EXPECT_GE(data.balance.weaponsLevelUnlock.size(), 4u);
  EXPECT_GE(data.base.monsterArea.points.size(), 10u);
  ASSERT_EQ(data.base.capsules.size(), 4u);
  // Compares each pair of capsules once, so a kind sold by two capsules is found.
  for (size_t i = 0; i < data.base.capsules.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(data.base.capsules[i].type, data.base.capsules[j].type);
  // The heaps on the floor are added up and must cover the first capsule's price, or a new game
  // could not buy anything to begin with.
  int startMoney = 0;
  for (const content::MoneyHeap& heap : data.base.startMoney) startMoney += heap.count;
  EXPECT_GE(startMoney, data.balance.capsules[0].purchase.costs[0]) << "the first capsule at once";

  // The waves grow: more enemies (or stronger kinds) later, bosses among them, several kinds.
  auto enemies = [&](size_t content) {
    // Sums the group sizes of one level. The first and the last level are compared, not each
    // neighbouring pair, so a wave in the middle may be smaller than the one before it.
    int n = 0;
    for (const auto& g : data.waves.levels[content].EnemyGroups) n += g.Count;
    return n;
  };
  EXPECT_LT(enemies(0), enemies(12));
  int bosses = 0;
  // A boss group counts with its size, so one group of two bosses is enough for the check below.
  for (const auto& level : data.waves.levels)
    for (const auto& g : level.EnemyGroups) bosses += g.IsBoss ? g.Count : 0;
  EXPECT_GE(bosses, 2);
  EXPECT_GE(data.waves.kinds.size(), 3u);

  // Six environments in content order, each with its own sky.
  for (size_t n = 0; n < data.levels.size(); ++n) {
    // The enum's value has to equal the position in the list, so reordering either one breaks
    // this.
    EXPECT_EQ(static_cast<size_t>(data.levels[n].environment), n);
    for (size_t m = 0; m < n; ++m) EXPECT_NE(data.levels[n].skyColor, data.levels[m].skyColor);
  }
}

TEST_F(ContentFolder, EachFaultStopsTheLoadWithTheFileTheKeyAndTheProblem) {
  struct Case {
    std::string file;
    // Edits the parsed document in place; the loop then writes it back over the file.
    std::function<void(json&)> breakIt;
    std::string error;  // "<file>: " is put in front; the file is the one named here unless
                        // `reportedFile` says otherwise
    std::string reportedFile = "";
  };
  // Each row holds a file, one edit and the exact message expected. The key path in a message
  // counts list entries from 0, while the wording about spots counts capsules and levels from 1:
  // capsules[1] is capsule 2. A cost list starts with the price of level 2, so upgradeCosts[4]
  // belongs to level 6. BASE and BALANCE stand for the full paths of those two files, which are
  // not known until the temporary folder exists.
  const std::vector<Case> cases = {
      // A missing key.
      {"balance.json", [](json& j) { j["hero"].erase("maxHP"); }, "hero.maxHP: missing"},
      {"base.json", [](json& j) { j.erase("zones"); }, "zones: missing"},
      {"base.json", [](json& j) { j.erase("suitcaseSpawn"); }, "suitcaseSpawn: missing"},
      {"levels/Level_2.json", [](json& j) { j.erase("spawnPoints"); }, "spawnPoints: missing"},
      {"waves.json", [](json& j) { j["levels"][4]["groups"][0].erase("count"); },
       "levels[4].groups[0].count: missing"},
      // A wrong type.
      {"balance.json", [](json& j) { j["monstersScale"] = "big"; },
       "monstersScale: expected an array"},
      {"balance.json", [](json& j) { j["hero"]["maxHP"] = 99.5; },
       "hero.maxHP: expected a whole number in 1..1000000"},
      {"waves.json", [](json& j) { j["levels"][0]["groups"][0]["boss"] = "yes"; },
       "levels[0].groups[0].boss: expected true or false"},
      {"base.json",
       [](json& j) {
         // Two coordinates where three are needed.
         j["heroStart"] = {0, 0};
       },
       "heroStart: expected a point of 3 numbers"},
      {"levels/Level_1.json", [](json& j) { j["scenery"][0]["at"][1] = "up"; },
       "scenery[0].at[1]: expected a number"},
      // An out-of-range number.
      {"balance.json", [](json& j) { j["hero"]["speed"] = 0; }, "hero.speed: 0 is outside 0.1..50"},
      {"balance.json", [](json& j) { j["bossMoneyDrop"]["hpPercent"] = 101; },
       "bossMoneyDrop.hpPercent: 101 is outside 1..100"},
      {"balance.json", [](json& j) { j["enemies"][0]["maxHP"] = 5000000000LL; },
       "enemies[0].maxHP: 5000000000 is outside 1..1000000"},
      {"levels/Level_5.json",
       [](json& j) {
         // The first component, index 0, is above 1, and the message names that index instead of
         // the value.
         j["skyColor"] = {1.2, 0.5, 0.5};
       },
       "skyColor: colour component 0 is outside 0..1"},
      {"base.json",
       [](json& j) {
         // The height and the first coordinate are fine, so the index 2 in the message shows that
         // coordinates are checked one by one. The number appears as 1e+06, the short form of a
         // million.
         j["cannon"] = {7, 0, 1e6};
       },
       "cannon[2]: 1e+06 is outside -1000..1000"},
      // Prices: 0 or less is refused, naming the spot.
      {"balance.json", [](json& j) { j["capsules"][1]["price"] = 0; },
       "capsules[1].price: the price 0 of capsule 2's purchase spot must be above 0"},
      {"balance.json", [](json& j) { j["baseUpgrade"]["costs"][1] = -5; },
       "baseUpgrade.costs[1]: the price -5 of the base upgrade spot for level 3 must be above 0"},
      {"balance.json", [](json& j) { j["monsterAreaUpgrade"]["costs"][0] = 0; },
       "monsterAreaUpgrade.costs[0]: the price 0 of the monster area's capacity upgrade spot for "
       "level 2 must be above 0"},
      {"balance.json", [](json& j) { j["capsules"][3]["upgradeCosts"][4] = 0; },
       "capsules[3].upgradeCosts[4]: the price 0 of capsule 4's upgrade spot for level 6 must be "
       "above 0"},
      // An unknown monster name.
      {"balance.json", [](json& j) { j["alliedMonsters"][2]["type"] = "Dragon"; },
       "alliedMonsters[2].type: unknown monster type name 'Dragon'"},
      {"waves.json", [](json& j) { j["levels"][3]["groups"][1]["type"] = "None"; },
       "levels[3].groups[1].type: unknown monster type name 'None'"},
      {"base.json", [](json& j) { j["capsules"][0]["type"] = "alien"; },
       "capsules[0].type: unknown monster type name 'alien'"},
      // A table of the wrong length.
      {"waves.json", [](json& j) { j["levels"].erase(12); },
       "levels: has 12 entries, expected exactly 13"},
      {"balance.json",
       [](json& j) {
         // One entry short of the minimum. This table may be longer than 4, unlike the ones that
         // must match a length exactly.
         j["weaponsLevelUnlock"] = {2, 4, 6};
       },
       "weaponsLevelUnlock: has 3 entries, expected at least 4"},
      {"balance.json", [](json& j) { j["capsules"].erase(3); },
       "capsules: has 3 entries, expected exactly 4"},
      {"balance.json",
       [](json& j) {
         // Four entries where five are needed, one for each step from level 1 to level 6.
         j["capsules"][0]["upgradeBaseLevel"] = {1, 1, 1, 1};
       },
       "capsules[0].upgradeBaseLevel: has 4 entries, expected exactly 5"},
      {"waves.json", [](json& j) { j["enemyKinds"][1]["skins"].erase(5); },
       "enemyKinds[1].skins: has 5 entries, expected exactly 6"},
      {"base.json", [](json& j) { j["monsterArea"]["points"].erase(9); },
       "monsterArea.points: has 9 entries, expected at least 10"},
      // An unknown key.
      {"balance.json", [](json& j) { j["hero"]["damage"] = 5; }, "hero.damage: unknown key"},
      {"levels/Level_3.json", [](json& j) { j["fog"] = true; }, "fog: unknown key"},
      // Values that do not fit the game.
      {"waves.json", [](json& j) { j["levels"][2]["groups"][0]["type"] = "Cat"; },
       "levels[2].groups[0].type: no enemy kind 'Cat' in enemyKinds"},
      {"waves.json",
       [](json& j) {
         // A list with one group whose count is 0. Zero is within the allowed 0 to 60 for a single
         // group, so the range check passes and the wave is refused for its total.
         j["levels"][6]["groups"] = {{{"type", "Bat"}, {"count", 0}}};
       },
       "levels[6].groups: the wave has no enemy"},
      {"base.json", [](json& j) { j["capsules"][2]["type"] = "Alien"; },
       "capsules[2].type: the kind 'Alien' is listed twice"},
      {"levels/Level_6.json", [](json& j) { j["scenery"][1]["shape"] = "Castle"; },
       "scenery[1].shape: unknown scenery shape 'Castle'"},
      // What ties the files together.
      {"monsters.json",
       [](json& j) {
         // Finds the entry by its type, so the order in the file does not matter, and removes the
         // sixth skin. The edit is in monsters.json, but the message names base.json, whose
         // capsule asks for that kind.
         for (json& m : j["monsters"])
           if (m["type"] == "Siren") m["skins"].erase(5);
       },
       "capsules[2].type: 'Siren' has 5 skins in monsters.json, a capsule needs 6 (one per level)",
       "base.json"},
      {"levels/Level_4.json", [](json& j) { j["environment"] = "Forest"; },
       "environment: level content 4 must be Snow"},
      {"levels/Level_2.json",
       [](json& j) {
         // A z of -5 lies on the base side, so the point is a valid position and fails just
         // because of the zone described in the other file.
         j["spawnPoints"][3] = {0, 0, -5};
       },
       "spawnPoints[3]: (0, 0, -5) is outside BASE zones.enemySide"},
      {"base.json",
       [](json& j) {
         // One heap of 9 against a price of 10, the closest amount that is still too little.
         j["startMoney"] = {{{"at", {0, 0, -6}}, {"count", 9}}};
       },
       "startMoney: 9 money on the floor does not pay the first capsule's price of 10"},
      {"balance.json", [](json& j) { j["enemies"].erase(1); },
       "enemyKinds[1].type: no stats for 'Spider' in BALANCE enemies", "waves.json"},
      {"balance.json", [](json& j) { j["alliedMonsters"].erase(0); },
       "capsules[0].type: no stats for 'Alien' in BALANCE alliedMonsters", "base.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.error);
    Reset();
    json doc = Read(c.file);
    c.breakIt(doc);
    Write(c.file, doc.dump());
    std::string expected = c.error;
    // Puts the real paths in place of the two marks. For example, "outside BASE zones.enemySide"
    // becomes "outside", the path of the copied base.json, and "zones.enemySide". The search
    // respects case, so keys such as baseUpgrade are not touched.
    for (const auto& [mark, file] :
         {std::pair<std::string, std::string>{"BASE", "base.json"}, {"BALANCE", "balance.json"}}) {
      if (const size_t at = expected.find(mark); at != std::string::npos)
        expected.replace(at, mark.size(), Path(file));
    }
    content::GameContentData data;
    data.levels.resize(1);  // left as it was on failure
    std::string error;
    EXPECT_FALSE(content::LoadGameContent(Dir(), data, error));
    // The whole text is compared, so a second problem added to the message would fail here. An
    // empty reportedFile means that the edited file is also the one to blame.
    EXPECT_EQ(error, Path(c.reportedFile.empty() ? c.file : c.reportedFile) + ": " + expected);
    // The single level put in beforehand is still there and no wave was added, so a failed load
    // writes nothing into the caller's data.
    EXPECT_EQ(data.levels.size(), 1u);
    EXPECT_TRUE(data.waves.levels.empty());
  }
}

TEST_F(ContentFolder, UnreadableFilesNameTheFile) {
  struct Case {
    std::string file;
    std::string text;  // empty: the file is removed
    std::string says;
  };
  // The number 1e999 is too large for a double. The second text has 12 characters, so the parser
  // meets the end of the input at byte 13. The last two rows have no text and delete the file.
  const Case cases[] = {
      {"balance.json", "{\"hero\": 1e999}", "number overflow"},
      {"waves.json", "{\"levels\": [", "not valid JSON (byte 13)"},
      {"levels/Level_6.json", "", "no such file"},
      {"base.json", "", "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Reset();
    if (c.text.empty()) {
      std::filesystem::remove(Path(c.file));
    } else {
      Write(c.file, c.text);
    }
    content::GameContentData data;
    std::string error;
    EXPECT_FALSE(content::LoadGameContent(Dir(), data, error));
    // A search from the end that may match at position 0 alone, which makes it a test for how the
    // message begins.
    EXPECT_EQ(error.rfind(Path(c.file) + ": ", 0), 0u) << error;
    // Looks for the telling words anywhere in the message, because the rest of a syntax error is
    // worded by the JSON library.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_F(ContentFolder, EveryFileThatIsNoUsableDocumentStopsTheLoadNamingIt) {
  // These ten files are combined with the seven kinds of damage below, which makes 70 loads, so a
  // check that guards one file but not another is noticed.
  const char* const files[] = {"monsters.json",       "balance.json",        "waves.json",
                               "base.json",           "levels/Level_1.json", "levels/Level_2.json",
                               "levels/Level_3.json", "levels/Level_4.json", "levels/Level_5.json",
                               "levels/Level_6.json"};
  struct Damage {
    const char* what;
    std::function<void(const std::string& file)> make;
    // Receives the document as it was before the damage, since the damaged file often cannot be
    // parsed any more.
    std::function<std::string(const json& original)> problem;  // after "<path>: "
  };
  const Damage damages[] = {
      {"a folder",
       [this](const std::string& file) {
         // The file has to go first, because a folder cannot be created under a name that is
         // taken.
         std::filesystem::remove(Path(file));
         std::filesystem::create_directory(Path(file));
       },
       [](const json&) { return std::string("is a folder, not a file"); }},
      {"a link to a device that never ends",
       [this](const std::string& file) {
         // Reading this device never reaches an end, so the loader has to look at the type of the
         // file before it reads; otherwise the case would not finish.
         std::filesystem::remove(Path(file));
         std::filesystem::create_symlink("/dev/zero", Path(file));
       },
       [](const json&) { return std::string("is not a regular file"); }},
      {"over 16 MiB",
       [this](const std::string& file) {
         // One byte above the limit of 16777216, the smallest size that must be refused. Growing
         // the file this way fills it with zero bytes, so the size has to be judged before the
         // text.
         std::filesystem::resize_file(Path(file), 16u * 1024u * 1024u + 1u);
       },
       [](const json&) { return std::string("is larger than 16777216 bytes"); }},
      {"empty", [this](const std::string& file) { Write(file, ""); },
       [](const json&) { return std::string("not valid JSON (byte 1): "); }},
      {"a list instead of an object",
       [this](const std::string& file) { Write(file, "[" + Read(file).dump() + "]"); },
       [](const json&) { return std::string("(root): expected an object"); }},
      // Brackets nested millions deep would build a document of a heap block per level.
      {"nested too deep",
       [this](const std::string& file) {
         // The text is well-formed JSON with 1000 levels, far beyond the 64 allowed, so it is the
         // depth that is refused and not the syntax.
         Write(file, std::string(1000, '[') + std::string(1000, ']'));
       },
       [](const json&) {
         return std::string("nested deeper than 64 levels of objects and arrays");
       }},
      // The parser would keep the later value without a word.
      {"its first key given twice",
       [this](const std::string& file) {
         const json doc = Read(file);
         const std::string first = doc.begin().key();
         // Writes the first key with the value 0 and then the whole object without its opening
         // brace. A document {"a":1} becomes {"a": 0, "a":1}. Dumping the key as JSON adds its
         // quotes and escapes.
         Write(file, "{" + json(first).dump() + ": 0, " + doc.dump().substr(1));
       },
       [](const json& original) { return original.begin().key() + ": the key is given twice"; }},
  };
  for (const char* file : files) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(file) + ", " + d.what);
      Reset();
      // Has to come before the damage, which can leave a file that Read would throw on.
      const json original = Read(file);
      d.make(file);
      content::GameContentData data;
      data.levels.resize(1);  // left as it was on failure
      std::string error;
      EXPECT_FALSE(content::LoadGameContent(Dir(), data, error));
      const std::string expected = Path(file) + ": " + d.problem(original);
      // Compares the beginning alone, because the message for an empty file goes on with the
      // parser's own words after the colon.
      EXPECT_EQ(error.substr(0, expected.size()), expected);
      EXPECT_EQ(data.levels.size(), 1u);
    }
  }
}

TEST_F(ContentFolder, AKeyGivenTwiceDeepInAFileIsNamedByItsPath) {
  json doc = Read("waves.json");
  // A value that occurs nowhere else, so the text search below finds exactly this group. It is
  // also far above the 60 allowed, so the repeated key has to be reported ahead of the range.
  doc["levels"][4]["groups"][0]["count"] = 987654;
  std::string text = doc.dump();
  // Matches the compact form that dump writes, without a space after the colon. The replacement
  // leaves "count":987654,"count":3 in the same object.
  const std::string once = "\"count\":987654";
  text.replace(text.find(once), once.size(), once + ",\"count\":3");
  Write("waves.json", text);
  content::GameContentData data;
  std::string error;
  EXPECT_FALSE(content::LoadGameContent(Dir(), data, error));
  EXPECT_EQ(error, Path("waves.json") + ": levels[4].groups[0].count: the key is given twice");
}

TEST_F(ContentFolder, ABadFileRegistersNoSceneAtAll) {
  json doc = Read("waves.json");
  doc["levels"][0]["groups"][0]["count"] = -1;
  Write("waves.json", doc.dump());
  // RegisterGameContent takes no folder, so the shared setting has to point at the damaged copy
  // before the call; TearDown sets it back.
  content::SetContentDir(Dir());
  engine::Runtime rt;
  std::string error;
  EXPECT_FALSE(content::RegisterGameContent(rt, error));
  EXPECT_EQ(error, Path("waves.json") + ": levels[0].groups[0].count: -1 is outside 0..60");
  // The fault sits in the waves alone, yet none of the three scenes may be registered, so loading
  // has to succeed as a whole before the first scene is added.
  EXPECT_FALSE(rt.GetWorld().HasScene("Game"));
  EXPECT_FALSE(rt.GetWorld().HasScene("Start"));
  EXPECT_FALSE(rt.GetWorld().HasScene("playground"));
}
