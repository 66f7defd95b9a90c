/*
 * Checks bot::ReadCountdown and when bot::GiantPlay sends the hero to the capsule or taps its
 * offer. Look takes in what a view shows and where the hero is; BeforeFight then answers with a
 * place to walk to, a button to tap, or nothing, in which case the fight goes ahead. Its positions
 * are the home and then the hero, and the last argument tells whether the hands are free. The play
 * keeps the capsule's place, reload and last tries between calls, so the times in a test must
 * rise.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "app/bot/GiantPlay.h"

namespace {

using bot::GiantPlay;

constexpr glm::vec3 kHome{0.f, 0.f, -8.f};
constexpr glm::vec3 kCapsule{-7.f, 0.f, -7.5f};

bot::View WithHero(glm::vec3 hero) {
  bot::View v;
  v.hero = hero;
  v.hasCamera = true;
  v.screenSize = {540.f, 960.f};
  return v;
}

// Called without a countdown, it adds the capsule the tests expect the hero to walk to. A text
// such as "01:40" makes it one that reloads for 100 s.
bot::View& Capsule(bot::View& v, const std::string& countdown = "") {
  v.modeSpots.push_back({"GiantCapsule", kCapsule, countdown});
  return v;
}

bot::View& Offer(bot::View& v, const std::string& name) {
  bot::SeenButton b;
  b.name = name;
  b.rect = {16.f, 420.f, 190.f, 124.f};
  v.buttons.push_back(b);
  return v;
}

TEST(GiantPlayCountdown, ReadsMinutesAndSecondsAndNothingElse) {
  EXPECT_EQ(bot::ReadCountdown("05:00"), 300);
  EXPECT_EQ(bot::ReadCountdown("03:16"), 196);
  EXPECT_EQ(bot::ReadCountdown("100:00"), 6000);
  // Minutes need at least one digit and may have three, as in "100:00". Seconds need exactly two
  // and stay below 60, and 3 * 60 + 16 gives the 196 above.
  for (const char* bad : {"", "5", ":00", "05:0", "05:60", "a5:00", "05:0x", "05:000", "GIANT"})
    EXPECT_EQ(bot::ReadCountdown(bad), std::nullopt) << bad;
}

TEST(GiantPlayTest, WalksIntoAReadyCapsuleBeforeAFightAndComesBackLaterToSee) {
  GiantPlay play(/*watchVideos=*/false);
  bot::View seen = WithHero(kHome);
  Capsule(seen);
  play.Look(seen, kHome, 10.0);
  auto move = play.BeforeFight(seen, kHome, kHome, 10.0, true);
  ASSERT_TRUE(move && move->walkTo);
  EXPECT_EQ(*move->walkTo, kCapsule);

  // Inside: the hero turns giant, and a giant looks no different from a ready capsule.
  bot::View inside = WithHero(kCapsule);
  Capsule(inside);
  // Arriving is what marks the capsule as used, here at 14.0, and the wait until the next visit
  // counts from then.
  play.Look(inside, kCapsule, 14.0);
  EXPECT_EQ(play.BeforeFight(inside, kHome, kCapsule, 15.0, true), std::nullopt);
  EXPECT_EQ(play.BeforeFight(inside, kHome, kCapsule, 14.0 + GiantPlay::kRecheckAfter - 1.0, true),
            std::nullopt);
  move = play.BeforeFight(inside, kHome, kHome, 14.0 + GiantPlay::kRecheckAfter, true);
  ASSERT_TRUE(move && move->walkTo) << "time to look again";
}

TEST(GiantPlayTest, AReloadingCapsuleIsLeftUntilItsCountdownHasRunOut) {
  GiantPlay play(false);
  bot::View reloading = WithHero(kHome);
  // 100 s read at 50.0 make the capsule ready at 150.0, so 149 gives nothing and 150 a walk.
  Capsule(reloading, "01:40");
  play.Look(reloading, kHome, 50.0);
  bot::View away = WithHero(kHome);  // the capsule off screen now
  // A view without the capsule must wipe out neither its place nor its countdown.
  play.Look(away, kHome, 100.0);
  EXPECT_EQ(play.BeforeFight(away, kHome, kHome, 149.0, true), std::nullopt);
  const auto move = play.BeforeFight(away, kHome, kHome, 150.0, true);
  ASSERT_TRUE(move && move->walkTo);
  EXPECT_EQ(*move->walkTo, kCapsule);

  // Passing over it while it reloads does not count as using it.
  GiantPlay passing(false);
  bot::View over = WithHero(kCapsule);
  Capsule(over, "04:00");
  passing.Look(over, kCapsule, 10.0);
  // 240 s read at 10.0 end at 250. One second later the walk is on, so standing on the capsule
  // must not have set a longer wait.
  const auto later = passing.BeforeFight(WithHero(kHome), kHome, kHome, 251.0, true);
  ASSERT_TRUE(later && later->walkTo);
}

