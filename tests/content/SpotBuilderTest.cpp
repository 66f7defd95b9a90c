/*
 * Checks the price rules of upgrade spots in a world on an in-memory store. CheckUpgradeCosts
 * judges a price list and words the problem; BuildUpgradeSpot refuses the same lists, logs that
 * wording, returns null and leaves the object count as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/PlaceUpgrade.h"
#include "content/GameLayers.h"
#include "content/SpotBuilder.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsValues.h"

namespace {

class SpotBuilderTest : public ::testing::Test {
 protected:
  SpotBuilderTest() {
    content::GameLayers::Define();
    engine::RuntimeOptions options;
    options.prefs = std::make_unique<engine::MemoryPrefsStore>();
    rt = std::make_unique<engine::Runtime>(std::move(options));
    setup.objectName = "AreaUpgrade";
    setup.saveName = "MonstersArea";
  }

  /// Builds the spot as a scene builder does, inside a creation batch.
  PlaceUpgrade* Build(std::vector<int> costs) {
    // The batch is a local, so it closes only after BuildUpgradeSpot has finished setting up the
    // spot.
    engine::CreationBatch batch(rt->GetWorld());
    return content::BuildUpgradeSpot(rt->GetWorld(), setup, std::move(costs), "LVL ");
  }

  std::unique_ptr<engine::Runtime> rt;
  content::SpotSetup setup;
};

TEST_F(SpotBuilderTest, PricesOfZeroOrLessAreRefusedBeforeAnyPartOfTheSpotIsMade) {
  struct Case {
    std::vector<int> costs;
    const char* problem;
  };
  // The reported level is the entry's index plus one: in {0, 10, -5, 30} the -5 at index 2 is
  // named as level 3. Entry 0 is passed over in a longer list, but a list of one uses it for every
  // level.
  const Case cases[] = {
      {{}, "has no prices"},
      {{0}, "prices every level at 0"},
      {{-2}, "prices every level at -2"},
      {{0, 0, 10}, "prices level 2 at 0"},
      {{0, 10, 20, 0}, "prices level 4 at 0"},
      {{0, 10, -5, 30}, "prices level 3 at -5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    std::string error;
    EXPECT_FALSE(content::CheckUpgradeCosts(setup, c.costs, error));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind(std::string("the upgrade spot \"MonstersArea\" ") + c.problem, 0), 0u)
        << error;

    const int objectsBefore = rt->GetWorld().ObjectCount();
    engine::LogCapture log;
    EXPECT_EQ(Build(c.costs), nullptr);
    EXPECT_EQ(rt->GetWorld().ObjectCount(), objectsBefore) << "nothing of the spot is left";
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "[SpotBuilder]: " + error + "; the spot is not built"),
        1);
  }
}

TEST_F(SpotBuilderTest, PositivePricesFromLevelOneOnBuildTheSpot) {
  // Entry 0 prices level 0, which no spot has: it may be anything.
  for (const std::vector<int>& costs :
       {std::vector<int>{0, 10, 20}, std::vector<int>{-1, 5}, std::vector<int>{7}}) {
    std::string error;
    EXPECT_TRUE(content::CheckUpgradeCosts(setup, costs, error)) << error;
    engine::LogCapture log;
    PlaceUpgrade* spot = Build(costs);
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->SellsLevel());
    // A new spot asks for entry 1, here 10 or 5; the single-entry list has none, so its 7 is used.
    EXPECT_EQ(spot->Cost(), costs.size() == 1 ? costs[0] : costs[1]);
    EXPECT_TRUE(log.Records().empty());
  }
}

}  // namespace
