/*
 * Pins down how a Consumable counts, raises Changed and saves itself. The counter writes to the
 * preferences of the current Runtime under its item type's name, so each test makes the Runtime
 * before using a counter. The saved amount is the count plus the part that was dropped, and an
 * operation that changes it also commits it. Set and Update stand apart: Set changes the count
 * without raising or saving, and Update raises without saving.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "core/Consumable.h"
#include "engine/Runtime.h"

using engine::LogLevel;

namespace {

// Counts the raises of a counter and the amount each one saw.
struct ChangeRecorder {
  explicit ChangeRecorder(Consumable& c) : counter(c) {
    // The count is read during the raise, so the list keeps passing values such as the negative
    // amount of an overdraft, which Count no longer shows afterwards.
    counter.Changed.Subscribe(this, [this] { seen.push_back(counter.Count()); });
  }
  // The callback holds this recorder's address, so it has to be removed before the recorder goes.
  // Declaring the recorder after its counter makes it end first, while the counter still exists.
  ~ChangeRecorder() { counter.Changed.UnsubscribeAll(this); }
  Consumable& counter;
  std::vector<int> seen;
};

}  // namespace

TEST(Consumable, StartAmountBelowOneStartsAtZero) {
  engine::Runtime rt;
  EXPECT_EQ(Consumable(-4, ItemType::Money).Count(), 0);
  EXPECT_EQ(Consumable(0, ItemType::Money).Count(), 0);
  EXPECT_EQ(Consumable(12, ItemType::Money).Count(), 12);
}

TEST(Consumable, ZeroAndNegativeAmountsChangeRaiseAndStoreNothing) {
  // Set is in the list too: Set(0) is ignored, so it cannot be used to empty a counter.
  const std::vector<std::function<void(Consumable&)>> operations = {
      [](Consumable& c) { c.Add(0); },    [](Consumable& c) { c.Add(-1); },
      [](Consumable& c) { c.Spend(0); },  [](Consumable& c) { c.Spend(-1); },
      [](Consumable& c) { c.Set(0); },    [](Consumable& c) { c.Set(-5); },
      [](Consumable& c) { c.Drop(0); },   [](Consumable& c) { c.Drop(-2); },
      [](Consumable& c) { c.Regain(0); }, [](Consumable& c) { c.Regain(-2); }};
  for (size_t i = 0; i < operations.size(); ++i) {
    SCOPED_TRACE(i);
    // A new runtime for each operation starts without the key, so finding none afterwards shows
    // that this operation wrote nothing.
    engine::Runtime rt;
    Consumable money(3, ItemType::Money);
    ChangeRecorder changes(money);
    operations[i](money);
    EXPECT_EQ(money.Count(), 3);
    EXPECT_TRUE(changes.seen.empty());
    EXPECT_FALSE(rt.Prefs().HasKey("Money"));
  }
}

TEST(Consumable, AddRaisesThenSavesUnderItsTypeName) {
  engine::Runtime rt;
  Consumable badges(1, ItemType::BadgeDNA);
  ChangeRecorder changes(badges);
  badges.Add(2);
  EXPECT_EQ(changes.seen, std::vector<int>{3});
  EXPECT_EQ(rt.Prefs().GetInt("BadgeDNA", -1), 3);
  EXPECT_FALSE(rt.Prefs().HasKey("Money"));
  // Add commits by itself; the caller has nothing left to save.
  EXPECT_FALSE(rt.Prefs().HasUnsavedChanges());
}

TEST(Consumable, OverdraftRaisesOnceWithTheNegativeAmountLogsAndStoresZero) {
  engine::LogCapture log;
  engine::Runtime rt;
  Consumable money(3, ItemType::Money);
  ChangeRecorder changes(money);
  // 3 - 5 gives -2, which listeners and the warning see; only then does the count become 0, and 0
  // is what ends up stored. Listeners therefore have to cope with a negative count.
  money.Spend(5);
  EXPECT_EQ(changes.seen, std::vector<int>{-2});
  EXPECT_EQ(log.Count(LogLevel::Warning, "Not enough money. Current count: -2"), 1);
  EXPECT_EQ(money.Count(), 0);
  EXPECT_EQ(rt.Prefs().GetInt("Money", -1), 0);
  EXPECT_FALSE(rt.Prefs().HasUnsavedChanges());

  // An exact spend is no overdraft.
  log.Clear();
  money.Add(4);
  money.Spend(4);
  EXPECT_EQ(money.Count(), 0);
  EXPECT_TRUE(log.Records().empty());
}

TEST(Consumable, AddStopsAtTheLargestInt) {
  engine::Runtime rt;
  Consumable money(INT_MAX - 1, ItemType::Money);
  // INT_MAX - 1 plus 5 would overflow an int, so the sum is capped at INT_MAX instead of wrapping
  // to a negative amount.
  money.Add(5);
  EXPECT_EQ(money.Count(), INT_MAX);
  money.Add(INT_MAX);
  EXPECT_EQ(money.Count(), INT_MAX);
  EXPECT_EQ(rt.Prefs().GetInt("Money"), INT_MAX);
  money.Spend(INT_MAX);
  EXPECT_EQ(money.Count(), 0);
}

TEST(Consumable, SetChangesSilentlyAndUpdateRaisesWithoutChanging) {
  engine::Runtime rt;
  Consumable money(2, ItemType::Money);
  ChangeRecorder changes(money);
  money.Set(9);
  EXPECT_EQ(money.Count(), 9);
  EXPECT_TRUE(changes.seen.empty());
  EXPECT_FALSE(rt.Prefs().HasKey("Money"));
  money.Update();
  EXPECT_EQ(changes.seen, std::vector<int>{9});
  EXPECT_FALSE(rt.Prefs().HasKey("Money"));
}

TEST(Consumable, AListenerThatSavesTheStoreCommitsTheNewAmount) {
  // The tutorial saves its steps from `Changed`; that commit must not hold the old amount beside
  // other writes made for the same change (a spot's payment).
  for (const bool spending : {true, false}) {
    SCOPED_TRACE(spending ? "Spend" : "Add");
    engine::Runtime rt;
    Consumable money(5, ItemType::Money);
    std::vector<int> committed;
    // Subscribed under a null owner, which is also what removes it at the end of the pass.
    money.Changed.Subscribe(nullptr, [&] {
      rt.Prefs().Save();
      // Read in the middle of Spend or Add: the new amount, 5 - 2 = 3 or 5 + 2 = 7, must already
      // be in the store when Changed is raised.
      committed.push_back(rt.Prefs().GetInt("Money", -1));
      EXPECT_FALSE(rt.Prefs().HasUnsavedChanges());
    });
    if (spending) {
      money.Spend(2);
    } else {
      money.Add(2);
    }
    EXPECT_EQ(committed, std::vector<int>{spending ? 3 : 7});
    money.Changed.UnsubscribeAll(nullptr);
  }
}

TEST(Consumable, WhatIsDroppedLeavesTheCountButStaysSavedUntilItIsRegained) {
  // Each step: the operation, then the count, the dropped part and the saved amount after it.
  struct Step {
    const char* what;
    std::function<void(Consumable&)> op;
    int count, dropped, saved;
  };
  // In each row saved is count plus dropped. The second drop adds to the first, 4 + 3 = 7.
  // Regaining is not capped at what was dropped: asking for 9 with 7 dropped clears the 7 and
  // still adds all 9 to the count.
  const Step steps[] = {
      {"drop all", [](Consumable& c) { c.Drop(7); }, 0, 7, 7},
      {"gather a new one", [](Consumable& c) { c.Add(1); }, 1, 7, 8},
      {"regain part", [](Consumable& c) { c.Regain(3); }, 4, 4, 8},
      {"pay one", [](Consumable& c) { c.Spend(1); }, 3, 4, 7},
      {"drop again", [](Consumable& c) { c.Drop(3); }, 0, 7, 7},
      {"regain more than dropped", [](Consumable& c) { c.Regain(9); }, 9, 0, 9},
  };
  engine::Runtime rt;
  Consumable money(7, ItemType::Money);
  ChangeRecorder changes(money);
  size_t raised = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.op(money);
    EXPECT_EQ(money.Count(), step.count);
    EXPECT_EQ(money.Dropped(), step.dropped);
    EXPECT_EQ(rt.Prefs().GetInt("Money", -1), step.saved);
    EXPECT_FALSE(rt.Prefs().HasUnsavedChanges());
    ASSERT_EQ(changes.seen.size(), ++raised) << "each change raises once";
    EXPECT_EQ(changes.seen.back(), step.count);
  }
  // A counter made from the store, as at the next start, carries the dropped part again.
  EXPECT_EQ(Consumable(rt.Prefs().GetInt("Money", 0), ItemType::Money).Count(), 9);
}

TEST(Consumable, ADropOfMoreThanTheCountKeepsOnlyTheCount) {
  engine::Runtime rt;
  engine::LogCapture log;
  Consumable badges(2, ItemType::BadgeDNA);
  // Only the 2 that exist move to the dropped part, so a later start cannot find more than was
  // owned. The warning shows the raw result, 2 - 5 = -3.
  badges.Drop(5);
  EXPECT_EQ(badges.Count(), 0);
  EXPECT_EQ(badges.Dropped(), 2);
  EXPECT_EQ(rt.Prefs().GetInt("BadgeDNA", -1), 2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Not enough money. Current count: -3"), 1);
}
