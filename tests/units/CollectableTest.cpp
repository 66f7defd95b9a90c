/*
 * Follows a pickup from its throw or drop, through its wait, to the moment it is taken. Init() and
 * Drop() start a wait in game time, during which physics carries the pickup to rest; after it, a
 * touching hero can take it, or it comes by itself once no enemy is left. Collected, AnyEnemyLeft
 * and AllEnemiesKilled belong to the Collectable class and not to one pickup, so a test speaks to
 * all pickups through them. Most tests tick to just before and just after the end of a wait to pin
 * its length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/TrailRenderer.h"
#include "tests/units/UnitsFixture.h"

using namespace units_test;

namespace {

class CollectableTest : public UnitsFixture {
 protected:
  std::unique_ptr<UnitInventory> inv;
  int collectedEvents = 0;

  // Build() goes first, because the inventory is made with the holder from the built scene.
  void SetUp() override {
    Build();
    inv = std::make_unique<UnitInventory>(400, holder, true);
    Collectable::Collected.Subscribe(this, [this] { ++collectedEvents; });
  }
  // The event is static and outlives the fixture, so a subscription left behind would call into a
  // destroyed test object.
  void TearDown() override {
    Collectable::Collected.UnsubscribeAll(this);
    inv.reset();
  }
  engine::RigidBody& Body(Collectable& c) { return *c.GetComponent<engine::RigidBody>(); }
  engine::Collider& Shape(Collectable& c) { return *c.GetComponent<engine::Collider>(); }
  // The cast lets a const method reach the runtime's clock.
  double GameTime() const { return const_cast<engine::Runtime&>(rt).GetClock().Time(); }
};

}  // namespace

TEST_F(CollectableTest, APickupCannotBeTakenBeforeItsWaitEvenWithTheHeroStandingOnIt) {
  struct Case {
    const char* name;
    bool dropped;
    double wait;
  };
  const Case cases[] = {{"thrown by an enemy", false, 1.3}, {"dropped by the hero", true, 3.0}};
  // A tick of 1/60 s moves the game by 1/120 s at this scale, so the 0.05 s allowed below is six
  // ticks.
  rt.GetClock().SetTimeScale(0.5f);  // the wait counts game time
  Collector(inv.get());
  for (const Case& c : cases) {
    Collectable& pickup = Pickup(ItemType::Money, {0.f, 0.1f, 0.f});
    Frames(1);
    if (c.dropped) {
      // Carried by the holder first, so that the null parent afterwards shows that Drop() lets go
      // of it.
      pickup.GetTransform().SetParent(&holder->GetTransform(), true);
      pickup.Drop();
      EXPECT_EQ(pickup.GetTransform().Parent(), nullptr) << c.name;
    } else {
      pickup.Init({0.f, 1.f, 0.f});
    }
    const double start = GameTime();
    while (!pickup.IsCollected() && GameTime() - start < c.wait + 1.0) rt.Tick(1.0 / 60.0);
    EXPECT_TRUE(pickup.IsCollected()) << c.name;
    EXPECT_GE(GameTime() - start, c.wait) << c.name;
    EXPECT_LE(GameTime() - start, c.wait + 0.05) << c.name;
    ASSERT_EQ(inv->Count(), 1) << c.name;
    EXPECT_EQ(inv->Items()[0].Get(), pickup.Item());
    EXPECT_EQ(Money(), 1);
    // Empties the stack and the purse, since the next case again expects exactly one item and one
    // coin.
    inv->RemoveAll();
    data->Money()->Spend(1);
    Frames(2);
  }
}

TEST_F(CollectableTest, AThrownPickupFliesComesToRestOnTheFloorAndFreezesWhenItsWaitEnds) {
  Collectable& pickup = Pickup(ItemType::BadgeDNA, {5.f, 0.5f, 0.f});
  auto* trail = &pickup.Object().AddComponent<engine::TrailRenderer>();
  pickup._trailRenderer = trail;
  // Off beforehand, so that finding it on after the throw is due to Init().
  trail->SetEnabled(false);
  pickup.Init(glm::normalize(glm::vec3(1.f, 0.3f, 0.f)));
  EXPECT_TRUE(trail->Enabled());
  EXPECT_FALSE(Body(pickup).IsKinematic());
  EXPECT_TRUE(Body(pickup).UseGravity());
  EXPECT_TRUE(Shape(pickup).Enabled());
  const glm::vec3 thrownVelocity = Body(pickup).Velocity();
  pickup.Init({0.f, 1.f, 0.f});  // a second throw of a pickup in flight does nothing
  EXPECT_EQ(Body(pickup).Velocity(), thrownVelocity);
  // The throw speed is 1.5 along the given direction; normalizing (1, 0.3, 0) gives x of about
  // 0.958, hence about 1.44.
  EXPECT_NEAR(thrownVelocity.x, 1.5f * glm::normalize(glm::vec3(1.f, 0.3f, 0.f)).x, 1e-5f);

  // A condition that stays false makes this run the full 1.2 s, just short of the 1.3 s wait. The
  // pickup has to be at rest by then through physics alone, before the freeze could hide a
  // movement.
  TickUntil([] { return false; }, 1.2);
  EXPECT_FALSE(pickup.FinishedTimer());
  EXPECT_FALSE(pickup.CanCollect());
  const glm::vec3 rest = pickup.GetTransform().Position();
  EXPECT_GT(rest.x, 5.2f) << "it flew out";
  EXPECT_NEAR(rest.y, 0.1f, 0.01f) << "and lies on the floor";
  EXPECT_LT(glm::length(Body(pickup).Velocity()), 0.05f);

  TickUntil([&] { return pickup.FinishedTimer(); }, 0.2);
  EXPECT_TRUE(Body(pickup).IsKinematic());
  EXPECT_FALSE(Body(pickup).UseGravity());
  EXPECT_TRUE(Shape(pickup).Enabled()) << "frozen pickups can still be found";
  Frames(30);
  EXPECT_NEAR(glm::length(pickup.GetTransform().Position() - rest), 0.f, 0.01f);

  EXPECT_TRUE(pickup.CanCollect());
  EXPECT_FALSE(trail->Enabled()) << "the trail goes once it can be taken";
  pickup.Collect();
  EXPECT_TRUE(pickup.IsCollected());
  EXPECT_FALSE(pickup.Inited());
  EXPECT_FALSE(Shape(pickup).Enabled());
  EXPECT_TRUE(Body(pickup).IsKinematic());
  EXPECT_EQ(collectedEvents, 1);
  EXPECT_FALSE(pickup.CanCollect()) << "taken once only";
}

TEST_F(CollectableTest, APickupLeftOnTopOfAnotherComesDownWhenTheOneBelowIsTaken) {
  // Two dropped pickups, one exactly above the other, as the hero's pile falls.
  Collectable& below = Pickup(ItemType::Money, {4.f, 0.1f, 2.f});
  Collectable& above = Pickup(ItemType::Money, {4.f, 0.6f, 2.f});
  below.Drop();
  above.Drop();
  // A drop waits 3 s, so 4 s leaves room for both to finish.
  TickUntil([&] { return below.FinishedTimer() && above.FinishedTimer(); }, 4.0);
  ASSERT_TRUE(above.FinishedTimer());
  EXPECT_TRUE(Body(below).IsKinematic()) << "the one on the floor stops";
  const float perched = above.GetTransform().Position().y;
  ASSERT_GT(perched, 0.15f) << "the upper one rests on the lower one";
  // Frozen here, it would hang in the air once the lower one is gone.
  EXPECT_FALSE(Body(above).IsKinematic()) << "the upper one stays under physics";

  // Collect() switches the collider off and the deactivation removes the object, so nothing holds
  // the upper one up any longer.
  below.Collect();
  below.Object().SetActive(false);
  Frames(60);
  EXPECT_NEAR(above.GetTransform().Position().y, 0.1f, 0.02f) << "and lies on the floor now";
  EXPECT_TRUE(above.CanCollect());
}

TEST_F(CollectableTest, WithNoEnemyLeftAPickupJoinsTheStackWithoutTheHeroMoving) {
  Collector(inv.get(), /*touching=*/false);
  // Thirty units from the pickup, so touch cannot be what collects it.
  hero->GetTransform().SetPosition({-20.f, 0.f, 0.f});
  bool enemiesLeft = false;
  Collectable::AnyEnemyLeft = [&] { return enemiesLeft; };
  Collectable& far = Pickup(ItemType::Money, {10.f, 0.1f, 0.f});
  far.Init({0.f, 1.f, 0.f});
  EXPECT_EQ(Heard(GameSound::Pickup), 0);
  TickUntil([&] { return far.IsCollected(); }, 1.5);
  EXPECT_TRUE(far.IsCollected());
  EXPECT_EQ(inv->Count(), 1);
  EXPECT_EQ(Money(), 1);
  EXPECT_EQ(Heard(GameSound::Pickup), 1);
}

