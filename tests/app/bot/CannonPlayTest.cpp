/*
 * Checks when bot::CannonPlay walks to the cannon, when it takes the offer button, and how it
 * aims. Decide gets a view, the time and whether the hero may leave, and returns an action or
 * nothing, which leaves the hero to others. OfferToTap is asked separately, and OfferTapped must
 * report the tap back. The play remembers the cannon's place and reload between calls, so the
 * tests feed it views in time order. The aiming test closes the loop: the finger the play asks for
 * moves a simulated marker, which the next view shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "app/bot/Brain.h"
#include "app/bot/CannonPlay.h"

namespace {

using bot::ThingKind;

// Seen from the hero at (0, 0, -8) this is 7 to the right and 1.1 back, so a unit stick towards it
// has an x of about 0.99.
constexpr glm::vec3 kSpot{7.f, 0.f, -9.1f};

bot::View Seen() {
  bot::View v;
  v.hero = glm::vec3(0.f, 0.f, -8.f);
  v.hasCamera = true;
  v.screenSize = {540.f, 960.f};
  return v;
}

// The view with an enemy on the battlefield, where a ball reaches it.
bot::View SeenWithEnemy() {
  bot::View v = Seen();
  v.things.push_back({ThingKind::Enemy, {1.f, 0.f, 12.f}, {}});
  return v;
}

// Sets no role: the play knows this button by its name.
bot::View& Offer(bot::View& v) {
  bot::SeenButton b;
  b.name = "CannonOfferButton";
  b.rect = {16.f, 420.f, 190.f, 124.f};
  v.buttons.push_back(b);
  return v;
}

TEST(BotCannon, WalksOntoTheCannonOnlyWhenItIsReadyAndMayLeave) {
  bot::CannonPlay play;
  bot::View v = SeenWithEnemy();
  EXPECT_FALSE(play.Decide(v, 0.0, true)) << "never seen: nothing to walk to";
  v.cannon.spot = kSpot;
  // Read at 1.0, so the cannon is ready at 101. That is why 60 is too early and 103 is late
  // enough, though neither view shows the cannon.
  v.cannon.secondsLeft = 100.f;
  EXPECT_FALSE(play.Decide(v, 1.0, true)) << "the countdown runs";
  v = SeenWithEnemy();
  EXPECT_FALSE(play.Decide(v, 60.0, true)) << "out of sight, still reloading by the countdown";
  std::optional<bot::Action> a = play.Decide(v, 103.0, true);
  ASSERT_TRUE(a);
  EXPECT_GT(a->stick.x, 0.9f) << "towards the cannon, to the right";
  EXPECT_FALSE(play.Decide(v, 103.5, false)) << "not while paying";

  // The patch shows without a countdown: ready at once.
  bot::CannonPlay fresh;
  v.cannon.spot = kSpot;
  EXPECT_TRUE(fresh.Decide(v, 0.0, true));
  // A turn that ends starts the reload as the bot counts it.
  v.cannon.shotsLeft = 0;
  // No shots are left, but the turn lasts as long as the view still reports a count.
  EXPECT_TRUE(fresh.Decide(v, 1.0, true));
  EXPECT_TRUE(fresh.InTurn());
  // Clearing the cannon ends the turn at 5.0. The asks at 304 and 306 enclose a reload of 300 s,
  // due at 305. The bare patch at 304 would mean ready to a play without that memory, as at 0.0
  // above.
  v.cannon = {};
  EXPECT_FALSE(fresh.Decide(v, 5.0, true));
  EXPECT_FALSE(fresh.Decide(v, 300.0, true));
  v.cannon.spot = kSpot;
  EXPECT_FALSE(fresh.Decide(v, 304.0, true)) << "the patch shows, but the reload still runs";
  EXPECT_TRUE(fresh.Decide(v, 306.0, true));
}

TEST(BotCannon, AReadyCannonWaitsForEnemiesInReachAndAWalkBegunGoesOn) {
  bot::CannonPlay play;
  bot::View v = Seen();
  v.cannon.spot = kSpot;
  EXPECT_FALSE(play.Decide(v, 0.0, true)) << "no enemy: the balls would be lost";
  v.things.push_back({ThingKind::Enemy, {0.f, 0.f, 40.f}, {}});
  EXPECT_FALSE(play.Decide(v, 1.0, true)) << "an enemy far beyond the marker's reach";
  // The marker stops at x = 6.5 and z = 5, so the nearest it gets is 1 off on both axes, about 1.4
  // away.
  v.things.push_back({ThingKind::Enemy, {7.5f, 0.f, 4.f}, {}});
  EXPECT_TRUE(play.Decide(v, 2.0, true)) << "an enemy just outside the box, within the blast";
  v = Seen();
  v.cannon.spot = kSpot;
  // The same view gave nothing at 0.0. The difference is the walk begun at 2.0, without which the
  // hero would turn back whenever the camera lost the enemies.
  EXPECT_TRUE(play.Decide(v, 2.5, true)) << "the enemies left the picture: the walk goes on";
}

TEST(BotCannon, TakesItsOfferOnlyWithVideosNearAFightWithEnemiesInReachOnceAFight) {
  bot::CannonPlay skip(false);
  bot::View v = SeenWithEnemy();
  Offer(v);
  EXPECT_EQ(skip.OfferToTap(v, 0.0, true), nullptr) << "videos declined";

  bot::CannonPlay play(true);
  bot::View empty = Seen();
  Offer(empty);
  EXPECT_EQ(play.OfferToTap(v, 0.0, false), nullptr) << "no fight near: the turn would be wasted";
  EXPECT_EQ(play.OfferToTap(empty, 0.0, true), nullptr) << "no enemy in reach";
  const bot::SeenButton* offer = play.OfferToTap(v, 0.0, true);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->name, "CannonOfferButton");
  play.OfferTapped(1.0);
  EXPECT_EQ(play.OfferToTap(v, 2.0, true), nullptr) << "once a fight";
  // The rest counts from the reported tap at 1.0, not from the last time the offer was asked for.
  EXPECT_NE(play.OfferToTap(v, 1.0 + bot::CannonPlay::kOfferRest, true), nullptr)
      << "the next fight";

  bot::CannonPlay walked(true);
  bot::View turn = v;
  turn.cannon.shotsLeft = 3;
  // This play never taps an offer. A turn reached on foot uses up the fight's offer too, and the
  // rest then counts from 20.0, when the turn is seen to be over.
  walked.Decide(turn, 10.0, true);
  EXPECT_EQ(walked.OfferToTap(turn, 10.0, true), nullptr) << "a turn runs already";
  walked.Decide(v, 20.0, true);
  EXPECT_EQ(walked.OfferToTap(v, 20.0, true), nullptr) << "the fight had its turn";
  EXPECT_NE(walked.OfferToTap(v, 20.0 + bot::CannonPlay::kOfferRest, true), nullptr);
}

// The marker as the game moves it: the finger's travel times the units per pixel, held within
// the battlefield.
struct Marker {
  glm::vec3 at{6.5f, 0.03f, 7.3f};
  // The finger's y moves the marker along z. At an edge the marker stops while the finger may
  // travel on, so the two can drift apart, and the play has to aim by the marker it sees.
  void Follow(glm::vec2 fingerMove) {
    at.x = std::clamp(at.x + fingerMove.x * bot::CannonPlay::kUnitsPerPixel, -6.5f, 6.5f);
    at.z = std::clamp(at.z + fingerMove.y * bot::CannonPlay::kUnitsPerPixel, 5.f, 19.f);
  }
};

TEST(BotCannon, DragsTheMarkerOntoTheThickestGroupAndLetsGo) {
  bot::CannonPlay play;
  bot::View v = Seen();
  v.cannon.shotsLeft = 3;
  v.things.push_back({ThingKind::Enemy, {0.f, 0.f, 10.f}, {}});
  v.things.push_back({ThingKind::Enemy, {1.f, 0.f, 10.5f}, {}});
  v.things.push_back({ThingKind::Enemy, {-5.f, 0.f, 16.f}, {}});
  // Only 0.3 from the enemy beside it, and a tighter pair than the two near enemies, 1.1 apart. It
  // is a Monster, so this must not pass for a group.
  v.things.push_back({ThingKind::Monster, {-5.2f, 0.f, 16.2f}, {}});
  // A button across the middle of the screen, where the press would land: it is pressed beside.
  bot::SeenButton band;
  // Covers the full width from y = 250 to 550, so moving the press sideways cannot avoid it.
  band.rect = {0.f, 250.f, 540.f, 300.f};
  v.buttons.push_back(band);
  Marker marker;
  double now = 0.0;
  // The camera still flies: the marker moves on the glass, so nothing is pressed.
  for (int i = 0; i < 60; ++i, now += 1.0 / 60) {
    v.cannon.target = marker.at;
    // Drifts one pixel per frame for a second. An action still comes, with the stick at rest,
    // because the turn belongs to the play even while it waits.
    v.cannon.targetOn = glm::vec2(100.f + i, 500.f);
    std::optional<bot::Action> a = play.Decide(v, now, true);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->hold) << i;
    EXPECT_EQ(a->stick, glm::vec2(0.f));
  }
  std::optional<glm::vec2> finger;
  bool released = false;
  // Ten seconds of frames at most. The loop ends on the first frame without a hold, so the marker
  // stays where the finger let go.
  for (int i = 0; i < 600 && !released; ++i, now += 1.0 / 60) {
    v.cannon.target = marker.at;
    v.cannon.targetOn = glm::vec2(160.f, 500.f);
    std::optional<bot::Action> a = play.Decide(v, now, true);
    ASSERT_TRUE(a);
    if (a->hold) {
      EXPECT_GE(a->hold->x, 0.f);
      EXPECT_LE(a->hold->x, 540.f);
      EXPECT_GE(a->hold->y, 0.f);
      EXPECT_LE(a->hold->y, 960.f);
      if (!finger) {
        // Checked for the press only, since a finger already down may cross the button.
        EXPECT_FALSE(band.rect.Contains(*a->hold)) << a->hold->y;
      } else {
        marker.Follow(*a->hold - *finger);
      }
      finger = a->hold;
    } else if (finger) {
      released = true;
    }
  }
  ASSERT_TRUE(released);
  EXPECT_EQ(play.ShotsReleased(), 1);
  // Both near enemies lie within the blast of where it let go; the nearer of the two to the
  // marker's start was aimed at.
  EXPECT_LT(glm::length(glm::vec2(marker.at.x - 1.f, marker.at.z - 10.5f)), 0.3f)
      << marker.at.x << ", " << marker.at.z;
}

}  // namespace
