/*
 * Checks a spot that sells one thing for carried items, from the hero stepping on it to the
 * unlock. A test starts a run with a given stack, waits out the spot's first second with
 * WaitUnlock, steps the hero on and counts frames, since detection, the wait before paying and the
 * gap between takes all show as exact frame counts. Prices, stacks, stored keys, sounds, haptics
 * and reports are then compared. A frame lasts 0.125 s here, so changing that step would change
 * nearly all the counts below. Loops over cases end the run before they clear the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/fx/ParticleEffect.h"
#include "tests/base/SpotsFixture.h"

using namespace spots_test;

namespace {

constexpr glm::vec3 kSpotAt{3.f, 0.f, 0.f};

class PlacePurchaseTest : public SpotsFixture {
 protected:
  /// Runs frames while the hero stands where it is until the spot's price changes, at most
  /// `limit`; returns how many frames that took.
  int FramesUntilTake(const PlacePurchase& spot, int limit = 40) {
    // Compares against the price at the call, so calls in a row measure the gaps between takes.
    const int before = spot.Cost();
    return FramesUntil([&] { return spot.Cost() != before; }, limit);
  }
  /// The confetti effects that are out of their pool and playing.
  std::vector<engine::SceneObject*> Confetti() const {
    std::vector<engine::ParticleEffect*> effects;
    rt->GetWorld().FindObjectsOfType(effects);
    std::vector<engine::SceneObject*> out;
    for (engine::ParticleEffect* e : effects) {
      // The search returns effects of all kinds, so the confetti is told apart by its object name.
      if (e->Object().Name() == "FxConfetti") out.push_back(&e->Object());
    }
    return out;
  }
  int Count(const std::vector<std::string>& v, const std::string& s) const {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
  }
  int Played(const std::string& kind) const { return Count(haptics, kind); }
};

TEST(SpendAmount, GrowsWithTheRemainingPriceAndKeepsTheLastSizeBelowSixteen) {
  struct Case {
    int remaining;
    int current;
    int expected;
  };
  // The two edges of each band are listed, and a bound belongs to the band below it: 3001 gives
  // 500 but 3000 gives 400. From 15 down the current size is returned as it is, even when it
  // exceeds the remaining price, as with 1 and 5; limiting the take to what is left is up to the
  // caller.
  const Case cases[] = {{100000, 1, 500}, {3001, 1, 500}, {3000, 1, 400}, {2001, 1, 400},
                        {2000, 1, 300},   {1001, 1, 300}, {1000, 1, 150}, {501, 1, 150},
                        {500, 1, 60},     {201, 1, 60},   {200, 1, 14},   {101, 1, 14},
                        {100, 1, 5},      {41, 1, 5},     {40, 1, 2},     {16, 1, 2},
                        {15, 2, 2},       {15, 1, 1},     {1, 5, 5},      {0, 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlacePurchase::SpendAmountFor(c.remaining, c.current), c.expected)
        << "remaining " << c.remaining << ", current " << c.current;
  }
}

TEST_F(PlacePurchaseTest, TheHeroPaysAPriceOf150InShrinkingTakesAndTheSpotUnlocksWhatItSells) {
  PlacePurchase* spot = nullptr;
  SpotParts<PlacePurchase> parts;
  StartRun(160, 0, [&] {
    parts = Spot("Capsule", kSpotAt, 150);
    spot = parts.spot;
  });
  int purchased = 0;
  spot->Purchased.Subscribe(nullptr, [&] { ++purchased; });
  EXPECT_EQ(parts.price->text, "150");
  ASSERT_EQ(Carried(ItemType::Money), 160);
  // Counted with the full stack in the scene, so that the end can show that exactly the 150 paid
  // items are gone.
  const int itemsBefore = ItemsInScene();

  WaitUnlock();
  StepOn(*spot);
  std::vector<int> takes;
  // Steps one frame at a time so that no two takes merge into one difference. The 35 takes, seven
  // frames apart after a first one at frame 14, need about 252 frames, well inside the limit.
  for (int frame = 0; frame < 600 && !spot->Saled(); ++frame) {
    const int before = spot->Cost();
    Frames(1);
    if (spot->Cost() != before) takes.push_back(before - spot->Cost());
    // Holds in each frame until the second take, so the text has to follow the price at once: 150
    // - 14 = 136.
    if (takes.size() == 1) {
      EXPECT_EQ(parts.price->text, "136");
    }
  }

  // Four takes of 14 bring 150 to 94, eleven of 5 bring it to 39, and twelve of 2 bring it to 15.
  // Below 16 the size stays at 2, so seven more leave 1, and the last take is cut to that single
  // item.
  std::vector<int> expected(4, 14);
  expected.insert(expected.end(), 11, 5);
  expected.insert(expected.end(), 19, 2);
  expected.push_back(1);
  EXPECT_EQ(takes, expected);
  EXPECT_TRUE(spot->Saled());
  EXPECT_EQ(Money(), 10);
  EXPECT_EQ(Carried(ItemType::Money), 10);
  EXPECT_EQ(purchased, 1);
  EXPECT_TRUE(parts.sold->ActiveSelf());
  EXPECT_FALSE(spot->Object().ActiveSelf());
  EXPECT_EQ(store.GetInt("OpenSpotCapsule"), 1);
  EXPECT_EQ(Count(Design(), "Capsule unlocked:Level 1:D D0"), 1);
  EXPECT_EQ(Played("MediumImpact"), 1);
  // Each take is heard (they are frames apart, beyond the repeat gap), the unlock once.
  EXPECT_EQ(Heard(GameSound::Payment), static_cast<int>(takes.size()));
  EXPECT_EQ(Heard(GameSound::Purchase), 1);
  const auto confetti = Confetti();
  ASSERT_EQ(confetti.size(), 1u);
  EXPECT_EQ(confetti[0]->GetTransform().Position(), glm::vec3(3.f, 1.37f, 0.f));
  EXPECT_TRUE(confetti[0]->GetComponent<engine::ParticleEffect>()->IsPlaying());

  // Every paid item flies to the point above the spot, then into the spot, and is gone.
  Frames(8);
  EXPECT_TRUE(spot->Consumables.empty());
  EXPECT_EQ(ItemsInScene(), itemsBefore - 150);
}

TEST_F(PlacePurchaseTest, ATakeOfSixtyItemsMakesOneSlidePerItemLeftNotOnePerItemPaid) {
  SpotParts<PlacePurchase> parts;
  // A remaining price of 400 gives a take of 60, which leaves 240 of the 300 items to slide.
  StartRun(300, 0, [&] { parts = Spot("Spot", kSpotAt, 400); });
  WaitUnlock();
  Frames(30);  // the pile has settled
  StepOn(*parts.spot);
  // Read just before the take, so that tweens already there, such as those of the hero's pile, do
  // not count.
  const int slots = rt->Tweens().SlotCount();
  // Stops in the very frame of the take, while the tweens it made still hold their slots.
  for (int frame = 0; frame < 120 && parts.spot->Cost() == 400; ++frame) Frames(1);
  ASSERT_EQ(parts.spot->Cost(), 340) << "one take of 60";
  // Each paid item flies (a move and a turn) and each of the 240 left slides once; a re-lay
  // after every item paid held 60 times the pile in one frame, near 15,000 tweens.
  EXPECT_LE(rt->Tweens().SlotCount() - slots, 60 * 2 + 240 + 10);
}

TEST_F(PlacePurchaseTest, PayingBeginsAfterThreeQuartersOfASecondAndTakesEverySeventhFrame) {
  PlacePurchase* spot = nullptr;
  StartRun(100, 0, [&] { spot = Spot("Wall", kSpotAt, 30).spot; });
  WaitUnlock();
  StepOn(*spot);
  Frames(1);
  EXPECT_TRUE(spot->PlayerDetected());
  Frames(6);  // 0.75 s of standing
  EXPECT_FALSE(spot->Activated());
  // Six frames of 0.125 s make exactly 0.75 s, which is not yet enough; the wait ends in the frame
  // after.
  Frames(1);
  EXPECT_TRUE(spot->Activated());
  EXPECT_EQ(spot->Cost(), 30);
  // The frame that activated the spot already counted as the first of seven, so the first take
  // comes one frame sooner than the later ones.
  EXPECT_EQ(FramesUntilTake(*spot), 6);
  EXPECT_EQ(spot->Cost(), 28);
  EXPECT_EQ(FramesUntilTake(*spot), 7);
  EXPECT_EQ(FramesUntilTake(*spot), 7);
  // With 30 left each take is 2 items, so three takes bring the price to 24 and the stack to 94.
  EXPECT_EQ(spot->Cost(), 24);
  EXPECT_EQ(Money(), 94);
}

TEST_F(PlacePurchaseTest, LeavingResetsTheWaitButNotTheFrameCounter) {
  PlacePurchase* spot = nullptr;
  StartRun(100, 0, [&] { spot = Spot("Wall", kSpotAt, 30).spot; });
  WaitUnlock();
  StepOn(*spot);
  EXPECT_EQ(FramesUntilTake(*spot), 14) << "detection, six frames of waiting, seven of counting";
  // Two frames bring the counter to 2, and the frame that notices the leaving makes it 3.
  Frames(2);
  StepOff();  // the frame that notices it counts once more: the counter stands at 3
  Frames(2);
  EXPECT_FALSE(spot->PlayerDetected());
  EXPECT_FALSE(spot->Activated());

  StepOn(*spot);
  Frames(7);
  EXPECT_FALSE(spot->Activated()) << "the whole wait again";
  Frames(1);
  EXPECT_TRUE(spot->Activated());
  EXPECT_EQ(spot->Cost(), 28);
  // The activating frame counts 4, and three more reach 7. Had leaving cleared the counter, this
  // would be 6 as on a first visit.
  EXPECT_EQ(FramesUntilTake(*spot), 3) << "the counter went on from 3";
}

TEST_F(PlacePurchaseTest, AHeroOnTheSpotDuringItsFirstSecondIsNotNoticedUntilItStepsOnAgain) {
  StartRun(100, 0);
  Frames(1);
  // A spot that appears under the hero's feet, and one the hero walks onto at once.
  hero->GetTransform().SetPosition(kSpotAt);
  PlacePurchase* under = Spot("Under", kSpotAt, 30).spot;
  // 2.5 s, well past the first second, so the lock alone no longer explains why the hero goes
  // unnoticed: it did not step on after the lock ended.
  Frames(20);
  EXPECT_FALSE(under->PlayerDetected());
  EXPECT_EQ(under->Cost(), 30);

  StepOff();
  PlacePurchase* early = Spot("Early", {-3.f, 0.f, 0.f}, 30).spot;
  // Only 0.25 s, so the hero arrives while the spot is still locked.
  Frames(2);
  StepOn(*early);
  Frames(20);
  EXPECT_FALSE(early->Locked());
  EXPECT_FALSE(early->PlayerDetected());
  EXPECT_EQ(early->Cost(), 30);

  StepOff();
  Frames(1);
  StepOn(*early);
  // 40 is the search limit, so a smaller result means that a take really happened.
  EXPECT_LT(FramesUntilTake(*early), 40);
  EXPECT_EQ(early->Cost(), 28);
  EXPECT_EQ(under->Cost(), 30);
}

TEST_F(PlacePurchaseTest, OnlyItemsOfTheSpotsCurrencyArePaidAndAShortStackGoesInOneTake) {
  struct Case {
    const char* name;
    ItemType currency;
    int money;
    int badges;
    int costAfter;  // after the first take frame
  };
  const Case cases[] = {
      {"nothing carried", ItemType::Money, 0, 0, 150},
      {"badges for a money spot", ItemType::Money, 0, 20, 150},
      {"money for a badge spot", ItemType::BadgeDNA, 20, 0, 150},
      {"3 items for a take of 14", ItemType::Money, 3, 0, 147},
      {"badges for a badge spot", ItemType::BadgeDNA, 5, 40, 136},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacePurchase* spot = nullptr;
    StartRun(c.money, c.badges, [&] {
      spot = Spot<PlacePurchase>("Spot", kSpotAt, 150, [&](PlacePurchase& s) {
               s._consumableType = c.currency;
             }).spot;
    });
    WaitUnlock();
    StepOn(*spot);
    // The exact frame of the first take: one for detection, six of waiting, seven of counting.
    Frames(14);
    EXPECT_EQ(spot->Cost(), c.costAfter);
    const int paid = 150 - c.costAfter;
    const bool money = c.currency == ItemType::Money;
    EXPECT_EQ(Money(), c.money - (money ? paid : 0));
    EXPECT_EQ(Badges(), c.badges - (money ? 0 : paid));
    EXPECT_EQ(Carried(ItemType::Money), Money());
    EXPECT_EQ(Carried(ItemType::BadgeDNA), Badges());
    Frames(7);
    // In the last case a second 14 follows, 136 to 122. The others carry nothing more of the
    // currency, so their price has to stand still.
    EXPECT_EQ(spot->Cost(), c.costAfter == 136 ? 122 : c.costAfter) << "the next take";
    // The order matters: a run saves as it ends, so clearing the store first would let this case's
    // values leak into the next.
    rt.reset();
    store.DeleteAll();
  }
}

TEST_F(PlacePurchaseTest, APriceNeverFallsBelowOneItemAtCreation) {
  struct Case {
    int price;
    int stored;  // "SpentMoneySpot", 0 for none
    int cost;
    int initCost;
  };
  // The cost is the price less the stored payment, never below 1: 300 - 120 = 180, while 300 - 900
  // still asks for 1. A negative payment counts as none, and InitCost() keeps the price as given,
  // even 0.
  const Case cases[] = {{0, 0, 1, 0},       {300, 120, 180, 300}, {300, 300, 1, 300},
                        {300, 900, 1, 300}, {300, -40, 300, 300}, {1, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("price " + std::to_string(c.price) + ", paid " + std::to_string(c.stored));
    if (c.stored != 0) store.SetInt("SpentMoneySpotSpot", c.stored);
    SpotParts<PlacePurchase> parts;
    StartRun(0, 0, [&] { parts = Spot("Spot", kSpotAt, c.price); });
    EXPECT_EQ(parts.spot->Cost(), c.cost);
    EXPECT_EQ(parts.spot->InitCost(), c.initCost);
    EXPECT_EQ(parts.price->text, std::to_string(c.cost));
    // Even a price that is fully covered by the stored payment does not count as sold; one more
    // item has to be paid.
    EXPECT_FALSE(parts.spot->Saled());
    rt.reset();
    store.DeleteAll();
  }
}

TEST_F(PlacePurchaseTest, ASpotPricedZeroInTheEditorStillTakesOneItem) {
  PlacePurchase* spot = nullptr;
  StartRun(5, 0, [&] { spot = Spot("Free", kSpotAt, 0).spot; });
  // Without a hero on it, the spot must not sell itself for nothing.
  Frames(20);
  EXPECT_FALSE(spot->Saled());
  WaitUnlock();
  StepOn(*spot);
  FramesUntil([&] { return spot->Saled(); }, 40);
  EXPECT_TRUE(spot->Saled());
  EXPECT_EQ(Money(), 4);
}

TEST_F(PlacePurchaseTest, APartialPaymentIsStoredOnPauseAndRestoredAfterARestart) {
  const auto build = [&] { Spot("Gate", kSpotAt, 300); };
  StartRun(120, 0, build);
  auto* spot = rt->GetWorld().FindObject("Gate")->GetComponent<PlacePurchase>();
  WaitUnlock();
  StepOn(*spot);
  // Takes fall in frames 14 and 21: 300 to 240, then 240 to 180. The stack is empty after that, so
  // the remaining frames change nothing.
  Frames(40);
  ASSERT_EQ(spot->Cost(), 180) << "two takes of 60 emptied the stack";
  // Committed with the money it took, not only at the pause.
  EXPECT_EQ(store.GetInt("SpentMoneySpotGate"), 120);
  EXPECT_FALSE(store.HasUnsavedChanges());
  rt->AppPause(true);
  EXPECT_EQ(store.GetInt("SpentMoneySpotGate"), 120);
  rt->AppPause(false);
  Frames(1);

  Restart(build);
  // Looked up again, since the restart built a new spot and the old pointer belongs to the ended
  // run.
  spot = rt->GetWorld().FindObject("Gate")->GetComponent<PlacePurchase>();
  EXPECT_EQ(spot->Cost(), 180);
  EXPECT_EQ(spot->InitCost(), 300);
  EXPECT_EQ(spot->SpentMoney(), 120);
  EXPECT_EQ(spot->_costDisplay->text, "180");
  EXPECT_EQ(Money(), 0);
  EXPECT_FALSE(store.HasKey("OpenSpotGate"));
}

TEST_F(PlacePurchaseTest, ABoughtSpotComesBackBoughtWithoutReportConfettiOrHaptic) {
  struct Case {
    const char* name;
    bool unlockedAtStart;
  };
  for (const Case& c : {Case{"paid in an earlier run", false}, Case{"unlocked at start", true}}) {
    SCOPED_TRACE(c.name);
    int purchased = 0;
    PlacePurchase* spot = nullptr;
    const auto build = [&] {
      spot = Spot<PlacePurchase>("Tower", kSpotAt, 2, [&](PlacePurchase& s) {
               s._unlockedAtStart = c.unlockedAtStart;
               // Subscribed inside the build, because a spot that starts as bought raises the
               // event while the run is starting.
               s.Purchased.Subscribe(nullptr, [&] { ++purchased; });
             }).spot;
    };
    if (c.unlockedAtStart) {
      StartRun(0, 0, build);
    } else {
      StartRun(2, 0, build);
      WaitUnlock();
      StepOn(*spot);
      FramesUntil([&] { return spot->Saled(); }, 40);
      ASSERT_TRUE(spot->Saled());
      // The counter belongs to the test and outlives the run, so the real purchase is taken out of
      // it before the restart.
      purchased = 0;
      Restart(build);
    }
    EXPECT_FALSE(spot->Object().ActiveSelf());
    EXPECT_TRUE(spot->Saled());
    EXPECT_TRUE(spot->_objectSaled.Get()->ActiveSelf());
    // Restoring raises Purchased once as well, so listeners can set themselves up as after a real
    // purchase.
    EXPECT_EQ(purchased, 1);
    EXPECT_TRUE(Design().empty());
    EXPECT_TRUE(Confetti().empty());
    EXPECT_EQ(Played("MediumImpact"), 0);
    EXPECT_EQ(Heard(GameSound::Purchase), 0) << "a spot restored as bought makes no sound";
    rt.reset();
    store.DeleteAll();
  }
}

TEST_F(PlacePurchaseTest, TheLastItemsFinishTheirFlightAfterTheSpotHasGone) {
  PlacePurchase* spot = nullptr;
  StartRun(3, 0, [&] { spot = Spot("Last", kSpotAt, 1).spot; });
  WaitUnlock();
  StepOn(*spot);
  FramesUntil([&] { return spot->Saled(); }, 40);
  // The spot is inactive from here on, so the item's flight has to go on without it.
  ASSERT_FALSE(spot->Object().ActiveSelf());
  ASSERT_EQ(spot->Consumables.size(), 1u);
  // The reference turns false once the item is destroyed, which lets the test watch it past its
  // end.
  const engine::Ref<Item> last = spot->Consumables.front();
  ASSERT_TRUE(last);
  const glm::vec3 target = spot->_consumableTarget.Get()->GetTransform().Position();
  EXPECT_GT(glm::distance(last->GetTransform().Position(), target), 0.01f) << "still flying";
  Frames(2);  // the flight's 0.25 s
  EXPECT_TRUE(last);
  Frames(2);  // into the spot
  EXPECT_FALSE(last);
  EXPECT_TRUE(spot->Consumables.empty());
  EXPECT_EQ(Money(), 2);
}

TEST_F(PlacePurchaseTest, EachTakePulsesThePriceOnce) {
  SpotParts<PlacePurchase> parts;
  StartRun(100, 0, [&] { parts = Spot("Wall", kSpotAt, 30); });
  WaitUnlock();
  StepOn(*parts.spot);
  FramesUntilTake(*parts.spot);
  EXPECT_TRUE(parts.spot->IsScaling());
  engine::Transform& price = parts.price->GetTransform();
  Frames(1);
  // After one frame the swelling is 0.125 s into its 0.16 s, so the scale is about 1.195 on its
  // way to 1.25.
  EXPECT_NEAR(price.LocalScale().x, 1.f + 0.25f * 0.125f / 0.16f, 1e-4f) << "swelling";
  Frames(2);
  EXPECT_EQ(price.LocalScale(), glm::vec3(1.f));
  EXPECT_FALSE(parts.spot->IsScaling());
}

TEST_F(PlacePurchaseTest, UnlockingForAControlBuysAtOnceWithTwoConfettis) {
  SpotParts<PlacePurchase> parts;
  StartRun(0, 0, [&] { parts = Spot("Gift", kSpotAt, 500); });
  // Needs no hero, no items and no waiting: the run has just started with an empty stack.
  parts.spot->UnlockRewarded();
  EXPECT_TRUE(parts.spot->Saled());
  EXPECT_TRUE(parts.sold->ActiveSelf());
  EXPECT_EQ(Confetti().size(), 2u);
  EXPECT_EQ(Count(Design(), "Gift unlocked:Level 1:D D0"), 1);
  // The stored key is read after a frame, unlike the state above, which has to be right within the
  // call.
  Frames(1);
  EXPECT_EQ(store.GetInt("OpenSpotGift"), 1);
}

}  // namespace
