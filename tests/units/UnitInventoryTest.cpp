/*
 * Checks the pile of items on the hero's back against the counters shown and the amounts saved.
 * The pile holds at most 400 items of a kind, while the counter holds the full amount; a death
 * zeroes the counters and keeps the saved amount until the fallen pickups are taken back. Start
 * builds the world and an empty inventory, LoadStack fills the pile from the saved counters, and
 * Add, MoveItemTo, DropContent and RemoveAll change it. Items fly or slide for a fraction of a
 * second, so positions are read after a Wait, whereas counters and saved values are checked at
 * once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "tests/units/UnitsFixture.h"

using namespace units_test;
using engine::LogLevel;

namespace {

class UnitInventoryTest : public UnitsFixture {
 protected:
  std::unique_ptr<UnitInventory> inv;
  std::vector<ItemType> obtained;
  engine::SceneObject* spot = nullptr;

  void Start(int money = 0, int badges = 0) {
    Build(money, badges);
    // The pile begins empty even when counters are given: money saved as 1000 shows no item until
    // a test calls LoadStack.
    inv = std::make_unique<UnitInventory>(400, holder, true);
    // Records each announced item in order, so tests can tell items put on the pile from amounts
    // that were only counted.
    inv->ObtainedItem.Subscribe(this, [this](ItemType t) { obtained.push_back(t); });
    spot = &W().CreateObject("Spot");
    spot->GetTransform().SetPosition({4.f, 0.f, 4.f});
  }
  // Lets the inventory go while the fixture's world, which holds its items and holder, still
  // stands.
  void TearDown() override { inv.reset(); }

  // A pickup lying at `at` that the hero takes.
  Item& PickUp(ItemType type, glm::vec3 at) {
    Collectable& c = Pickup(type, at);
    // Collecting comes before adding, the order in which the hero takes a pickup; TakeBack keeps
    // to it too.
    c.Collect();
    inv->Add(*c.Item(), false);
    return *c.Item();
  }
  float LocalY(int index) const {
    return inv->Items()[static_cast<size_t>(index)]->GetTransform().LocalPosition().y;
  }
  void Wait(double seconds) {
    // The condition is never met, so the whole time runs.
    TickUntil([] { return false; }, seconds);
  }
  // The pile shows each counter up to 400 of its kind.
  void ExpectCountersMatchThePile(const char* when) {
    EXPECT_EQ(std::min(Money(), 400), CountOf(*inv, ItemType::Money)) << when;
    EXPECT_EQ(std::min(Badges(), 400), CountOf(*inv, ItemType::BadgeDNA)) << when;
  }
  // Takes a dropped pickup back as the hero does, whether or not its wait is over.
  void TakeBack(Collectable& pickup) {
    pickup.Collect();
    inv->Add(*pickup.Item(), false);
  }
  // Must be called before DropContent, which empties the item list. The result holds Refs, so a
  // pickup destroyed later reads as null instead of dangling.
  static std::vector<engine::Ref<Collectable>> PickupsOf(
      const std::vector<engine::Ref<Item>>& items) {
    std::vector<engine::Ref<Collectable>> pickups;
    for (const auto& item : items) pickups.emplace_back(item->GetComponent<Collectable>());
    return pickups;
  }
  // The game started again on the same store: a new hub reads the saved counters and a new
  // hero's stack is rebuilt from them.
  std::unique_ptr<UnitInventory> Restart() {
    W().Destroy(data->Object());
    // The frame lets the old hub go before its successor is created and reads the saved counters.
    Frames(1);
    data = &W().CreateObject("GameData").AddComponent<GameData>();
    // The caller owns this second inventory. The fixture's `inv` stays as it was, so checks after
    // a restart must look at the returned one.
    auto again = std::make_unique<UnitInventory>(400, &W().CreateObject("NewHolder"), true);
    again->LoadStack();
    return again;
  }
};

}  // namespace

TEST_F(UnitInventoryTest, PickedUpItemsFlyFromWhereTheyLayOntoTheirPlaceAndAreCounted) {
  Start();
  Item& first = PickUp(ItemType::Money, {3.f, 0.1f, 0.f});
  EXPECT_EQ(first.GetTransform().Parent(), &holder->GetTransform());
  // Read before any frame has run, so this is the very start of the flight, although the item
  // already hangs under the holder.
  const glm::vec3 start = first.GetTransform().Position();
  EXPECT_NEAR(start.x, 3.f, 1e-5f) << "the flight starts where it was picked up";
  EXPECT_NEAR(start.y, 0.1f, 1e-5f);
  EXPECT_EQ(Money(), 1);
  EXPECT_EQ(rt.Prefs().GetInt("Money"), 1);
  for (int i = 0; i < 3; ++i) PickUp(ItemType::BadgeDNA, {-2.f, 0.1f, 1.f});
  PickUp(ItemType::Money, {0.f, 0.1f, 5.f});
  EXPECT_EQ(obtained,
            (std::vector<ItemType>{ItemType::Money, ItemType::BadgeDNA, ItemType::BadgeDNA,
                                   ItemType::BadgeDNA, ItemType::Money}));
  EXPECT_EQ(Money(), 2);
  EXPECT_EQ(Badges(), 3);
  Frames(4);
  // Four frames are only part of the 0.25 s flight, so an item that started 3 units away is still
  // well off the holder's axis.
  EXPECT_GT(first.GetTransform().LocalPosition().x, 0.5f) << "still on its way";
  Wait(0.3);
  for (int i = 0; i < 5; ++i) {
    const glm::vec3 p = inv->Items()[size_t(i)]->GetTransform().LocalPosition();
    EXPECT_NEAR(p.y, 0.035f * float(i), 1e-5f) << i;
    EXPECT_FLOAT_EQ(p.x, 0.f);
    EXPECT_FLOAT_EQ(p.z, 0.f);
  }
  EXPECT_NEAR(LocalY(4), 0.14f, 1e-5f);
  EXPECT_EQ(inv->TopItemType(), ItemType::Money);
  // Each type is listed once, although money lies both at the bottom and at the top of this pile.
  EXPECT_EQ(inv->CurrentItemTypes(), (std::vector<ItemType>{ItemType::Money, ItemType::BadgeDNA}));
}

TEST_F(UnitInventoryTest, PayingOutTakesTheBottomItemOfTheTypeAndTheRestSettle) {
  Start();
  Item& bottom = PickUp(ItemType::Money, {1, 0, 0});
  Item& second = PickUp(ItemType::Money, {1, 0, 0});
  Item& badge = PickUp(ItemType::BadgeDNA, {1, 0, 0});
  Wait(0.3);
  int arrived = 0;
  Item* paid = inv->MoveItemTo(ItemType::Money, spot->GetTransform(), [&] { ++arrived; });
  // Two money items are on the pile, and the lower one is the one paid.
  ASSERT_EQ(paid, &bottom);
  EXPECT_EQ(bottom.GetTransform().Parent(), &spot->GetTransform());
  // The counter and its saved copy fall when the item leaves the pile, not when it arrives; the
  // callback is checked only after the flight.
  EXPECT_EQ(Money(), 1);
  EXPECT_EQ(rt.Prefs().GetInt("Money"), 1);
  ASSERT_EQ(inv->Count(), 2);
  EXPECT_EQ(inv->Items()[0].Get(), &second);
  EXPECT_EQ(inv->Items()[1].Get(), &badge);
  EXPECT_TRUE(inv->HasResource(ItemType::Money));
  Wait(0.3);
  EXPECT_EQ(arrived, 1);
  const glm::vec3 at = bottom.GetTransform().Position();
  EXPECT_NEAR(at.x, 4.f, 1e-4f);
  EXPECT_NEAR(at.z, 4.f, 1e-4f);
  // The second money item has come down from place 1 to 0 and the badge from 2 to 1, closing the
  // gap.
  EXPECT_NEAR(LocalY(0), 0.f, 1e-5f);
  EXPECT_NEAR(LocalY(1), 0.035f, 1e-5f);

  // The last money item takes its type off the pile.
  EXPECT_EQ(inv->MoveItemTo(ItemType::Money, spot->GetTransform(), {}), &second);
  EXPECT_FALSE(inv->HasResource(ItemType::Money));
  EXPECT_EQ(inv->CurrentItemTypes(), std::vector<ItemType>{ItemType::BadgeDNA});
  EXPECT_EQ(Money(), 0);
  Wait(0.25);
  EXPECT_NEAR(LocalY(0), 0.f, 1e-5f);
  ExpectCountersMatchThePile("after paying out");
}

TEST_F(UnitInventoryTest, PayingATypeThePileLacksWarnsAndChangesNothing) {
  Start();
  PickUp(ItemType::Money, {1, 0, 0});
  engine::LogCapture log;
  EXPECT_EQ(inv->MoveItemTo(ItemType::BadgeDNA, spot->GetTransform(), {}), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "[UnitInventory]: cant get Item BadgeDNA. new Item() was returned"),
            1);
  EXPECT_EQ(inv->Count(), 1);
  EXPECT_EQ(Money(), 1);
  EXPECT_EQ(Badges(), 0);
}

TEST_F(UnitInventoryTest, LoadingRebuildsAtMostFourHundredOfAKindInPlaceAndKeepsTheCounters) {
  Start(1000, 3);
  inv->LoadStack();
  // Of the 1000 money 400 are shown, and the three badges come on top: 403 items, money at 0 to
  // 399 and badges from 400.
  ASSERT_EQ(inv->Count(), 403);
  EXPECT_EQ(CountOf(*inv, ItemType::Money), 400);
  EXPECT_EQ(CountOf(*inv, ItemType::BadgeDNA), 3);
  EXPECT_EQ(inv->Items()[399]->Type(), ItemType::Money);
  EXPECT_EQ(inv->Items()[400]->Type(), ItemType::BadgeDNA);
  EXPECT_EQ(Money(), 1000) << "the display still shows the saved amount";
  EXPECT_EQ(Badges(), 3);
  EXPECT_EQ(obtained.size(), 403u);
  // In place at once, no flight.
  EXPECT_NEAR(LocalY(402), 0.035f * 402.f, 1e-4f);
  EXPECT_NEAR(inv->Items()[402]->GetTransform().Position().x, holder->GetTransform().Position().x,
              1e-5f);
}

TEST_F(UnitInventoryTest, PayingOutRefillsThePileFromTheCounterUntilTheCounterIsShownWhole) {
  Start(1000, 3);
  inv->LoadStack();
  // Loading announced 403 items. Clearing them leaves only the refills to be counted at the end.
  obtained.clear();
  // (payments made, money counter, money items shown) after each stretch of payments
  const struct {
    // The first payment leaves 999, and a refill keeps 400 on the pile. After 600 payments the
    // counter itself is 400 with nothing hidden behind the pile, so the next one leaves 399 of
    // both, and from there they fall together to zero.
    int payments, money, shown;
  } stretches[] = {{1, 999, 400}, {599, 400, 400}, {1, 399, 399}, {398, 1, 1}, {1, 0, 0}};
  for (const auto& s : stretches) {
    for (int i = 0; i < s.payments; ++i) {
      Item* paid = inv->MoveItemTo(ItemType::Money, spot->GetTransform(), {});
      ASSERT_NE(paid, nullptr) << "every item the counter holds can be paid";
      W().Destroy(paid->Object());
    }
    EXPECT_EQ(Money(), s.money);
    // The default of -1 tells a stored zero from a key that is missing.
    EXPECT_EQ(rt.Prefs().GetInt("Money", -1), s.money);
    EXPECT_EQ(CountOf(*inv, ItemType::Money), s.shown);
    EXPECT_EQ(CountOf(*inv, ItemType::BadgeDNA), 3);
  }
  // Payment k leaves 1000 - k. That is at least 400 up to k = 600, so the first 600 payments each
  // bring a new item and the last 400 bring none.
  EXPECT_EQ(obtained.size(), 600u) << "one refill for each payment the counter's rest covered";
  EXPECT_FALSE(inv->HasResource(ItemType::Money));
  engine::LogCapture log;
  EXPECT_EQ(inv->MoveItemTo(ItemType::Money, spot->GetTransform(), {}), nullptr);
  EXPECT_EQ(Money(), 0);
}

TEST_F(UnitInventoryTest, TheCounterStaysExactPastThePileItShows) {
  Start();
  inv->Add(ItemType::BadgeDNA, 2);
  inv->Add(ItemType::Money, 450);
  EXPECT_EQ(Money(), 450);
  EXPECT_EQ(rt.Prefs().GetInt("Money", -1), 450);
  EXPECT_EQ(CountOf(*inv, ItemType::Money), 400);
  // Two badges and 400 money; the 50 beyond the cap are counted without an item.
  EXPECT_EQ(obtained.size(), 402u) << "only items put on the pile are announced";
  Wait(0.3);

  // A pickup taken beyond the 400 is counted, flies onto the pile and waits in its pool again.
  Item& extra = PickUp(ItemType::Money, {2.f, 0.1f, 0.f});
  // Taken while the extra item is still flying, so that the one more found later is this very item
  // coming back.
  const int waiting = pools->MoneyPool().AvailableCount();
  EXPECT_EQ(Money(), 451);
  EXPECT_EQ(rt.Prefs().GetInt("Money", -1), 451);
  EXPECT_EQ(CountOf(*inv, ItemType::Money), 400);
  EXPECT_EQ(extra.GetTransform().Parent(), &holder->GetTransform()) << "on its way up";
  Wait(0.3);
  EXPECT_FALSE(extra.Object().ActiveSelf());
  EXPECT_EQ(pools->MoneyPool().AvailableCount(), waiting + 1);
  // Badges below the cap still join the pile.
  PickUp(ItemType::BadgeDNA, {2.f, 0.1f, 0.f});
  EXPECT_EQ(CountOf(*inv, ItemType::BadgeDNA), 3);
  ExpectCountersMatchThePile("past the cap");
}

TEST_F(UnitInventoryTest, ADeathKeepsWhatFellSavedAndTakingItBackCountsItOnce) {
  Start();
  inv->Add(ItemType::Money, 3);
  inv->Add(ItemType::BadgeDNA, 2);
  Wait(0.3);
  // Remembered now, because the drop leaves the inventory's own list empty.
  const auto fallen = PickupsOf(inv->Items());
  inv->DropContent();
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Badges(), 0);
  EXPECT_EQ(rt.Prefs().GetInt("Money", -1), 3) << "a kill now must not lose it";
  EXPECT_EQ(rt.Prefs().GetInt("BadgeDNA", -1), 2);
  // Nothing was hidden behind this pile, so each pickup stands for one unit.
  for (const auto& pickup : fallen) EXPECT_EQ(pickup->DroppedWorth(), 1);

  // Money an enemy threw is new; what fell is the player's already.
  PickUp(ItemType::Money, {1.f, 0.1f, 1.f});
  // The saved amount is the counter plus what lies dropped: 1 just picked up and 3 on the floor
  // make 4, while the counter shows only 1.
  EXPECT_EQ(rt.Prefs().GetInt("Money", -1), 4);
  Wait(3.1);
  for (const auto& pickup : fallen) TakeBack(*pickup.Get());
  // The live counter goes from 1 to 4, but the saved value stays 4: the fallen pickups were
  // already in it, and counting them again would give 7.
  EXPECT_EQ(Money(), 4);
  EXPECT_EQ(Badges(), 2);
  EXPECT_EQ(rt.Prefs().GetInt("Money", -1), 4);
  EXPECT_EQ(rt.Prefs().GetInt("BadgeDNA", -1), 2);
  EXPECT_EQ(data->Money()->Dropped() + data->BadgeDNA()->Dropped(), 0);
  ExpectCountersMatchThePile("after taking everything back");
  // Dropped and taken again, a pickup is worth nothing more.
  for (const auto& pickup : fallen) EXPECT_EQ(pickup->DroppedWorth(), 0);
}

// Taken back bottom first (false) or top first (true, the pickup carrying the rest among the
// first).
class UnitInventoryDeathRestTest : public UnitInventoryTest,
                                   public ::testing::WithParamInterface<bool> {};

// Runs once for each order of taking back. The order matters because one pickup brings hundreds of
// units at once, and the pile and the saved amount must hold whether that comes late or early.
TEST_P(UnitInventoryDeathRestTest,
       ADeathWithMoreThanThePileShowsGivesTheRestBackWithTheLastOfItsKind) {
  Start(1000, 3);
  inv->LoadStack();
  auto fallen = PickupsOf(inv->Items());
  inv->DropContent();
  EXPECT_EQ(rt.Prefs().GetInt("Money", -1), 1000);
  EXPECT_EQ(rt.Prefs().GetInt("BadgeDNA", -1), 3);
  int worth = 0;
  for (const auto& pickup : fallen) worth += pickup->DroppedWorth();
  // All 1000 money and 3 badges lie on the floor, although there are only 403 pickups.
  EXPECT_EQ(worth, 1003);
  // The first 399 money pickups are worth 1 each, which leaves 1000 - 399 = 601 for the one at
  // index 399.
  EXPECT_EQ(fallen[399]->DroppedWorth(), 601) << "the last money item carries the rest";
  // Reversed, the three badges come first and then the pickup worth 601. The counter jumps to 601,
  // so the pile must show 400 money after that single pickup.
  if (GetParam()) std::reverse(fallen.begin(), fallen.end());
  for (const auto& pickup : fallen) {
    TakeBack(*pickup.Get());
    ExpectCountersMatchThePile("while taking back");
    // Taking back only moves worth from the floor to the counter, so the saved sum stays the same
    // at each step.
    EXPECT_EQ(rt.Prefs().GetInt("Money", -1), 1000);
    // Stops at the first failure instead of repeating it for hundreds of pickups.
    if (HasFailure()) return;
  }
  EXPECT_EQ(Money(), 1000);
  EXPECT_EQ(Badges(), 3);
  EXPECT_EQ(data->Money()->Dropped(), 0);
}

// Bool() supplies false and true, the two orders.
INSTANTIATE_TEST_SUITE_P(Order, UnitInventoryDeathRestTest, ::testing::Bool());

TEST_F(UnitInventoryTest, AroundTheCapTheWealthStaysExactAndARestartCarriesWhatIsSaved) {
  // Both counters begin just below the 400 shown, so a few additions or payments cross the cap in
  // either direction.
  Start(395, 398);
  inv->LoadStack();
  engine::LogCapture quiet;  // paying a type the pile lacks warns, as it should
  engine::Random random(5);
  // What the player owns, kept apart from the inventory as the expected result and indexed by the
  // item type: money is 1, badges 2, and slot 0 is not used.
  int wealth[3] = {0, 395, 398};
  std::vector<engine::Ref<Collectable>> fallen;
  for (int step = 0; step < 400; ++step) {
    const ItemType type = random.Range(0, 1) ? ItemType::Money : ItemType::BadgeDNA;
    const auto kind = static_cast<size_t>(type);
    switch (random.Range(0, 4)) {
      case 0: {
        const int n = random.Range(1, 6);
        inv->Add(type, n);
        wealth[kind] += n;
        break;
      }
      case 1:
        PickUp(type, {random.Range(-3.f, 3.f), 0.1f, random.Range(-3.f, 3.f)});
        ++wealth[kind];
        break;
      case 2:
        // With no item of the type on the pile nothing is paid, so the expected wealth falls only
        // when an item comes back.
        if (Item* paid = inv->MoveItemTo(type, spot->GetTransform(), {})) {
          W().Destroy(paid->Object());
          --wealth[kind];
        }
        break;
      case 3:
        // Deaths are rarer than the other steps, which gives the pile time to grow between them. A
        // death leaves the wealth alone, because the saved amount includes what lies on the floor.
        if (random.Range(0, 9) == 0) {
          for (const auto& pickup : PickupsOf(inv->Items())) fallen.push_back(pickup);
          inv->DropContent();
        }
        break;
      default:
        // Takes back up to five pickups, the latest fallen first. The wealth is not raised, since
        // they never left it.
        for (int i = 0; i < 5 && !fallen.empty(); ++i) {
          Collectable* pickup = fallen.back().Get();
          fallen.pop_back();
          if (pickup) TakeBack(*pickup);
        }
        break;
    }
    // Most steps run no frame, so changes also meet items that are still flying from earlier ones.
    if (step % 7 == 0) Frames(1);
    ExpectCountersMatchThePile("after a change");
    EXPECT_EQ(rt.Prefs().GetInt("Money", -1), wealth[1]) << step;
    EXPECT_EQ(rt.Prefs().GetInt("BadgeDNA", -1), wealth[2]) << step;
    if (HasFailure()) return;
  }
  // With nothing on the floor the restart would not show that fallen items are carried over by the
  // saved amounts.
  ASSERT_FALSE(fallen.empty()) << "the run should end with something on the floor";
  // Killed now, the game starts again with everything the hero owned on its back.
  std::unique_ptr<UnitInventory> again = Restart();
  EXPECT_EQ(Money(), wealth[1]);
  EXPECT_EQ(Badges(), wealth[2]);
  EXPECT_EQ(CountOf(*again, ItemType::Money), std::min(wealth[1], 400));
  EXPECT_EQ(CountOf(*again, ItemType::BadgeDNA), std::min(wealth[2], 400));
}

TEST_F(UnitInventoryTest, AddingByTypeTakesItemsFromThePoolsAndNoneAddsNothing) {
  Start();
  inv->Add(ItemType::None, 5);
  EXPECT_TRUE(inv->IsEmpty());
  EXPECT_EQ(Money() + Badges(), 0);
  inv->Add(ItemType::Money, 3);
  inv->Add(ItemType::BadgeDNA, 2);
  EXPECT_EQ(inv->Count(), 5);
  EXPECT_EQ(Money(), 3);
  EXPECT_EQ(Badges(), 2);
  // Three money items are out, so 17 remain of the 20 the pool began with.
  EXPECT_EQ(pools->MoneyPool().AvailableCount(), 17);
  EXPECT_TRUE(inv->Items()[0]->Object().ActiveSelf());

  // The capacity is only reported; it refuses nothing.
  inv->ChangeCapacity(6);
  // Capacity reports the places still free: 6 - 5 = 1. After two more items it is 6 - 7 = -1, so a
  // caller must expect a negative number.
  EXPECT_EQ(inv->Capacity(), 1);
  EXPECT_FALSE(inv->IsFull());
  inv->Add(ItemType::Money, 2);
  EXPECT_EQ(inv->Count(), 7);
  EXPECT_TRUE(inv->IsFull());
  EXPECT_EQ(inv->Capacity(), -1);
}

// Items the pile takes from the pools, by loading or by type, rest there as a collected pickup
// does, whatever state the pool kept them in: no collider and frozen, until a death drops them.
TEST_F(UnitInventoryTest, ItemsFromThePoolsRestOnThePileLikeCollectedPickups) {
  Start(3, 0);
  // A pickup that was thrown and went back to its pool unpicked still has its collider on.
  Collectable& thrown = Pickup(ItemType::BadgeDNA, {1.f, 0.f, 1.f});
  // The test proves something only if this pickup goes back to its pool with the collider on.
  ASSERT_TRUE(thrown.GetComponent<engine::Collider>()->Enabled());
  pools->BadgeDNAPool().AddToPool(thrown.Object());
  inv->LoadStack();
  inv->Add(ItemType::BadgeDNA, 2);
  Wait(0.3);
  ASSERT_EQ(inv->Count(), 5);
  // A copy, because the items are looked at again after the drop has emptied the pile.
  std::vector<engine::Ref<Item>> items = inv->Items();
  for (const auto& item : items) {
    EXPECT_FALSE(item->GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(item->GetComponent<engine::RigidBody>()->IsKinematic());
  }
  inv->DropContent();
  for (const auto& item : items) {
    EXPECT_TRUE(item->GetComponent<engine::Collider>()->Enabled()) << "a dropped item falls";
  }
}

TEST_F(UnitInventoryTest, DroppingAnEmptyPileLeavesEvenNonZeroCountersAlone) {
  Start(5, 2);
  // LoadStack was not called, so the counters are 5 and 2 over an empty pile. Dropping then
  // neither zeroes them nor leaves a marker.
  inv->DropContent();
  EXPECT_EQ(Money(), 5);
  EXPECT_EQ(Badges(), 2);
  EXPECT_EQ(W().FindObjectOfType<LostLoot>(), nullptr);
}

TEST_F(UnitInventoryTest, DroppingEmptiesTheCountersAndThePileFallsAroundALostLootMarker) {
  Start();
  // Away from the origin, so that a marker or pickup left at the default position would be
  // noticed.
  hero->GetTransform().SetPosition({2.f, 0.f, 3.f});
  inv->Add(ItemType::Money, 3);
  inv->Add(ItemType::BadgeDNA, 2);
  Wait(0.3);
  std::vector<engine::Ref<Item>> items = inv->Items();
  inv->DropContent();
  EXPECT_TRUE(inv->IsEmpty());
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Badges(), 0);

  LostLoot* loot = W().FindObjectOfType<LostLoot>();
  ASSERT_NE(loot, nullptr);
  const glm::vec3 at = loot->GetTransform().Position();
  EXPECT_NEAR(at.x, 2.f, 1e-5f);
  EXPECT_NEAR(at.z, 3.f, 1e-5f);
  EXPECT_EQ(loot->Loot().size(), 5u);
  // No pointer was in use before, so the first one is taken, and it is switched on and aimed at
  // the marker.
  EXPECT_EQ(loot->Pointer(), pointers[0]);
  EXPECT_TRUE(pointers[0]->Object().ActiveSelf());
  EXPECT_EQ(pointers[0]->Target(), &loot->Object());

  for (const auto& item : items) {
    EXPECT_EQ(item->GetTransform().Parent(), nullptr);
    Collectable* c = item->GetComponent<Collectable>();
    EXPECT_TRUE(c->Inited());
    EXPECT_FALSE(c->CanCollect()) << "a dropped pickup waits 3 s";
    // No longer kinematic, so physics can pull it down.
    EXPECT_FALSE(item->GetComponent<engine::RigidBody>()->IsKinematic());
  }
  // The real physics brings the pile down around the place of death, where it rests within the
  // hero's reach.
  Wait(2.5);
  for (const auto& item : items) {
    const glm::vec3 p = item->GetTransform().Position();
    EXPECT_NEAR(p.y, 0.1f, 0.02f) << "on the floor";
    EXPECT_LT(glm::length(glm::vec2(p.x - 2.f, p.z - 3.f)), 1.2f);
    EXPECT_LT(glm::length(item->GetComponent<engine::RigidBody>()->Velocity()), 0.05f);
  }
}

TEST_F(UnitInventoryTest, ItemsStillFlyingOntoThePileFallWhereTheHeroDiesNotAtTheWorldOrigin) {
  // The flight onto the pile lasts 0.25 s; its end used to zero x and z of an item that had
  // already left the pile, dropping it at the world origin.
  const double flown[] = {0.0, 0.1, 0.2};
  // One world serves all three rounds, so each round clears its items and markers at its end.
  Start();
  const glm::vec3 diedAt{6.f, 0.f, 5.f};
  hero->GetTransform().SetPosition(diedAt);
  // Dies at the start of the flight, midway and shortly before its end. The wait after the drop
  // runs far beyond the moment when each flight would have ended.
  for (double seconds : flown) {
    std::vector<engine::Ref<Item>> items;
    items.push_back(&PickUp(ItemType::Money, diedAt + glm::vec3(0.8f, 0.1f, 0.f)));
    items.push_back(&PickUp(ItemType::BadgeDNA, diedAt + glm::vec3(0.f, 0.1f, -0.8f)));
    Wait(seconds);
    inv->DropContent();
    Wait(2.5);
    for (const auto& item : items) {
      ASSERT_TRUE(item) << seconds;
      const glm::vec3 p = item->GetTransform().Position();
      // The world origin is about 7.8 units from the place of death, so an item sent there fails
      // this limit by far.
      EXPECT_LT(glm::length(glm::vec2(p.x - diedAt.x, p.z - diedAt.z)), 1.5f)
          << "picked up " << seconds << " s before the death, found at " << p.x << ", " << p.z;
      EXPECT_NEAR(p.y, 0.1f, 0.02f) << "on the floor";
    }
    for (const auto& item : items) W().Destroy(item->Object());
    for (LostLoot* loot = W().FindObjectOfType<LostLoot>(); loot;
         loot = W().FindObjectOfType<LostLoot>()) {
      W().Destroy(loot->Object());
      // Gives the destroyed marker a frame to go, so that the next search does not find it again.
      Frames(1);
    }
    Frames(1);
  }
}

TEST_F(UnitInventoryTest, WithEveryPointerInUseADeathDropsThePileWithoutAMarker) {
  Start();
  engine::SceneObject& elsewhere = W().CreateObject("elsewhere");
  // Occupies each pointer with an unrelated target, which leaves none for a marker.
  for (TargetPointer* p : pointers) p->Show(elsewhere.GetTransform());
  inv->Add(ItemType::Money, 2);
  std::vector<engine::Ref<Item>> items = inv->Items();
  inv->DropContent();
  EXPECT_EQ(W().FindObjectOfType<LostLoot>(), nullptr);
  // The counters are emptied and the items let go just as with a marker; only the marker is
  // missing.
  EXPECT_EQ(Money(), 0);
  for (const auto& item : items) EXPECT_EQ(item->GetTransform().Parent(), nullptr);
}

TEST_F(UnitInventoryTest, TheCountersFollowThePileThroughAnyMixOfChanges) {
  Start();
  engine::LogCapture quiet;  // paying a type the pile lacks warns, as it should
  engine::Random random(11);
  for (int step = 0; step < 300; ++step) {
    // Draws the type first and the kind of change next, so both types go through the same mix.
    // Deaths are left out here until the single drop at the end.
    const ItemType type = random.Range(0, 1) ? ItemType::Money : ItemType::BadgeDNA;
    switch (random.Range(0, 3)) {
      case 0:
        inv->Add(type, random.Range(1, 4));
        break;
      case 1:
        PickUp(type, {random.Range(-3.f, 3.f), 0.1f, random.Range(-3.f, 3.f)});
        break;
      default:
        if (Item* paid = inv->MoveItemTo(type, spot->GetTransform(), {})) {
          W().Destroy(paid->Object());
        }
        break;
    }
    if (step % 7 == 0) Frames(1);
    ExpectCountersMatchThePile("after a change");
    if (HasFailure()) return;
  }
  inv->DropContent();
  ExpectCountersMatchThePile("after dropping");
  EXPECT_EQ(Money() + Badges(), 0);
}

TEST_F(UnitInventoryTest, ANewHolderTakesThePileInOrderAndRelaysIt) {
  Start();
  inv->Add(ItemType::Money, 2);
  inv->Add(ItemType::BadgeDNA, 1);
  engine::SceneObject& other = W().CreateObject("OtherHolder", &hero->GetTransform());
  other.GetTransform().SetLocalPosition({0.f, 2.f, -0.5f});
  std::vector<engine::Ref<Item>> before = inv->Items();
  inv->ChangeStackHolder(&other);
  // The same items in the same order: the pile is moved over, not rebuilt.
  ASSERT_EQ(inv->Items(), before);
  Wait(0.35);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(inv->Items()[size_t(i)]->GetTransform().Parent(), &other.GetTransform());
    // Heights are measured from the new holder, so the lowest item is at 0 again and the third at
    // 0.07.
    EXPECT_NEAR(LocalY(i), 0.035f * float(i), 1e-5f);
  }
  EXPECT_EQ(inv->StackHolder(), &other);
}

TEST_F(UnitInventoryTest, RemovingEverythingDestroysTheItemsButKeepsTheCounters) {
  Start();
  inv->Add(ItemType::Money, 3);
  std::vector<engine::Ref<Item>> items = inv->Items();
  inv->RemoveAll();
  EXPECT_TRUE(inv->IsEmpty());
  Wait(0.05);
  // A Ref reads as empty once its object is destroyed, which is how the test sees that the items
  // are gone.
  for (const auto& item : items) EXPECT_FALSE(item);
  EXPECT_EQ(Money(), 3);

  inv->Add(ItemType::BadgeDNA, 2);
  items = inv->Items();
  inv->RemoveAll(spot->GetTransform());
  // After 0.2 s the items are still on their way and already belong to the spot; after 0.4 s in
  // all they are destroyed. Given a target, RemoveAll therefore lets them finish the flight first.
  Wait(0.2);
  for (const auto& item : items) {
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetTransform().Parent(), &spot->GetTransform());
  }
  Wait(0.2);
  for (const auto& item : items) EXPECT_FALSE(item);
  EXPECT_EQ(Badges(), 2);
}

// Found by the monkey: a stack paid out one item a frame started a new slide on every item at
// each take and left the earlier ones running, so a pile of 85 held 2,800 tweens at once.
TEST_F(UnitInventoryTest, ATakeOfManyItemsInOneFrameReLaysThePileOnceAndItEndsWhereItWould) {
  // With 300 the whole amount fits on the pile, so no refill adds items or tweens of its own to
  // the counts below.
  Start(300, 0);
  inv->LoadStack();
  Frames(1);
  Wait(0.3);
  // Taken once the pile is at rest, so the differences below belong to the payments alone.
  const int tweens = rt.Tweens().ActiveCount();
  const int slots = rt.Tweens().SlotCount();
  {
    // While this object lives the pile is not laid again. Its end, at the closing brace, does that
    // once for all 60 payments, so the scope has to close before the slides are counted.
    const UnitInventory::Payout payout(inv.get());
    for (int i = 0; i < 60; ++i) inv->MoveItemTo(ItemType::Money, spot->GetTransform(), {});
    EXPECT_EQ(rt.Tweens().ActiveCount() - tweens, 60 * 2) << "only the flights while it lasts";
  }
  ASSERT_EQ(inv->Count(), 240);
  // Each paid item flies (a move and a turn) and each left on the pile slides once: no slot
  // for a slide made and killed again within the frame (60 re-lays of 240 made 14,400).
  EXPECT_EQ(rt.Tweens().ActiveCount() - tweens, 60 * 2 + 240);
  // Slots also show tweens that were made and dropped again, which the count of active ones would
  // hide. The limit is 120 + 240 = 360.
  EXPECT_LE(rt.Tweens().SlotCount() - slots, 60 * 2 + 240);
  Wait(0.3);
  for (int i = 0; i < inv->Count(); ++i) ASSERT_NEAR(LocalY(i), 0.035f * float(i), 1e-4f) << i;
}

TEST_F(UnitInventoryTest, PayingOutItemAfterItemKeepsOneSlidePerItem) {
  Start(60, 0);
  inv->LoadStack();
  ASSERT_EQ(inv->Count(), 60);
  Frames(1);
  const int before = rt.Tweens().ActiveCount();
  // No Payout spans these frames, so each payment lays the pile again. Slides left running would
  // add up to 59 + 58 + ... + 50 = 545, while the limit below is 20 + 50 = 70.
  for (int i = 0; i < 10; ++i) {
    inv->MoveItemTo(ItemType::Money, spot->GetTransform(), {});
    Frames(1);
  }
  // Each paid item flies (a move and a turn) and each left on the pile slides once.
  EXPECT_LE(rt.Tweens().ActiveCount() - before, 10 * 2 + inv->Count());
  // Replacing a slide halfway must not change where it ends: each item still comes to rest at its
  // index times 0.035.
  Wait(0.3);
  for (int i = 0; i < inv->Count(); ++i) ASSERT_NEAR(LocalY(i), 0.035f * float(i), 1e-5f) << i;
}