TEST_F(CollectableTest, TheLastEnemysDeathCallsInEveryPickupWhoseWaitIsOver) {
  Collector(inv.get(), /*touching=*/false);
  bool enemiesLeft = true;
  // Captured by reference, so changing the flag later changes the answer without a new callback.
  Collectable::AnyEnemyLeft = [&] { return enemiesLeft; };
  Collectable& ready = Pickup(ItemType::Money, {3.f, 0.1f, 0.f});
  ready.Init({0.f, 1.f, 0.f});
  TickUntil([] { return false; }, 1.0);
  Collectable& late = Pickup(ItemType::BadgeDNA, {-3.f, 0.1f, 0.f});
  late.Init({0.f, 1.f, 0.f});
  inv->Add(ItemType::Money, 1);  // straight from the pool: never thrown, so never collectable
  // By now the first pickup has waited 1.6 s and the second 0.6 s, on either side of the 1.3 s a
  // throw takes.
  TickUntil([] { return false; }, 0.6);
  ASSERT_TRUE(ready.FinishedTimer());
  ASSERT_FALSE(late.FinishedTimer());
  EXPECT_FALSE(ready.IsCollected()) << "enemies are still about";

  // The flag changes before the event is raised, and the checks follow without a tick, so the
  // ready pickup has to be taken within Raise() itself.
  enemiesLeft = false;
  Collectable::AllEnemiesKilled.Raise();
  EXPECT_TRUE(ready.IsCollected());
  EXPECT_FALSE(late.IsCollected()) << "still waiting";
  // About 0.7 s of its wait remains. No second event is raised, so the pickup has to notice by
  // itself that the enemies are gone.
  TickUntil([&] { return late.IsCollected(); }, 1.5);
  EXPECT_TRUE(late.IsCollected()) << "and comes as soon as its wait ends";
  EXPECT_EQ(inv->Count(), 3);
  // One from the pool and one from the first pickup: Add() counts towards the money as well.
  EXPECT_EQ(Money(), 2);
  EXPECT_EQ(Badges(), 1);
  // Compares each pair once, so a pickup stacked twice would show up even though the count is
  // right.
  for (size_t i = 0; i < inv->Items().size(); ++i)
    for (size_t j = i + 1; j < inv->Items().size(); ++j)
      EXPECT_NE(inv->Items()[i].Get(), inv->Items()[j].Get());
}

