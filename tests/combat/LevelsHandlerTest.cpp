/*
 * These tests cover the level number's life in the handler: loading it from the prefs, raising it,
 * announcing it and mapping it to a content and an environment. Each one builds a bare runtime
 * over an in-memory store instead of a combat scene. `LevelListener` notes what listeners could
 * read at the moment of each announcement, both from the handler and from `CurrentLevel::Number`.
 * It must be created before the handler, whose creation already raises the event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/GlobalSettings.h"
#include "combat/LevelsHandler.h"
#include "engine/Runtime.h"
#include "engine/prefs/PrefsValues.h"
#include "services/CurrentLevel.h"

namespace {

// Records the level number each raise of `LevelNumberChanged` showed, from the handler and from
// the lower folders' copy.
struct LevelListener {
  LevelListener() {
    LevelsHandler::LevelNumberChanged.Subscribe(this, [this] {
      // A -1 in the list would mean that the event was raised before `Instance` was set.
      seen.push_back(LevelsHandler::Instance ? LevelsHandler::Instance->CurrentLevelNumber() : -1);
      copies.push_back(CurrentLevel::Number);
    });
  }
  ~LevelListener() { LevelsHandler::LevelNumberChanged.UnsubscribeAll(this); }
  std::vector<int> seen;
  std::vector<int> copies;
};

engine::RuntimeOptions StoreWith(int levelNumber, bool hasKey = true) {
  engine::RuntimeOptions options;
  auto prefs = std::make_unique<engine::MemoryPrefsStore>();
  // Without the key the store looks like a first start, which is not the same as a stored 0.
  if (hasKey) prefs->SetInt("LevelNumber", levelNumber);
  options.prefs = std::move(prefs);
  return options;
}

LevelsHandler& AddLevels(engine::World& world) {
  return world.CreateObject("LevelsHandler").AddComponent<LevelsHandler>();
}

}  // namespace

TEST(LevelsHandler, LoadsTheLevelNumberAndAnnouncesItOnce) {
  struct Case {
    bool hasKey;
    int stored;
    int expected;
  };
  // A missing key, 0 and negative numbers all load as level 1; valid numbers such as 14 are kept.
  for (const Case c : {Case{false, 0, 1}, Case{true, 0, 1}, Case{true, -3, 1}, Case{true, 1, 1},
                       Case{true, 14, 14}}) {
    // -100 marks the case without a key in the failure output.
    SCOPED_TRACE(c.hasKey ? c.stored : -100);
    // Declared before the runtime, so it hears the announcement made on creation and is destroyed
    // only after the runtime.
    LevelListener listener;
    engine::Runtime rt(StoreWith(c.stored, c.hasKey));
    LevelsHandler& levels = AddLevels(rt.GetWorld());
    EXPECT_EQ(LevelsHandler::Instance, &levels);
    EXPECT_EQ(levels.CurrentLevelNumber(), c.expected);
    EXPECT_EQ(listener.seen, std::vector<int>{c.expected});
    EXPECT_EQ(listener.copies, std::vector<int>{c.expected}) << "the copy is current when heard";
    // Loading the number sets up no level, so nothing counts as played yet.
    EXPECT_EQ(levels.LastLevelNumber, 0);
    EXPECT_TRUE(levels.LevelsPlayed.empty());
  }
}

TEST(LevelsHandler, EachAddRaisesTheStoredNumberByOneAndClearsTheContentChoice) {
  LevelListener listener;
  engine::Runtime rt(StoreWith(3));
  rt.Prefs().SetInt("LevelEnvirNumber", 4);
  LevelsHandler& levels = AddLevels(rt.GetWorld());
  levels.AddLevelNumber();
  EXPECT_EQ(levels.CurrentLevelNumber(), 4);
  EXPECT_EQ(rt.Prefs().GetInt("LevelNumber"), 4);
  EXPECT_TRUE(rt.Prefs().HasKey("LevelEnvirNumber"));
  // The choice is overwritten with 0 rather than deleted, so the key stays; the default of -1
  // would show a missing one.
  EXPECT_EQ(rt.Prefs().GetInt("LevelEnvirNumber", -1), 0);
  // The handler saves the store itself, so the caller of `AddLevelNumber` need not do it.
  EXPECT_FALSE(rt.Prefs().HasUnsavedChanges());
  rt.Prefs().SetInt("LevelEnvirNumber", 2);
  levels.AddLevelNumber();
  EXPECT_EQ(rt.Prefs().GetInt("LevelNumber"), 5);
  EXPECT_EQ(rt.Prefs().GetInt("LevelEnvirNumber", -1), 0);
  // The leading 3 comes from loading; the two adds give one announcement each.
  EXPECT_EQ(listener.seen, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(listener.copies, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(CurrentLevel::Number, 5);
}

TEST(LevelsHandler, FirstCycleTakesEachContentForTwoLevels) {
  // Inside 1 to 12 the value is (level + 1) / 2, so level 7 gives 4. Outside that range 0 means
  // that the fixed order has no content.
  const int expected[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 0, 0};  // levels 0..14
  for (int level = 0; level < 15; ++level)
    EXPECT_EQ(LevelsHandler::LevelNumFirstCycle(level), expected[level]) << level;
  EXPECT_EQ(LevelsHandler::LevelNumFirstCycle(1000), 0);
  EXPECT_EQ(LevelsHandler::LevelNumFirstCycle(-1), 0);
}

TEST(LevelsHandler, EnvironmentFollowsTheContentNumber) {
  struct Case {
    int content;
    EnvironmentType expected;
  };
  const Case cases[] = {
      {1, EnvironmentType::Forest}, {2, EnvironmentType::Swamp},  {3, EnvironmentType::Cemetery},
      {4, EnvironmentType::Snow},   {5, EnvironmentType::Desert}, {6, EnvironmentType::Volcano},
      {0, EnvironmentType::Forest}, {7, EnvironmentType::Forest}, {-2, EnvironmentType::Forest}};
  engine::Runtime rt;
  LevelsHandler& levels = AddLevels(rt.GetWorld());
  for (const Case& c : cases) {
    // Volcano is set first so that the Forest expected for 0, 7 and -2 must come from the call
    // itself: a call that ignored such numbers would leave Volcano standing.
    levels.UpdateEnvironmentType(6);  // start from something else each time
    levels.UpdateEnvironmentType(c.content);
    EXPECT_EQ(levels.EnvironmentType(), c.expected) << c.content;
  }
}

TEST(LevelsHandler, LaterInstancesOfTheSingletonsDestroyThemselves) {
  LevelListener listener;
  engine::Runtime rt(StoreWith(2));
  engine::World& world = rt.GetWorld();
  LevelsHandler& levels = AddLevels(world);
  GlobalSettings& settings = world.CreateObject("Settings").AddComponent<GlobalSettings>();
  // The engine frees an object destroyed outside a frame at once, so the latecomers arrive
  // during a frame, as objects made by gameplay would.
  struct LateSpawner : engine::Component {
    // These references turn empty when their object is destroyed, so the test can ask after the
    // frame whether the latecomers still exist; raw pointers would dangle.
    engine::ObjectRef levels, settings;
    bool done = false;
    void OnFrame() override {
      // `OnFrame` comes back every frame, but one pair of latecomers is enough.
      if (done) return;
      done = true;
      levels = &GetWorld().CreateObject("LevelsHandler2").AddComponent<LevelsHandler>().Object();
      settings = &GetWorld().CreateObject("Settings2").AddComponent<GlobalSettings>().Object();
    }
  };
  auto& spawner = world.CreateObject("spawner").AddComponent<LateSpawner>();
  rt.Tick(0.016);
  ASSERT_TRUE(spawner.done);
  EXPECT_FALSE(spawner.levels);
  EXPECT_FALSE(spawner.settings);
  EXPECT_EQ(LevelsHandler::Instance, &levels);
  EXPECT_EQ(GlobalSettings::Instance, &settings);
  EXPECT_EQ(listener.seen, std::vector<int>{2}) << "the latecomer announced nothing";
  EXPECT_EQ(CurrentLevel::Number, 2) << "the latecomer's end leaves the number alone";
  // Outside a frame this takes effect at once, so the checks below need no tick.
  world.Destroy(levels.Object());
  world.Destroy(settings.Object());
  EXPECT_EQ(CurrentLevel::Number, 1) << "no handler, level 1";
  EXPECT_EQ(LevelsHandler::Instance, nullptr);
  EXPECT_EQ(GlobalSettings::Instance, nullptr);
}
