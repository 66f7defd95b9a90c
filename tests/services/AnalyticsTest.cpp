/*
 * Checks the analytics gateway from the outside: what it sends to the recorded services, what it
 * keeps in the preferences, and how it behaves as a component. The gateway tests build a runtime
 * over a `ServiceJournal`, prepare the preferences where needed, add the component, and then send
 * events or raise ad rewards. The journal collects separate streams: design identifiers, reports
 * carrying JSON text or a map, and attribution events. Preferences that a case depends on are
 * written before the gateway is added, because the first start is settled at that moment.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "combat/LevelsHandler.h"
#include "engine/Runtime.h"
#include "engine/services/AdMediation.h"
#include "services/Analytics.h"
#include "services/AnalyticsJson.h"
#include "tests/support/RecordingServices.h"

using test::Ticks;

namespace {

// The gateway reads or records the first start while it is being added, with no frame needed, so
// the clock and "DataFirstStartGame" must be set up before this call.
Analytics& AddAnalytics(engine::World& world) {
  return world.CreateObject("Analytics").AddComponent<Analytics>();
}

// The event is not tied to a runtime, so a reward reaches whatever gateways are subscribed at that
// moment; two listening ones would count it twice.
void GrantRewards(int times) {
  for (int i = 0; i < times; ++i)
    engine::AdMediationEvents::RewardedVideoRewardGranted().Raise(
        engine::AdInfo{"unit", "Net", "any_placement"});
}

// The day tag, read back from what `SendEvent` reports.
std::string DayTag(test::ServiceJournal& journal) {
  // This goes through `Instance`, so a gateway must be alive, and it leaves one more design event
  // and one more report in the journal.
  Analytics::Instance->SendEvent("probe");
  return journal.reports.back().map.at("D ");
}

}  // namespace

TEST(Analytics, EachSendReportsItsDesignIdentifierAndJsonText) {
  struct Case {
    const char* what;
    std::function<void(Analytics&)> send;
    std::string design;
    std::string name;
    std::string json;
  };
  // The cases run at level 3 with a first start of now, hence "Level 3" and day 0. The skin
  // identifier leaves the level out and ends in a bare "D0", while its JSON nests the level and "D
  // D0" under the skin name.
  const std::vector<Case> cases = {
      {"on level", [](Analytics& a) { a.SendEventOnLevel("Level started"); },
       "Level started:Level 3:D D0", "Level started", R"({"Level 3":"D D0"})"},
      {"skin", [](Analytics& a) { a.SendSkinEvent("Skin bought", "Golden"); },
       "Skin bought:Golden:D0", "Skin bought", R"({"Golden":{"Level 3":"D D0"}})"},
      {"spot upgrade", [](Analytics& a) { a.SendSpotUpgradeEvent("Spot upgraded", 7); },
       "Spot upgraded:UpgradeLevel 7:Level 3:D D0", "Spot upgraded",
       R"({"UpgradeLevel 7":{"Level 3":"D D0"}})"},
      {"negative upgrade", [](Analytics& a) { a.SendSpotUpgradeEvent("Spot upgraded", -2); },
       "Spot upgraded:UpgradeLevel -2:Level 3:D D0", "Spot upgraded",
       R"({"UpgradeLevel -2":{"Level 3":"D D0"}})"},
      {"ad network", [](Analytics& a) { a.SendAdNetworkEvent("rv_shown", "NetA"); },
       "rv_shown:Level 3:NetA:D D0", "rv_shown", R"({"Level 3":{"NetA":"D D0"}})"},
      // Quotes and backslashes are escaped in the JSON text only.
      {"escaped skin", [](Analytics& a) { a.SendSkinEvent("Skin", "Big \"Red\" \\ 1"); },
       "Skin:Big \"Red\" \\ 1:D0", "Skin", R"({"Big \"Red\" \\ 1":{"Level 3":"D D0"}})"},
      {"escaped network", [](Analytics& a) { a.SendAdNetworkEvent("ev", "a\"b\n"); },
       "ev:Level 3:a\"b\n:D D0", "ev", R"({"Level 3":{"a\"b\n":"D D0"}})"},
      {"escaped control", [](Analytics& a) { a.SendAdNetworkEvent("ev", std::string("x\x01", 2)); },
       std::string("ev:Level 3:x\x01") + ":D D0", "ev", R"({"Level 3":{"x\u0001":"D D0"}})"},
  };
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  rt.Prefs().SetInt("LevelNumber", 3);
  AddAnalytics(rt.GetWorld());
  rt.GetWorld().CreateObject("Levels").AddComponent<LevelsHandler>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One runtime serves all the cases, so what the previous case left must go, or the count of
    // one report would fail from the second case on.
    journal.design.clear();
    journal.reports.clear();
    c.send(*Analytics::Instance);
    EXPECT_EQ(journal.design, std::vector<std::string>{c.design});
    ASSERT_EQ(journal.reports.size(), 1u);
    EXPECT_EQ(journal.reports[0].name, c.name);
    EXPECT_FALSE(journal.reports[0].isMap);
    EXPECT_EQ(journal.reports[0].json, c.json);
    EXPECT_TRUE(nlohmann::json::accept(journal.reports[0].json));
  }
}

TEST(AnalyticsJson, QuotedTextReadsBackAsTheSameString) {
  std::string everyControl;
  for (char ch = 1; ch < 0x20; ++ch) everyControl += ch;
  // The explicit length 5 keeps the zero byte and the "x" after it; built from the literal alone,
  // the string would end at "nul".
  const std::string texts[] = {"",
                               "Level 3",
                               "say \"hi\"",
                               "back\\slash\\",
                               "tab\tnew\nline",
                               everyControl,
                               "caf\xc3\xa9 \xe2\x9c\x93",
                               std::string("nul\0x", 5)};
  for (const std::string& text : texts) {
    const std::string quoted = analytics_json::Quote(text);
    ASSERT_TRUE(nlohmann::json::accept(quoted)) << quoted;
    EXPECT_EQ(nlohmann::json::parse(quoted).get<std::string>(), text);
  }
  // The round trip would also pass with needless escapes in the quoted text, so the exact output
  // is pinned as well.
  EXPECT_EQ(analytics_json::Quote("Level 3"), "\"Level 3\"") << "plain text is unchanged";
}

TEST(Analytics, SendEventCarriesTheDayTagInAMap) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal, Ticks(2024, 5, 10, 9)));
  // From 1 May 08:00 to 10 May 09:00 is nine days and one hour, which gives D9.
  rt.Prefs().SetString("DataFirstStartGame", std::to_string(Ticks(2024, 5, 1, 8)));
  AddAnalytics(rt.GetWorld()).SendEvent("Tutorial done");
  EXPECT_EQ(journal.design, std::vector<std::string>{"Tutorial done:D9"});
  ASSERT_EQ(journal.reports.size(), 1u);
  EXPECT_TRUE(journal.reports[0].isMap);
  EXPECT_EQ(journal.reports[0].name, "Tutorial done");
  EXPECT_EQ(journal.reports[0].map, (engine::ServiceMap{{"D ", "D9"}}));
}

TEST(Analytics, WithoutALevelsHandlerTheLevelTagSaysLevelOne) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  AddAnalytics(rt.GetWorld()).SendEventOnLevel("x");
  EXPECT_EQ(journal.design, std::vector<std::string>{"x:Level 1:D D0"});
}

TEST(Analytics, FirstStartIsRecordedAndGivesDayZero) {
  test::ServiceJournal journal;
  const int64_t now = Ticks(2024, 5, 1, 23);
  engine::Runtime rt(test::RecordingOptions(journal, now));
  ASSERT_FALSE(rt.Prefs().HasKey("DataFirstStartGame"));
  AddAnalytics(rt.GetWorld());
  EXPECT_EQ(rt.Prefs().GetString("DataFirstStartGame"), std::to_string(now));
  EXPECT_EQ(DayTag(journal), "D0");
}

TEST(Analytics, DaysAreWholeSpansFromTheFirstStart) {
  struct Case {
    const char* what;
    std::string stored;  // "DataFirstStartGame"
    int64_t now;
    const char* day;
    bool rewritten;  // the stored value is replaced by now
  };
  // Starting at 23:00 separates elapsed days from calendar dates: 22:00 on 2 May is a new date but
  // only 23 hours on, so it is still D0.
  const int64_t first = Ticks(2024, 5, 1, 23);
  const std::string firstText = std::to_string(first);
  // 100 * 366 gives 36600 days, the largest tag expected here; a span one tick longer makes the
  // stored start count as invalid.
  const int64_t farBack = 100 * 366 * engine::kTicksPerDay;  // the oldest start still believed
  const int64_t now = Ticks(2024, 7, 1);
  const Case cases[] = {
      {"22:00 the next evening", firstText, Ticks(2024, 5, 2, 22), "D0", false},
      {"exactly one day", firstText, Ticks(2024, 5, 2, 23), "D1", false},
      {"across a month", firstText, Ticks(2024, 6, 1, 23, 30), "D31", false},
      {"the first tick", "1", farBack + 1, "D36600", false},
      {"as far back as is believed", std::to_string(now - farBack), now, "D36600", false},
      // What cannot be a start on this device is recorded afresh, so the tag is never negative
      // and the span never overflows.
      {"one tick further back", std::to_string(now - farBack - 1), now, "D0", true},
      {"start in the future by half a day", firstText, first - engine::kTicksPerDay / 2, "D0",
       true},
      {"start in the future by one tick", firstText, first - 1, "D0", true},
      {"lowest 64-bit value but one", "-9223372036854775807", now, "D0", true},
      {"lowest 64-bit value", "-9223372036854775808", now, "D0", true},
      {"highest 64-bit value", "9223372036854775807", now, "D0", true},
      {"beyond 64 bits", "9223372036854775808", now, "D0", true},
      {"negative", "-1", now, "D0", true},
      {"stored 0 means not recorded", "0", now, "D0", true},
      {"unreadable value is recorded afresh", "soon", now, "D0", true},
      {"empty", "", now, "D0", true},
      {"number with trailing text", firstText + "x", now, "D0", true},
      {"leading space", " " + firstText, now, "D0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ServiceJournal journal;
    engine::Runtime rt(test::RecordingOptions(journal, c.now));
    rt.Prefs().SetString("DataFirstStartGame", c.stored);
    AddAnalytics(rt.GetWorld());
    EXPECT_EQ(DayTag(journal), c.day);
    // A believed value stays exactly as it was stored, while a rejected one gives way to the
    // current ticks, so later runs count from there.
    EXPECT_EQ(rt.Prefs().GetString("DataFirstStartGame"),
              c.rewritten ? std::to_string(c.now) : c.stored);
  }
}

TEST(Analytics, DayTagIsFixedWhileTheComponentLives) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal, Ticks(2024, 5, 1, 23)));
  AddAnalytics(rt.GetWorld());
  // The clock moves on by two days and two hours, so a tag worked out anew would be D2; D0 shows
  // that it was settled when the component was added.
  test::TestWallClock(rt).Set(Ticks(2024, 5, 4, 1));
  rt.Tick(0.016);
  EXPECT_EQ(DayTag(journal), "D0");
}

TEST(Analytics, RewardMilestonesGoToAttributionAndEveryRewardIsCounted) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  AddAnalytics(rt.GetWorld());
  struct Step {
    int grants;  // more rewards granted
    std::vector<std::string> sentSoFar;
  };
  // The running totals are 4, 5, 9, 10, 20, 30 and 35. Each milestone is sent once, and the last
  // five rewards add nothing to the list though they still count.
  const Step steps[] = {
      {4, {}},
      {1, {"ads_viewed_x5"}},
      {4, {"ads_viewed_x5"}},  // 6th to 9th
      {1, {"ads_viewed_x5", "ads_viewed_x10"}},
      {10, {"ads_viewed_x5", "ads_viewed_x10", "ads_viewed_x20"}},
      {10, {"ads_viewed_x5", "ads_viewed_x10", "ads_viewed_x20", "ads_viewed_x30"}},
      {5, {"ads_viewed_x5", "ads_viewed_x10", "ads_viewed_x20", "ads_viewed_x30"}},
  };
  int total = 0;
  for (const Step& step : steps) {
    GrantRewards(step.grants);
    total += step.grants;
    SCOPED_TRACE(total);
    std::vector<std::string> sent;
    for (const auto& [name, map] : journal.attribution) {
      sent.push_back(name);
      EXPECT_TRUE(map.empty());
    }
    EXPECT_EQ(sent, step.sentSoFar);
    EXPECT_EQ(rt.Prefs().GetInt("AdViewedTimes"), total);
    // With no unsaved changes after a batch, the count is known to be written out as rewards come,
    // not left for a later save.
    EXPECT_FALSE(rt.Prefs().HasUnsavedChanges());
  }
  EXPECT_TRUE(journal.design.empty()) << "milestones go to attribution only";
}

TEST(Analytics, CountContinuesFromTheStoreAcrossRuns) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  // One below a milestone: the next reward makes 20 and sends only that event, and the milestones
  // at 5 and 10 already behind are not sent again.
  rt.Prefs().SetInt("AdViewedTimes", 19);
  AddAnalytics(rt.GetWorld());
  GrantRewards(1);
  ASSERT_EQ(journal.attribution.size(), 1u);
  EXPECT_EQ(journal.attribution[0].first, "ads_viewed_x20");
}

TEST(Analytics, DisabledGatewayCountsNothing) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal));
  Analytics& analytics = AddAnalytics(rt.GetWorld());
  analytics.SetEnabled(false);
  // Five rewards would reach the first milestone, but a disabled gateway ignores them and does not
  // even create the key.
  GrantRewards(5);
  EXPECT_FALSE(rt.Prefs().HasKey("AdViewedTimes"));
  analytics.SetEnabled(true);
  // The five missed rewards are not made up afterwards, so counting starts at 1.
  GrantRewards(1);
  EXPECT_EQ(rt.Prefs().GetInt("AdViewedTimes"), 1);
}

TEST(Analytics, SecondGatewayDestroysItselfAndReportsKeepGoingThroughTheFirst) {
  test::ServiceJournal journal;
  engine::Runtime rt(test::RecordingOptions(journal, Ticks(2024, 5, 3, 12)));
  rt.Prefs().SetString("DataFirstStartGame", std::to_string(Ticks(2024, 5, 1, 12)));
  engine::World& world = rt.GetWorld();
  Analytics& first = AddAnalytics(world);
  // Adds the second gateway from inside a frame, while the first is already running, and keeps a
  // reference that tests false once the object is destroyed.
  struct LateSpawner : engine::Component {
    engine::ObjectRef spawned;
    bool done = false;
    void OnFrame() override {
      if (done) return;
      done = true;
      spawned = &GetWorld().CreateObject("Analytics2").AddComponent<Analytics>().Object();
    }
  };
  auto& spawner = world.CreateObject("spawner").AddComponent<LateSpawner>();
  rt.Tick(0.016);
  // An empty reference also tests false, so the spawner must be known to have run before the next
  // check means anything.
  ASSERT_TRUE(spawner.done);
  EXPECT_FALSE(spawner.spawned);
  EXPECT_EQ(Analytics::Instance, &first);
  GrantRewards(1);
  EXPECT_EQ(rt.Prefs().GetInt("AdViewedTimes"), 1) << "one reward counts once";
  EXPECT_EQ(DayTag(journal), "D2");
  // Destroying the surviving gateway clears `Instance` at once, with no frame in between, so code
  // that runs afterwards must expect null.
  world.Destroy(first.Object());
  EXPECT_EQ(Analytics::Instance, nullptr);
}
