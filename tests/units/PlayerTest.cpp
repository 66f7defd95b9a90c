/*
 * Drives a started hero through the stick, MoveTo, pickups and floor spots, and checks movement,
 * animator triggers and what the hero did to the things it met. SetUp builds and starts the hero,
 * so a test only places objects and lets frames run. Spots write each contact into one shared
 * list, whose order shows which touches and exits were heard and when.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "tests/units/PlayerFixture.h"
#include "units/IInteractable.h"

using namespace units_test;

namespace {

constexpr int kZoneLayer = 11;

/// A floor spot that records what the hero did to it.
class RecordingSpot : public engine::Component, public IInteractable {
 public:
  std::vector<std::string>* journal = nullptr;
  void Interact(Unit& unit) override {
    // The " ?" ending would expose a contact by a unit other than the player.
    journal->push_back(Object().Name() + (unit.UnitType == ::UnitType::Player ? " in" : " ?"));
  }
  void StopInteraction(Unit& unit) override {
    (void)unit;
    journal->push_back(Object().Name() + " out");
  }
};

class PlayerTest : public PlayerFixture {
 protected:
  std::vector<std::string> spots;

  void SetUp() override {
    BuildHero();
    Start();
  }
  glm::vec3 HeroPos() const { return hero->GetTransform().Position(); }

  // A spot: a 1 x 1 trigger on the floor centred at `at`.
  void Spot(const std::string& name, glm::vec3 at) {
    engine::CreationBatch batch(W());
    engine::SceneObject& o = W().CreateObject(name);
    o.SetLayer(kZoneLayer);
    o.GetTransform().SetPosition(at);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {1.f, 1.f, 1.f};
    // The journal is handed over while the batch is still open, before a contact can write through
    // it.
    o.AddComponent<RecordingSpot>().journal = &spots;
  }
  // A pickup lying at `at` that may be taken at once.
  Collectable& ReadyPickup(ItemType type, glm::vec3 at) {
    Collectable& c = Pickup(type, at);
    Frames(1);  // its start
    // Dropping starts the wait after which a pickup can be taken, but it also throws the pickup.
    // Making it kinematic and setting its position again keeps it at `at` while the wait runs out.
    c.Drop();
    c.GetComponent<engine::RigidBody>()->SetKinematic(true);
    c.GetTransform().SetPosition(at);
    TickUntil([&] { return c.FinishedTimer(); }, 4.0);
    return c;
  }
};

}  // namespace

TEST_F(PlayerTest, HalfDeflectionWalksAtHalfSpeedAlongTheWorldAxesAndFacesTheWay) {
  Stick({0.5f, 0.f});
  Frames(1);
  EXPECT_TRUE(Fired("Run"));
  EXPECT_TRUE(Worn().animator->GetBool("moving"));
  const glm::vec3 from = HeroPos();
  Frames(60);
  // Sixty frames make one second: 0.5 x 2.4 = 1.2 units. The thirty frames at full deflection
  // below cover the same distance in half the time.
  EXPECT_NEAR(HeroPos().x - from.x, 1.2f, 1e-3f) << "2.4 u/s at full deflection";
  EXPECT_NEAR(HeroPos().z - from.z, 0.f, 1e-5f);
  EXPECT_NEAR(hero->GetTransform().Forward().x, 1.f, 1e-4f);

  // Straight up the screen is the world's forward, whatever the camera does.
  Stick({0.f, 1.f});
  const glm::vec3 turned = HeroPos();
  Frames(30);
  EXPECT_NEAR(HeroPos().z - turned.z, 1.2f, 1e-3f);
  EXPECT_NEAR(hero->GetTransform().Forward().z, 1.f, 1e-4f);
  EXPECT_EQ(std::count(Worn().animator->TriggersFired().begin(),
                       Worn().animator->TriggersFired().end(), "Run"),
            1)
      << "one Run per walk, not per frame";
}

TEST_F(PlayerTest, LettingGoStandsTheHeroUpUnlessAnAttackRuns) {
  for (bool attacking : {false, true}) {
    SCOPED_TRACE(attacking ? "attacking" : "idle");
    Stick({1.f, 0.f});
    Frames(3);
    // Forgets the triggers of the walk and of the round before, so an "Idle" found below was fired
    // by this release.
    Worn().animator->ClearTriggersFired();
    player->SetAttacked(attacking);
    Stick({0.f, 0.f});
    Frames(1);
    EXPECT_EQ(Fired("Idle"), !attacking);
    EXPECT_FALSE(Worn().animator->GetBool("moving"));
    EXPECT_FALSE(player->Moving());
    const glm::vec3 still = HeroPos();
    Frames(5);
    EXPECT_EQ(HeroPos(), still);
    player->SetAttacked(false);
  }
}

TEST_F(PlayerTest, MoveToWalksThereAndStandsUpOnArrival) {
  // Turned by 40 degrees first, so that the reset on arrival has something to undo.
  hero->GetTransform().SetEulerAngles({0.f, 40.f, 0.f});
  player->MoveTo({3.f, 5.f, 0.f});
  EXPECT_TRUE(player->MovingToTarget());
  EXPECT_TRUE(Fired("Run"));
  EXPECT_TRUE(Worn().animator->GetBool("moving"));
  TickUntil([&] { return !player->MovingToTarget(); }, 5.0);
  ASSERT_FALSE(player->MovingToTarget());
  EXPECT_NEAR(HeroPos().x, 3.f, 0.05f);
  EXPECT_NEAR(HeroPos().y, 0.f, 1e-5f) << "the destination is taken on the floor";
  EXPECT_TRUE(Fired("Idle"));
  EXPECT_FALSE(Worn().animator->GetBool("moving"));
  EXPECT_FALSE(player->_navMeshAgent->HasPath());
  const glm::quat r = hero->GetTransform().Rotation();
  // A quaternion and its negative are the same rotation, so w may be 1 or -1 for no rotation at
  // all. The starting 40 degrees would give about 0.94.
  EXPECT_NEAR(std::abs(r.w), 1.f, 1e-5f) << "the hero's rotation is reset";
}

TEST_F(PlayerTest, PickupsInTheBoxAreLookedForOnEveryFourthFrameAndTakenWhenReady) {
  Collectable& waiting = Pickup(ItemType::Money, {0.3f, 0.f, 0.f});  // never thrown: not ready
  Frames(1);
  {
    engine::LogCapture log;
    Frames(12);
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "CheckCollectables()"), 3);
  }
  EXPECT_FALSE(waiting.IsCollected());

  // At 0.55 on both axes this lies about 0.78 away, farther than the refused pickup at 0.75. It is
  // taken because the reach is a box measured on each axis, not a circle.
  Collectable& money = ReadyPickup(ItemType::Money, {0.55f, 0.f, 0.55f});
  Collectable& badge = ReadyPickup(ItemType::BadgeDNA, {-0.5f, 0.4f, 0.f});
  Collectable& beside = ReadyPickup(ItemType::Money, {0.75f, 0.f, 0.f});  // outside 0.6
  // Four frames contain one look wherever the count of frames stands.
  Frames(4);
  EXPECT_TRUE(money.IsCollected());
  EXPECT_TRUE(badge.IsCollected());
  EXPECT_FALSE(beside.IsCollected());
  EXPECT_EQ(player->UnitInventory()->Count(), 2);
  EXPECT_EQ(Money(), 1);
  EXPECT_EQ(Badges(), 1);
  EXPECT_EQ(money.GetTransform().Parent(), &Worn().holder->GetTransform());
}

TEST_F(PlayerTest, AutocollectTakesAReadyPickupFromAnywhere) {
  // Far outside the hero's box, so only the event can bring it in.
  Collectable& far = ReadyPickup(ItemType::BadgeDNA, {20.f, 0.f, 20.f});
  Collectable& early = Pickup(ItemType::Money, {21.f, 0.f, 20.f});
  Frames(1);
  Collectable::Autocollect.Raise(far);
  Collectable::Autocollect.Raise(early);  // still waiting: CanCollect refuses it
  EXPECT_TRUE(far.IsCollected());
  EXPECT_FALSE(early.IsCollected());
  EXPECT_EQ(Badges(), 1);
  EXPECT_EQ(Money(), 0);
}

TEST_F(PlayerTest, TouchingTwoSpotsWithinThePauseInteractsWithTheFirstOnlyAndLeavingAlwaysStops) {
  Spot("A", {2.f, 0.f, 0.f});
  // A spans x from 1.5 to 2.5 and B from 2.7 to 3.7, so the spots do not overlap.
  Spot("B", {3.2f, 0.f, 0.f});
  Frames(1);
  hero->GetTransform().SetPosition({2.f, 0.f, 0.f});
  Frames(1);
  EXPECT_EQ(spots, (std::vector<std::string>{"A in"}));
  EXPECT_TRUE(player->ReloadingInteraction());
  // Within the pause: out of A (the exit is always heard) and into B (not touched).
  hero->GetTransform().SetPosition({3.2f, 0.f, 0.f});
  Frames(2);
  EXPECT_EQ(spots, (std::vector<std::string>{"A in", "A out"}));
  // Standing in B, it is touched once the 0.15 s pause is over, and then again after each pause.
  Wait(0.16);
  ASSERT_EQ(spots.size(), 3u);
  EXPECT_EQ(spots[2], "B in");
  Wait(0.5);
  // Half a second holds three pauses of 0.15 s. With the touch already heard that could make four,
  // and asking for three leaves room for rounding to whole frames.
  EXPECT_GE(std::count(spots.begin(), spots.end(), "B in"), 3);
}