TEST(GiantPlayTest, AWalkThatNeverArrivesIsGivenUpForAWhile) {
  GiantPlay play(false);
  bot::View seen = WithHero(kHome);
  Capsule(seen);
  play.Look(seen, kHome, 0.0);
  ASSERT_TRUE(play.BeforeFight(seen, kHome, kHome, 0.0, true));
  // The hero's position stays at home, so the walk begun at 0.0 makes no headway. The limit itself
  // still counts as walking; 0.1 s more does not.
  ASSERT_TRUE(play.BeforeFight(seen, kHome, kHome, GiantPlay::kWalkPatience, true));
  EXPECT_EQ(play.BeforeFight(seen, kHome, kHome, GiantPlay::kWalkPatience + 0.1, true),
            std::nullopt)
      << "the fight comes first now";
  // The pause starts when the walk is dropped, at kWalkPatience + 0.1, so this ask comes just
  // after it ends.
  EXPECT_TRUE(play.BeforeFight(seen, kHome, kHome,
                               GiantPlay::kWalkPatience + 0.2 + GiantPlay::kRecheckAfter, true));
}

TEST(GiantPlayTest, UntilItHasSeenTheCapsuleItLooksAtBothSidesOfTheBaseNowAndThen) {
  GiantPlay play(false);
  const bot::View nothing = WithHero(kHome);
  EXPECT_EQ(play.BeforeFight(nothing, kHome, kHome, 10.0, true), std::nullopt)
      << "not in the first minutes";
  double t = GiantPlay::kLookEvery;
  auto move = play.BeforeFight(nothing, kHome, kHome, t, true);
  ASSERT_TRUE(move && move->walkTo);
  const glm::vec3 left = *move->walkTo;
  EXPECT_LT(left.x, kHome.x);
  // Passing the last target as the hero's position is how the test says it has arrived.
  move = play.BeforeFight(nothing, kHome, left, t + 1.0, true);  // arrived: the other side
  ASSERT_TRUE(move && move->walkTo);
  EXPECT_GT(move->walkTo->x, kHome.x);
  EXPECT_EQ(play.BeforeFight(nothing, kHome, *move->walkTo, t + 2.0, true), std::nullopt)
      << "both sides seen: a pause";

  bot::View seen = WithHero(kHome);
  Capsule(seen, "05:00");
  play.Look(seen, kHome, t + 3.0);
  EXPECT_EQ(play.BeforeFight(nothing, kHome, kHome, t + 3.0 + GiantPlay::kLookEvery, true),
            std::nullopt)
      << "found: no more looking, and it reloads";
}

TEST(GiantPlayTest, WithVideosItTapsAnOfferThatShowsAndWithoutItLeavesIt) {
  for (bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watch" : "skip");
    GiantPlay play(watch);
    bot::View v = WithHero(kHome);
    // A reloading capsule rules out the walk, so a tap is the one move left to make.
    Capsule(v, "04:00");
    Offer(v, "GiantOfferButton");
    play.Look(v, kHome, 10.0);
    const auto move = play.BeforeFight(v, kHome, kHome, 10.0, true);
    if (!watch) {
      EXPECT_EQ(move, std::nullopt);
      continue;
    }
    ASSERT_TRUE(move && move->tap);
    EXPECT_EQ(move->tap->name, "GiantOfferButton");
    EXPECT_EQ(play.BeforeFight(v, kHome, kHome, 11.0, true), std::nullopt) << "one tap a while";
    // The tap's pause has just run out at this time, so the busy hands are what stops a second
    // one.
    EXPECT_EQ(play.BeforeFight(v, kHome, kHome, 10.0 + GiantPlay::kTapPatience, false),
              std::nullopt)
        << "hands busy";
    // Same time, but with free hands: only the button's name can now keep the play from tapping.
    bot::View cannon = WithHero(kHome);
    Offer(cannon, "CannonOfferButton");
    EXPECT_EQ(play.BeforeFight(cannon, kHome, kHome, 10.0 + GiantPlay::kTapPatience, true),
              std::nullopt)
        << "the cannon's offer is left to the cannon play, which looks for enemies first";
  }
}

}  // namespace
