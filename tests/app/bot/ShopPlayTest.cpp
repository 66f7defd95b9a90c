#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/Brain.h"

namespace {

using bot::ButtonRole;
using bot::Goal;
using bot::ThingKind;

constexpr glm::vec3 kSpot{3.f, 0.f, 0.f};

// A hero at the origin seen through a camera that shows everything, the shop's spot beside it.
bot::View Floor() {
  bot::View v;
  v.hero = glm::vec3(0.f);
  v.hasCamera = true;
  v.worldToScreen = glm::mat4(0.f);
  v.worldToScreen[3][3] = 1.f;
  v.screenSize = {540.f, 960.f};
  v.things.push_back({ThingKind::ShopSpot, kSpot, {}});
  return v;
}

// The open shop: two monster buttons, six skin buttons (those in `offered` wear the video tag)
// and the close button, each a 40-pixel square in a row of its own.
bot::View OpenShop(const std::vector<int>& offered) {
  bot::View v = Floor();
  v.screens = {"ShopScreen"};
  float y = 0.f;
  auto add = [&](const std::string& name, ButtonRole role) {
    bot::SeenButton b;
    b.name = name;
    b.role = role;
    b.rect = {0.f, y, 40.f, 40.f};
    y += 50.f;
    v.buttons.push_back(b);
  };
  add("ShopMonsterPoppy", ButtonRole::Other);
  add("ShopMonsterVenom", ButtonRole::Other);
  for (int i = 0; i < 6; ++i) add("SkinButton" + std::to_string(i), ButtonRole::Other);
  add("ShopCloseButton", ButtonRole::Close);
  for (int i : offered) v.texts.push_back({"SkinButton" + std::to_string(i) + "VideoText", "AD"});
  return v;
}

// The name of the button a tap at `tap` lands on.
std::string Tapped(const bot::View& v, const bot::Action& a) {
  if (!a.tap) return "";
  for (const bot::SeenButton& b : v.buttons) {
    if (b.rect.Contains(*a.tap)) return b.name;
  }
  return "?";
}

// The buttons tapped, in order, while the shop stays open for `seconds`.
std::vector<std::string> Taps(bot::Brain& brain, const bot::View& shop, double& now,
                              double seconds) {
  std::vector<std::string> taps;
  for (const double end = now + seconds; now < end; now += 0.1) {
    const std::string name = Tapped(shop, brain.Decide(shop, now));
    if (!name.empty()) taps.push_back(name);
  }
  return taps;
}

TEST(ShopPlay, WalksOntoTheSpotOnceAndPicksOneSkinBeforeClosing) {
  struct Case {
    bool watch;
    std::vector<std::string> taps;
  };
  const Case cases[] = {
      // Watching videos: the first skin a video unlocks, then close.
      {true, {"SkinButton1", "ShopCloseButton"}},
      // Not watching: the other monster, its last open skin, then close.
      {false, {"ShopMonsterVenom", "SkinButton4", "ShopCloseButton"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watch);
    bot::Brain::Settings settings;
    settings.claimWithVideo = c.watch;
    bot::Brain brain(settings);
    double now = 0.0;
    const bot::Action walk = brain.Decide(Floor(), now);
    EXPECT_EQ(brain.CurrentGoal(), Goal::Shop);
    EXPECT_GT(walk.stick.x, 0.5f) << "towards the spot";

    // The shop stays open here since the taps reach no game: after its pick the bot only
    // taps the close button.
    const bot::View shop = OpenShop({1, 2, 3, 5});
    const std::vector<std::string> taps = Taps(brain, shop, now, 4.0);
    ASSERT_GT(taps.size(), c.taps.size());
    EXPECT_EQ(std::vector<std::string>(taps.begin(), taps.begin() + c.taps.size()), c.taps);
    for (size_t i = c.taps.size(); i < taps.size(); ++i) EXPECT_EQ(taps[i], "ShopCloseButton");
    EXPECT_EQ(brain.CurrentGoal(), Goal::Shop);

    // Closed: the spot is not visited again.
    now += 1.0;
    brain.Decide(Floor(), now);
    EXPECT_NE(brain.CurrentGoal(), Goal::Shop);
  }
}

TEST(ShopPlay, TheSpotIsKeptOffOnlyOnceItsVisitIsOver) {
  bot::ShopPlay play(true);
  play.See(Floor());
  EXPECT_EQ(play.SpotToAvoid(), std::nullopt) << "still to be visited";
  ASSERT_TRUE(play.SpotToVisit());
  play.See(OpenShop({}));
  EXPECT_EQ(play.SpotToVisit(), std::nullopt);
  ASSERT_TRUE(play.SpotToAvoid());
  EXPECT_EQ(*play.SpotToAvoid(), kSpot);
}

TEST(ShopPlay, AShopOpenedAgainIsClosedAtOnce) {
  bot::Brain brain;
  double now = 0.0;
  const bot::View shop = OpenShop({1});
  Taps(brain, shop, now, 1.2);
  now += 1.0;
  brain.Decide(Floor(), now);
  const std::vector<std::string> again = Taps(brain, shop, now, 2.0);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.front(), "ShopCloseButton");
}

TEST(ShopPlay, WithNothingToPickItClosesTheShop) {
  bot::Brain brain;  // watches videos, but none is offered
  double now = 0.0;
  const std::vector<std::string> taps = Taps(brain, OpenShop({}), now, 2.0);
  ASSERT_FALSE(taps.empty());
  EXPECT_EQ(taps.front(), "ShopCloseButton");
}

}  // namespace
