/*
 * Feeds a bot::Brain hand-built views and checks the goal, stick and tap it answers with. Base
 * makes an empty view, and Thing, Spot and Button add to it in place. The rows from Cases run
 * through one test with a new brain for each row, so nothing carries over between them. The other
 * tests keep one brain over many Decide calls, because what they check depends on what it
 * remembers. Time is a number the tests pass in and never turn back, so waits of many seconds take
 * no real time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/bot/Brain.h"

namespace {

using bot::ButtonRole;
using bot::Currency;
using bot::Goal;
using bot::SpotKind;
using bot::ThingKind;

// Hand-made views: a hero at the origin seen through a camera that shows everything.
bot::View Base(int money = 0, int badges = 0) {
  bot::View v;
  v.hero = glm::vec3(0.f);
  v.hasCamera = true;
  // With all but the last element zero, any point comes out as (0, 0, 0, 1). The w of 1 keeps the
  // perspective divide valid, and a thing missing from such a view is missing from a place the
  // camera shows.
  v.worldToScreen = glm::mat4(0.f);
  v.worldToScreen[3][3] = 1.f;  // every point lands in the middle of the screen
  v.screenSize = {1080.f, 1920.f};
  v.money = money;
  v.badges = badges;
  return v;
}

// Changes the view it is given and returns that same view, so a test that needs the earlier state
// must copy it first, as the monster cases do with `coming`.
bot::View& Thing(bot::View& v, ThingKind kind, glm::vec3 at) {
  v.things.push_back({kind, at, {}});
  return v;
}

// Leaving out the currency gives Unknown. The paying tests rely on that: the brain must then work
// out what the spot takes from what falls along with the price.
bot::View& Spot(bot::View& v, SpotKind kind, glm::vec3 at, int price,
                Currency currency = Currency::Unknown) {
  bot::SeenSpot s;
  s.kind = kind;
  s.position = at;
  s.price = price;
  s.currency = currency;
  v.spots.push_back(s);
  return v;
}

// An alpha of 1 is a button fully shown. The fading cases pass 0.6 and 0.7 and expect the brain to
// hold its tap.
bot::View& Button(bot::View& v, ButtonRole role, engine::ScreenRect rect, float alpha = 1.f) {
  bot::SeenButton b;
  b.role = role;
  b.rect = rect;
  b.alpha = alpha;
  v.buttons.push_back(b);
  return v;
}

// A centre is the corner plus half the size: 390 + 150 = 540 and 1200 + 60 = 1260. The two
// rectangles do not overlap, so the y of a tap tells which button was chosen.
constexpr engine::ScreenRect kUpper{390.f, 1200.f, 300.f, 120.f};  // centre (540, 1260)
constexpr engine::ScreenRect kLower{390.f, 400.f, 300.f, 120.f};   // centre (540, 460)

// One row of the table, filled by position, so a new field belongs at the end with a default. An
// empty `stick` leaves the direction unchecked, while an empty `tap` demands that no tap comes.
struct Case {
  const char* name;
  bot::View view;
  Goal goal;
  std::optional<glm::vec2> stick;  // the expected direction (0 for standing still)
  std::optional<glm::vec2> tap;    // the expected tap, or none
  double warmup = 0.0;             // seconds a view is shown before the decision
  bool claimWithVideo = true;
  std::optional<bot::View> before;  // the view shown during the warm-up, when not `view`
};

// A row holds its own copy of the view, so a block may add a second row from the same `v` with
// other settings.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  {
    // The pickups are 3 and 1 away. The stick holds the x and z of the way to go, so a target at z
    // = -1 gives (0, -1).
    bot::View v = Base();
    Thing(v, ThingKind::Money, {3.f, 0.f, 0.f});
    Thing(v, ThingKind::BadgeDNA, {0.f, 0.f, -1.f});
    cases.push_back({"the nearest pickup first", v, Goal::Collect, glm::vec2(0.f, -1.f), {}});
  }
  {
    bot::View v = Base();
    Thing(v, ThingKind::Money, {0.f, 0.f, 6.f});
    // The enemy is about 1.4 from the money and 6.3 from the BadgeDNA. By distance from the hero
    // alone the money would win, at 6 against about 7.1.
    Thing(v, ThingKind::Enemy, {1.f, 0.f, 7.f});
    Thing(v, ThingKind::BadgeDNA, {-5.f, 0.f, 5.f});
    cases.push_back({"a pickup next to an enemy is left for one farther away",
                     v,
                     Goal::Collect,
                     glm::vec2(-1.f, 1.f),
                     {}});
  }
  {
    // Both spots can be paid in full, 10 of 10 and 8 of 8, and the upgrade is four units nearer,
    // so the kind of spot has to outweigh distance.
    bot::View v = Base(10, 8);
    Spot(v, SpotKind::Upgrade, {1.f, 0.f, 0.f}, 10, Currency::Money);
    Spot(v, SpotKind::Capsule, {0.f, 0.f, 5.f}, 8, Currency::BadgeDNA);
    Thing(v, ThingKind::Money, {-1.f, 0.f, 0.f});
    cases.push_back({"a capsule paid in full before an upgrade, and before pickups",
                     v,
                     Goal::Pay,
                     glm::vec2(0.f, 1.f),
                     {}});
  }
  {
    bot::View v = Base(4);
    Spot(v, SpotKind::Upgrade, {0.f, 0.f, 3.f}, 20, Currency::Money);
    Thing(v, ThingKind::Money, {-2.f, 0.f, 0.f});
    cases.push_back({"pickups before a spot the load covers only in part",
                     v,
                     Goal::Collect,
                     glm::vec2(-1.f, 0.f),
                     {}});
  }
  {
    // Neither spot is covered, with 4 of 20 and 4 of 6. The purchase is both nearer and closer to
    // being paid, yet the upgrade must win.
    bot::View v = Base(4);
    Spot(v, SpotKind::Upgrade, {0.f, 0.f, 3.f}, 20, Currency::Money);
    Spot(v, SpotKind::Purchase, {0.f, 0.f, -1.f}, 6, Currency::Money);
    cases.push_back({"an upgrade covered in part before a nearer purchase, once no pickup shows",
                     v,
                     Goal::Pay,
                     glm::vec2(0.f, 1.f),
                     {}});
  }
  {
    // The 10 money would cover a price of 8 if currencies were mixed up. The stick is left open
    // because any way of looking about will do.
    bot::View v = Base(10, 0);
    Spot(v, SpotKind::Capsule, {0.f, 0.f, 3.f}, 8, Currency::BadgeDNA);
    cases.push_back(
        {"a spot of the currency it does not carry is not visited", v, Goal::Explore, {}, {}});
  }
  {
    bot::View v = Base(0, 0);
    Spot(v, SpotKind::Upgrade, {0.f, 0.f, 3.f}, 20);
    cases.push_back({"nothing carried, nothing seen to do: looks about", v, Goal::Explore, {}, {}});
  }
  {
    bot::View v = Base();
    v.screens = {"WinScreen"};
    Button(v, ButtonRole::Claim, kUpper);
    Button(v, ButtonRole::Skip, kLower);
    cases.push_back({"win screen, videos watched: the claim button", v, Goal::Reward,
                     glm::vec2(0.f), glm::vec2(540.f, 1260.f)});
    cases.push_back({"win screen, no videos: the skip button", v, Goal::Reward, glm::vec2(0.f),
                     glm::vec2(540.f, 460.f), 0.0, false});
  }
  {
    bot::View v = Base();
    v.screens = {"WinScreen"};
    // No tap may come while the button fades in, yet the goal is already Reward, so the hero
    // stands still and does not wander off.
    Button(v, ButtonRole::Skip, kLower, 0.6f);
    cases.push_back({"win screen, the skip button still fading in: waits",
                     v,
                     Goal::Reward,
                     glm::vec2(0.f),
                     {},
                     0.0,
                     false});
  }
  {
    bot::View v = Base();
    v.screens = {"LoseScreen"};
    // The rectangle spans x 1000 to 1200 and y -20 to 80. Cut to the 1080 wide screen, 1000 to
    // 1080 and 0 to 80 remain, with the centre at (1040, 40). The uncut centre, x = 1100, would
    // miss the screen.
    Button(v, ButtonRole::Retry, {1000.f, -20.f, 200.f, 100.f});  // half off the screen
    cases.push_back({"lose screen: retry, tapped on its part that shows", v, Goal::Retry,
                     glm::vec2(0.f), glm::vec2(1040.f, 40.f)});
  }
  {
    bot::View v = Base();
    // The skip button is fully shown and the win screen is still listed, so the video screen must
    // be looked at before the reward.
    v.screens = {"WinScreen", "AdVideoScreen"};
    Button(v, ButtonRole::Skip, kUpper);
    cases.push_back({"a video plays: hands off", v, Goal::WatchVideo, glm::vec2(0.f), {}});
  }
  {
    bot::View v = Base();
    v.screens = {"SettingsScreen"};
    // The button with another role comes first in the list, so taking the first button found would
    // tap y = 1260 and fail.
    Button(v, ButtonRole::Other, kUpper);
    Button(v, ButtonRole::Close, kLower);
    cases.push_back(
        {"another screen: closed", v, Goal::CloseScreen, glm::vec2(0.f), glm::vec2(540.f, 460.f)});
  }
  {
    bot::View v = Base();
    Thing(v, ThingKind::Monster, {2.f, 0.f, 0.f});
    Thing(v, ThingKind::Monster, {3.f, 0.f, 0.f});
    // Copied before the fight button is added. In the second row the brain sees seven seconds of
    // unchanged monsters without a button, then must tap in the very first view that has one.
    const bot::View coming = v;
    Button(v, ButtonRole::Fight, kLower);
    cases.push_back({"monsters still coming: waits", v, Goal::Wait, glm::vec2(0.f), {}});
    cases.push_back({"monsters stopped coming: taps the fight button", v, Goal::GoToFight,
                     glm::vec2(0.f), glm::vec2(540.f, 460.f), 7.0, true, coming});
  }
  {
    bot::View v = Base();
    Thing(v, ThingKind::Monster, {2.f, 0.f, 0.f});
    Thing(v, ThingKind::StartPlace, {0.f, 0.f, 4.f});
    cases.push_back({"monsters stopped coming: walks to the start place",
                     v,
                     Goal::GoToFight,
                     glm::vec2(0.f, 1.f),
                     {},
                     7.0});
  }
  {
    // The arrow is 0.3 from the pickup at x = 3, which ties that pickup to it. The other one is
    // only 1 away and would be chosen without the arrow.
    bot::View v = Base();
    Thing(v, ThingKind::Money, {-1.f, 0.f, 0.f});
    Thing(v, ThingKind::Money, {3.f, 0.f, 0.f});
    v.targetArrow = glm::vec3(3.3f, 0.f, 0.f);
    cases.push_back({"the guide arrow over a heap: its pickups first",
                     v,
                     Goal::Collect,
                     glm::vec2(1.f, 0.f),
                     {}});
  }
  {
    // The 10 money covers either spot, so the capsule would normally go first. The arrow turns
    // that order round.
    bot::View v = Base(10, 0);
    Spot(v, SpotKind::Capsule, {0.f, 0.f, 5.f}, 8, Currency::Money);
    Spot(v, SpotKind::Upgrade, {-4.f, 0.f, 0.f}, 5, Currency::Money);
    v.targetArrow = glm::vec3(-4.f, 0.f, 0.f);
    cases.push_back({"the guide arrow over a spot it can pay: that spot before a capsule",
                     v,
                     Goal::Pay,
                     glm::vec2(-1.f, 0.f),
                     {}});
  }
  {
    // With nothing to pay the 5, walking to the arrow's spot would gain nothing, so the arrow must
    // not hold the hero back from gathering.
    bot::View v = Base(0, 0);
    Spot(v, SpotKind::Upgrade, {3.f, 0.f, 0.f}, 5, Currency::Money);
    Thing(v, ThingKind::Money, {0.f, 0.f, -2.f});
    v.targetArrow = glm::vec3(3.f, 0.f, 0.f);
    cases.push_back({"the guide arrow over a spot it cannot pay yet: gathers as usual",
                     v,
                     Goal::Collect,
                     glm::vec2(0.f, -1.f),
                     {}});
  }
  {
    bot::View v = Base();
    v.targetArrow = glm::vec3(4.f, 0.f, 0.f);
    cases.push_back(
        {"the guide arrow over a place: walks onto it", v, Goal::Explore, glm::vec2(1.f, 0.f), {}});
  }
  {
    bot::View v = Base();
    v.arrowHeading = glm::vec3(-1.f, 0.f, 0.f);
    cases.push_back({"only the arrow at its feet shows: walks its way",
                     v,
                     Goal::Explore,
                     glm::vec2(-1.f, 0.f),
                     {}});
  }
  {
    // The rivals are a pickup 1 away and a capsule 2 away that 3 money pays in full. The suitcase
    // is the farthest of the three and still comes first.
    bot::View v = Base(3);
    Thing(v, ThingKind::Money, {1.f, 0.f, 0.f});
    Spot(v, SpotKind::Capsule, {0.f, 0.f, 2.f}, 3);
    Thing(v, ThingKind::Suitcase, {-3.f, 0.f, 0.f});
    cases.push_back({"a suitcase on the floor: walks into it before anything else",
                     v,
                     Goal::Suitcase,
                     glm::vec2(-1.f, 0.f),
                     {}});
  }
  {
    // There is no warm-up here. The same monster and start place without the arrow need seven
    // seconds before the hero sets off.
    bot::View v = Base();
    Thing(v, ThingKind::Monster, {2.f, 0.f, 0.f});
    Thing(v, ThingKind::StartPlace, {0.f, 0.f, 4.f});
    v.targetArrow = glm::vec3(0.f, 0.f, 4.f);
    cases.push_back({"the guide arrow over the start place: goes to fight without waiting",
                     v,
                     Goal::GoToFight,
                     glm::vec2(0.f, 1.f),
                     {}});
  }
  {
    // The win screen is listed as well, and listed first, so the goal shows which of the two the
    // brain answers to: Suitcase, not Reward.
    bot::View v = Base();
    v.screens = {"WinScreen", "SuitcaseOfferScreen"};
    Button(v, ButtonRole::Claim, kUpper);
    Button(v, ButtonRole::Skip, kLower);
    cases.push_back({"suitcase popup, videos watched: the claim button", v, Goal::Suitcase,
                     glm::vec2(0.f), glm::vec2(540.f, 1260.f)});
    cases.push_back({"suitcase popup, no videos: the skip button", v, Goal::Suitcase,
                     glm::vec2(0.f), glm::vec2(540.f, 460.f), 0.0, false});
  }
  {
    bot::View v = Base();
    v.screens = {"SuitcaseOfferScreen"};
    Button(v, ButtonRole::Claim, kUpper);
    Button(v, ButtonRole::Skip, kLower, 0.7f);
    cases.push_back({"suitcase popup, no videos, the skip button still fading in: waits",
                     v,
                     Goal::Suitcase,
                     glm::vec2(0.f),
                     {},
                     0.0,
                     false});
  }
  {
    // Without a hero there is no position to steer from, so even a pickup in view must not move
    // the stick.
    bot::View v = Base(5);
    v.hero.reset();
    Thing(v, ThingKind::Money, {1.f, 0.f, 0.f});
    cases.push_back({"no hero in view: lets go of the stick", v, Goal::Wait, glm::vec2(0.f), {}});
  }
  return cases;
}

}  // namespace

TEST(BotBrain, ChoosesFromWhatItSees) {
  for (const Case& c : Cases()) {
    bot::Brain::Settings settings;
    settings.claimWithVideo = c.claimWithVideo;
    bot::Brain brain(settings);
    double t = 0.0;
    // Steps of 0.1 s up to the warm-up time, showing `before` if the row has one and the row's own
    // view if not. With a warm-up of 0 the loop is skipped and the checked decision is the brain's
    // first.
    for (; t < c.warmup; t += 0.1) brain.Decide(c.before.value_or(c.view), t);
    const bot::Action a = brain.Decide(c.view, t);
    // Compared by name so that a failure prints goals a reader can recognise.
    EXPECT_EQ(bot::GoalName(brain.CurrentGoal()), std::string(bot::GoalName(c.goal))) << c.name;
    if (c.stick) {
      // Normalising a zero vector divides by zero and gives NaN, so standing still is compared as
      // it is.
      const glm::vec2 want = *c.stick == glm::vec2(0.f) ? glm::vec2(0.f) : glm::normalize(*c.stick);
      EXPECT_NEAR(a.stick.x, want.x, 1e-4f) << c.name;
      EXPECT_NEAR(a.stick.y, want.y, 1e-4f) << c.name;
    }
    // A mismatch ends the whole test, so later rows do not run. It has to, since the next check
    // reads `a.tap`.
    ASSERT_EQ(a.tap.has_value(), c.tap.has_value()) << c.name;
    if (c.tap) {
      EXPECT_EQ(*a.tap, *c.tap) << c.name;
    }
    // Holds for all rows, also those that leave the direction open: the stick never goes beyond
    // full tilt, apart from rounding.
    EXPECT_LE(glm::length(a.stick), 1.f + 1e-5f) << c.name;
  }
}

TEST(BotBrain, AGuidePlaceIsWalkedOntoOnceAndAnArrowThatGoesIsForgotten) {
  bot::Brain brain;
  double t = 0.0;
  // Moves the clock on by 0.1 s per call, so the calls below must stay in this order to tell one
  // story.
  auto decide = [&](std::optional<glm::vec3> arrow, glm::vec3 hero) {
    bot::View v = Base();
    v.hero = hero;
    v.targetArrow = arrow;
    t += 0.1;
    return brain.Decide(v, t);
  };
  const glm::vec3 place{4.f, 0.f, 0.f};
  EXPECT_EQ(decide(place, glm::vec3(0.f)).stick, glm::vec2(1.f, 0.f));
  decide(place, place);  // on it: nothing happens there
  for (int i = 0; i < 5; ++i) {
    const bot::Action a = decide(place, {0.f, 0.f, 0.5f});
    EXPECT_NE(a.stick, glm::vec2(1.f, 0.f)) << "not pulled back to a place it tried";
  }
  decide(std::nullopt, {0.f, 0.f, 0.5f});  // the arrow went
  // Straight behind the hero, who stands at z = 0.5, so following it gives exactly (0, -1).
  const glm::vec3 next{0.f, 0.f, -4.f};
  const bot::Action a = decide(next, {0.f, 0.f, 0.5f});
  EXPECT_NEAR(a.stick.y, -1.f, 1e-4f) << "a new target is followed";
}

TEST(BotBrain, PaysStandingStillLearnsTheCurrencyAndStepsOffForTheNextLevel) {
  bot::Brain brain;
  double t = 0.0;
  // The spot lies at the origin, where the hero stands by default. Its currency is Unknown, and
  // the badges stay at 3 while money and price fall together, which is the one clue to what it
  // takes.
  auto decide = [&](int price, int money, int badges, glm::vec3 hero = glm::vec3(0.f)) {
    bot::View v = Base(money, badges);
    v.hero = hero;
    Spot(v, SpotKind::Upgrade, {0.f, 0.f, 0.f}, price);
    t += 1.0 / 60.0;
    return brain.Decide(v, t);
  };
  // On the spot: it stands while the price falls with the money.
  for (int paid = 0; paid <= 10; ++paid) {
    // Runs from price 10 with 15 money down to price 0 with 5 left, one unit per frame.
    const bot::Action a = decide(10 - paid, 15 - paid, 3);
    EXPECT_EQ(brain.CurrentGoal(), Goal::Pay) << paid;
    EXPECT_EQ(a.stick, glm::vec2(0.f)) << paid;
  }
  // The next level's price shows: it steps off before paying again.
  bot::Action a = decide(20, 5, 3);
  // The price has jumped from 0 to 20. The second frame is the one checked, which leaves the brain
  // a frame to notice.
  a = decide(20, 5, 3);
  EXPECT_EQ(brain.CurrentGoal(), Goal::Pay);
  EXPECT_NE(a.stick, glm::vec2(0.f));
  a = decide(20, 5, 3, {0.f, 0.f, -2.f});
  EXPECT_EQ(a.stick, glm::vec2(0.f, 1.f)) << "stepped off: back on";
  // The money went into it, so the badges alone do not make it worth a visit.
  decide(20, 0, 3, {0.f, 0.f, -2.f});
  EXPECT_EQ(brain.CurrentGoal(), Goal::Explore);
}

TEST(BotBrain, ASpotThatTakesNothingIsLeftUntilTheLoadGrows) {
  bot::Brain brain;
  double t = 0.0;
  bot::View v = Base(6);
  // The price stays at 8 and the load at 6 however long the hero stands there, which is what makes
  // the visit a failure.
  Spot(v, SpotKind::Capsule, {0.f, 0.f, 0.f}, 8);
  for (; t < bot::Brain::kPayStall + 0.5; t += 0.1) brain.Decide(v, t);
  brain.Decide(v, t);
  EXPECT_EQ(brain.CurrentGoal(), Goal::Explore);
  // 7 is still short of 8. The growth alone reopens the spot, not being able to pay in full.
  v.money = 7;
  brain.Decide(v, t + 0.1);
  EXPECT_EQ(brain.CurrentGoal(), Goal::Pay);
}

TEST(BotBrain, NothingChangingForTooLongStartsARecoveryThatProgressEnds) {
  bot::Brain::Settings settings;
  settings.stuckSeconds = 5.0;
  bot::Brain brain(settings);
  bot::View v = Base();
  Thing(v, ThingKind::Monster, {2.f, 0.f, 0.f});
  v.hero = glm::vec3(0.f, 0.f, 9.f);  // away from home once it has seen home
  bot::View home = v;
  home.hero = glm::vec3(0.f);
  // This first view puts the hero at the origin, which the brain takes as home. From z = 9 the way
  // back is then (0, -1).
  brain.Decide(home, 0.0);
  double t = 0.1;
  for (; t < 5.05; t += 0.1) brain.Decide(home, t);
  EXPECT_EQ(brain.Recoveries(), 0);
  // Half a second is far less than the five that start a recovery, so the hero's jump to z = 9
  // must not restart the count.
  for (; t < 5.5; t += 0.1) brain.Decide(v, t);
  EXPECT_EQ(brain.Recoveries(), 1);
  const bot::Action a = brain.Decide(v, t);
  EXPECT_EQ(brain.CurrentGoal(), Goal::Recover);
  EXPECT_EQ(a.stick, glm::vec2(0.f, -1.f)) << "the first recovery walks home";
  EXPECT_GE(brain.LongestStall(), 5.0);
  v.money = 3;  // something moved
  brain.Decide(v, t + 0.1);
  EXPECT_NE(brain.CurrentGoal(), Goal::Recover);
}

TEST(BotBrain, AFightThatShowsNoEndIsJoinedThenLeft) {
  bot::Brain::Settings settings;
  // Set far beyond the length of this test so that a recovery cannot take over from the fight.
  settings.stuckSeconds = 1000.0;
  bot::Brain brain(settings);
  bot::View v = Base();
  Thing(v, ThingKind::Monster, {2.f, 0.f, 0.f});
  Thing(v, ThingKind::StartPlace, {0.f, 0.f, 0.f});
  Button(v, ButtonRole::Fight, kLower);
  double t = 0.0;
  bot::Action a;
  // The button is there from the start, but the tap comes only once the monsters count as stopped.
  // The 10 s limit keeps a brain that never taps from looping forever.
  for (; !a.tap && t < 10.0; t += 0.1) a = brain.Decide(v, t);
  ASSERT_TRUE(a.tap);
  bot::View fight = v;
  fight.buttons.clear();
  fight.things.pop_back();
  Thing(fight, ThingKind::Enemy, {0.f, 0.f, 6.f});
  Thing(fight, ThingKind::StartPlace, {0.f, 0.f, 0.f});
  brain.Decide(fight, t);
  EXPECT_EQ(brain.CurrentGoal(), Goal::Fight);
  const double tapped = t;
  // The brain counts from its tap, one step before `tapped`, and the extra 0.5 s carries the loop
  // clear of the limit.
  for (; t < tapped + bot::Brain::kJoinAfter + 0.5; t += 0.1) a = brain.Decide(fight, t);
  EXPECT_EQ(brain.CurrentGoal(), Goal::JoinFight);
  EXPECT_EQ(a.stick, glm::vec2(0.f, 1.f)) << "towards the enemy";
  // Goes on from the same `t`. The enemy is still in view, so it is time alone that ends the
  // fight.
  for (; t < tapped + bot::Brain::kFightGiveUp + 0.5; t += 0.1) brain.Decide(fight, t);
  EXPECT_NE(brain.CurrentGoal(), Goal::JoinFight);
  EXPECT_NE(brain.CurrentGoal(), Goal::Fight);
}

TEST(BotBrain, TheStageDisplayComingBackEndsTheFight) {
  bot::Brain brain;
  bot::View v = Base();
  Thing(v, ThingKind::Monster, {2.f, 0.f, 0.f});
  Button(v, ButtonRole::Fight, kLower);
  double t = 0.0;
  bot::Action a;
  for (; !a.tap && t < 10.0; t += 0.1) a = brain.Decide(v, t);
  ASSERT_TRUE(a.tap);
  bot::View fight = Base();
  fight.texts.push_back({"SkullCounterText", "0/5"});
  for (double end = t + 3.0; t < end; t += 0.1) brain.Decide(fight, t);
  EXPECT_EQ(brain.CurrentGoal(), Goal::Fight);
  // The counter text stays in the view, so the LevelText that joins it must be enough, and within
  // a single frame.
  fight.texts.push_back({"LevelText", "STAGE 1"});
  brain.Decide(fight, t);
  EXPECT_NE(brain.CurrentGoal(), Goal::Fight);
}

TEST(BotBrain, ARecoveryThatRunsItsCourseHandsBackToTheNextGoal) {
  bot::Brain::Settings settings;
  settings.stuckSeconds = 20.0;
  bot::Brain brain(settings);
  const bot::View nothing = Base();
  double t = 0.0;
  for (; t < 20.5; t += 0.1) brain.Decide(nothing, t);
  EXPECT_EQ(brain.CurrentGoal(), Goal::Recover);
  for (; t < 20.5 + bot::Brain::kRecoverSeconds + 0.5; t += 0.1) brain.Decide(nothing, t);
  EXPECT_EQ(brain.CurrentGoal(), Goal::Explore);
  // Nothing changed during the recovery either. A count still at 1 shows that its end does not
  // start another one straight away.
  EXPECT_EQ(brain.Recoveries(), 1);
}

TEST(BotBrain, TheSuitcasePopupIsClaimedOnceAndSkippedWhenNoVideoCame) {
  bot::Brain brain;
  bot::View popup = Base();
  popup.screens = {"SuitcaseOfferScreen"};
  Button(popup, ButtonRole::Claim, kUpper);
  Button(popup, ButtonRole::Skip, kLower);
  const bot::Action claim = brain.Decide(popup, 0.0);
  ASSERT_TRUE(claim.tap);
  EXPECT_EQ(*claim.tap, glm::vec2(540.f, 1260.f));
  // No video came: the claim is not tapped again, and the skip only after a while.
  double t = 0.1;
  // Both buttons stay fully shown all the while, so it is the earlier claim that holds back the
  // tap, not a missing button.
  for (; t < bot::SuitcasePlay::kClaimPatience; t += 0.1) {
    const bot::Action a = brain.Decide(popup, t);
    ASSERT_FALSE(a.tap) << t;
  }
  std::optional<glm::vec2> tapped;
  for (; t < bot::SuitcasePlay::kClaimPatience + 1.0 && !tapped; t += 0.1)
    tapped = brain.Decide(popup, t).tap;
  ASSERT_TRUE(tapped);
  EXPECT_EQ(*tapped, glm::vec2(540.f, 460.f));
}

TEST(BotBrain, ASuitcaseIsRememberedOutOfViewAndForgottenWhenItsPlaceShowsEmpty) {
  bot::Brain brain;
  bot::View seen = Base();
  Thing(seen, ThingKind::Suitcase, {0.f, 0.f, 5.f});
  brain.Decide(seen, 0.0);
  // Out of view (nothing lands on the screen): still walked to.
  bot::View away = Base();
  // The identity matrix with a shift of 10 puts the hero at (10, 10) and the suitcase's place at
  // the same x and y, far outside the -1 to 1 that reaches the screen.
  away.worldToScreen = glm::mat4(1.f);
  away.worldToScreen[3] = glm::vec4(10.f, 10.f, 0.f, 1.f);
  bot::Action a = brain.Decide(away, 0.1);
  EXPECT_EQ(brain.CurrentGoal(), Goal::Suitcase);
  EXPECT_GT(a.stick.y, 0.9f);
  // In view and not there: gone.
  a = brain.Decide(Base(), 0.2);
  EXPECT_NE(brain.CurrentGoal(), Goal::Suitcase);
}