TEST_F(CollectableTest, WithoutWordFromTheEnemyWavesNothingIsAutoCollected) {
  Collector(inv.get(), /*touching=*/false);
  Collectable& pickup = Pickup(ItemType::Money, {3.f, 0.1f, 0.f});
  pickup.Init({0.f, 1.f, 0.f});
  // Well past the 1.3 s wait, with AnyEnemyLeft not set in this test: a finished wait alone does
  // not bring the pickup in.
  TickUntil([] { return false; }, 2.0);
  EXPECT_TRUE(pickup.FinishedTimer());
  EXPECT_FALSE(pickup.IsCollected());
  EXPECT_EQ(pickup.Value(), 1) << "a worth of 0 counts as 1";
}

// A pickup whose wait is over is passed by in the frame walk until something restarts the wait;
// each way of restarting it must bring the pickup back, or it would never become takeable again.
TEST_F(CollectableTest, APickupWhoseWaitEndedWaitsAgainWhenDroppedOrActivatedAgain) {
  struct Case {
    const char* name;
    void (*restart)(Collectable& pickup);
    double wait;
  };
  // The expected wait depends on the way of restarting: a drop takes the longer dropped delay,
  // while activating again takes the thrown one, without another Init().
  const Case cases[] = {
      {"dropped again", [](Collectable& p) { p.Drop(); }, Collectable::kDroppedDelay},
      {"deactivated and activated",
       [](Collectable& p) {
         p.Object().SetActive(false);
         p.Object().SetActive(true);
       },
       Collectable::kThrownDelay},
  };
  for (const Case& c : cases) {
    Collectable& pickup = Pickup(ItemType::Money, {2.f, 0.1f, 0.f});
    pickup.Init({0.f, 1.f, 0.f});
    TickUntil([&] { return pickup.FinishedTimer(); }, Collectable::kThrownDelay + 0.5);
    ASSERT_TRUE(pickup.FinishedTimer()) << c.name;
    EXPECT_TRUE(pickup.FrameSkipped()) << c.name << ": nothing to do until the wait restarts";
    Frames(10);
    c.restart(pickup);
    // No tick lies between the restart and these checks, so the pickup must rejoin the frame walk
    // at once.
    EXPECT_FALSE(pickup.FinishedTimer()) << c.name;
    EXPECT_FALSE(pickup.FrameSkipped()) << c.name;
    const double start = GameTime();
    TickUntil([&] { return pickup.FinishedTimer(); }, c.wait + 0.5);
    EXPECT_TRUE(pickup.FinishedTimer()) << c.name;
    // The 0.02 s of slack is a little more than one frame of 1/60 s.
    EXPECT_GE(GameTime() - start, c.wait - 0.02) << c.name;
    EXPECT_LE(GameTime() - start, c.wait + 0.05) << c.name;
  }
}
