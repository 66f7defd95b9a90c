/*
 * Checks how the base's upgrade level opens capsules and other places. Each test builds its scene
 * inside a run through Start, raises the level with base->Buy(true) instead of having a hero pay,
 * then reads which objects are active and what the hints say. The capsule locks take their
 * required levels from the lists in the handler, so tests with such locks make the handler first;
 * a LockSpot carries a required level of its own. Two tests also begin from a saved level, since
 * what was opened has to be open again in a later run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CapsulesHandler.h"
#include "base/LockCapsule.h"
#include "base/LockSpot.h"
#include "engine/log/Log.h"
#include "tests/base/SpotsFixture.h"

using namespace spots_test;

namespace {

/// The base upgrade spot (the hub's `BaseUpgrade`) and, for the handler, four capsule purchase
/// spots (plain objects, hidden) each with a locked sign shown in its place.
class CapsuleLocksTest : public SpotsFixture {
 protected:
  PlaceUpgrade* base = nullptr;
  CapsulesHandler* handler = nullptr;
  // Entry i here and entry i of `locked` belong to the same capsule; the handler receives both
  // lists in this order, so the indexes must stay in step.
  std::vector<engine::SceneObject*> purchase;
  std::vector<engine::SceneObject*> locked;

  /// A run whose base upgrade is saved at `baseLevel` (0: nothing saved); `build` adds more.
  void Start(int baseLevel = 0, const std::function<void()>& build = {}) {
    // Written before StartRun because the spot takes its level from the store as the run is built.
    // With 0 the key stays absent and the base begins at level 1.
    if (baseLevel > 0) store.SetInt("Base_lvl", baseLevel);
    StartRun(0, 0, [&] {
      // The base is made before build() runs, so that MakeHandler can already pass it to the
      // handler.
      base = Spot<PlaceUpgrade>("BaseUpgrade", {8.f, 0.f, 8.f}, 0, [](PlaceUpgrade& s) {
               s._name = "Base";
               s._upgradesCost = {0, 10, 10, 10, 10, 10, 10};
             }).spot;
      hub->BaseUpgrade = base;
      if (build) build();
    });
  }
  void MakeHandler() {
    engine::World& world = rt->GetWorld();
    handler = &world.CreateObject("CapsulesHandler").AddComponent<CapsulesHandler>();
    handler->_monstersBaseUpgrade = base;
    purchase.clear();
    locked.clear();
    for (int i = 0; i < 4; ++i) {
      engine::SceneObject& spot = world.CreateObject("CapsuleSpot" + std::to_string(i));
      engine::SceneObject& sign = world.CreateObject("CapsuleLocked" + std::to_string(i));
      // The first capsule is never locked.
      spot.SetActive(i == 0);
      sign.SetActive(i != 0);
      purchase.push_back(&spot);
      locked.push_back(&sign);
      handler->_capsulesPurchaseSpot.emplace_back(&spot);
      handler->_capsulesLockedSpot.emplace_back(&sign);
    }
  }
  /// Which of the four purchase spots show, as a text like "1100".
  std::string Shown() const {
    std::string s;
    for (size_t i = 0; i < purchase.size(); ++i) {
      // Each reading also checks the swap: one of the pair shows and the other does not. This does
      // not hold for a bought spot, where both are hidden, so Shown() cannot be used after a
      // purchase.
      EXPECT_NE(purchase[i]->ActiveSelf(), locked[i]->ActiveSelf()) << "spot " << i;
      s += purchase[i]->ActiveSelf() ? '1' : '0';
    }
    return s;
  }
};

TEST_F(CapsuleLocksTest,
       WithTheDefaultListsTheSpotsOfCapsulesTwoToFourShowAtBaseLevelsThreeFourSix) {
  Start(0, [&] { MakeHandler(); });
  EXPECT_EQ(handler->CapsuleUnlockBaseLevel, (std::vector<int>{3, 4, 6}));
  EXPECT_EQ(Shown(), "1000");
  // With the list {3, 4, 6}, level 3 reveals the second spot, level 4 the third and level 6 the
  // fourth. Levels 5 and 7 are not in the list, which is why two texts repeat.
  const char* expected[] = {"1000", "1100", "1110", "1110", "1111", "1111"};  // levels 2..7
  for (const char* shown : expected) {
    base->Buy(true);
    SCOPED_TRACE("base level " + std::to_string(base->UpgradeLevel()));
    EXPECT_EQ(Shown(), shown) << "revealed at once, in the step itself";
  }
}

TEST_F(CapsuleLocksTest, AtTheStartTheSavedBaseLevelRevealsItsSpotsAndARevealedSpotIsLeftAlone) {
  // Level 4 meets the entries 3 and 4 but not 6, so two more spots show beside the first.
  Start(4, [&] { MakeHandler(); });
  Frames(1);
  EXPECT_EQ(Shown(), "1110");
  // Bought, the second capsule's spot put itself away; later steps do not bring it back.
  purchase[1]->SetActive(false);
  base->Buy(true);
  // Read directly, because Shown() would fail on a pair that is hidden on both sides.
  EXPECT_FALSE(purchase[1]->ActiveSelf());
  EXPECT_FALSE(locked[1]->ActiveSelf());
}

TEST_F(CapsuleLocksTest, ALockOnAPurchaseSpotNamesTheBaseLevelThatRevealsIt) {
  std::vector<LockCapsule*> locks;
  // Capturing begins before the run, so a warning logged while the locks start is caught too.
  engine::LogCapture log;
  Start(0, [&] {
    MakeHandler();
    // The index counts entries of the unlock list, which has three: 0 and 2 are its ends, and 3 is
    // the first index past it.
    for (int index : {0, 2, 3}) {
      engine::SceneObject& o = rt->GetWorld().CreateObject("Lock" + std::to_string(index));
      auto& lock = o.AddComponent<LockCapsule>();
      lock._capsuleIndex = index;
      lock._hintDisplay =
          &rt->GetWorld().CreateObject("Hint", &o.GetTransform()).AddComponent<engine::Text>();
      // A text set beforehand tells a hint that was left alone from one that was written as empty.
      lock._hintDisplay->text = "unchanged";
      locks.push_back(&lock);
    }
  });
  EXPECT_EQ(locks[0]->_hintDisplay->text, "Base level 3") << "index 0 is the second capsule";
  EXPECT_EQ(locks[1]->_hintDisplay->text, "Base level 6");
  EXPECT_EQ(locks[2]->_hintDisplay->text, "unchanged") << "there is no fifth capsule";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "capsule index 3"));
}

TEST_F(CapsuleLocksTest, ALockOnAnUpgradeSpotShowsInsteadOfItWhileTheBaseLevelIsTooLow) {
  engine::SceneObject* place = nullptr;
  LockCapsule* lock = nullptr;
  Start(0, [&] {
    MakeHandler();
    // Entry n - 1 is the base level needed for capsule level n: Display(3) reads the third entry,
    // 4, and Display(5) the fifth, 7. Capsule level 6 has no entry.
    handler->Capsule2UpgradeBaseLevel = {1, 2, 4, 5, 7};
    place = &rt->GetWorld().CreateObject("Capsule2Upgrade");
    engine::SceneObject& o = rt->GetWorld().CreateObject("Capsule2Lock");
    lock = &o.AddComponent<LockCapsule>();
    lock->_capsuleUpgrade = true;
    // On an upgrade spot index 1 means the second capsule, whereas on a purchase spot index 0
    // does.
    lock->_capsuleIndex = 1;
    lock->_capsuleUpgradePlace = place;
    lock->_hintDisplay =
        &rt->GetWorld().CreateObject("Hint", &o.GetTransform()).AddComponent<engine::Text>();
  });
  EXPECT_EQ(lock->_hintDisplay->text, "") << "a lock on an upgrade spot writes only when shown";
  struct Case {
    int baseLevel, capsuleLevel;
    bool lockShown, placeShown;
    const char* hint;
  };
  // The cases share one run and must stay in this order: the base level can only rise, and a
  // hidden lock keeps the hint of the last case that showed it. In the last case the list has run
  // out, so neither the lock nor the place shows.
  const Case cases[] = {
      {1, 1, false, true, ""},
      {1, 2, true, false, "Base level 2"},
      {2, 2, false, true, "Base level 2"},
      {2, 3, true, false, "Base level 4"},
      {4, 5, true, false, "Base level 7"},
      {4, 6, false, false, "Base level 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("base " + std::to_string(c.baseLevel) + ", capsule " +
                 std::to_string(c.capsuleLevel));
    while (base->UpgradeLevel() < c.baseLevel) base->Buy(true);
    lock->Display(c.capsuleLevel);
    EXPECT_EQ(lock->Object().ActiveSelf(), c.lockShown);
    EXPECT_EQ(place->ActiveSelf(), c.placeShown);
    EXPECT_EQ(lock->_hintDisplay->text, c.hint);
  }
  lock->_capsuleIndex = 4;  // no such capsule: nothing required
  EXPECT_EQ(lock->RequiredBaseLevel(2), 0);
}

TEST_F(CapsuleLocksTest, ALockSpotOpensAtItsBaseLevelAndStaysOpen) {
  LockSpot* lock = nullptr;
  LockSpot* bare = nullptr;
  engine::SceneObject* hidden = nullptr;
  engine::SceneObject* other = nullptr;
  Start(0, [&] {
    engine::World& world = rt->GetWorld();
    hidden = &world.CreateObject("CannonPlace");
    engine::SceneObject& o = world.CreateObject("CannonLock");
    lock = &o.AddComponent<LockSpot>();
    lock->_spotLocked = hidden;
    lock->_requiredBaseLevel = 3;
    lock->_hintDisplay =
        &world.CreateObject("Hint", &o.GetTransform()).AddComponent<engine::Text>();
    // A lock without a hint, already open at the start.
    other = &world.CreateObject("ShopPlace");
    // Hidden at first, so that finding it active proves that the lock opened it.
    other->SetActive(false);
    bare = &world.CreateObject("ShopLock").AddComponent<LockSpot>();
    bare->_spotLocked = other;
    // The base starts at level 1, so this requirement is met before any step.
    bare->_requiredBaseLevel = 1;
  });
  EXPECT_EQ(lock->_hintDisplay->text, "Base level 3");
  EXPECT_TRUE(lock->Object().ActiveSelf());
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_FALSE(bare->Object().ActiveSelf());
  EXPECT_TRUE(other->ActiveSelf());

  // The first step reaches level 2, one short of the required 3; the second reaches 3 and opens
  // the lock, and the third checks that level 4 does not close it.
  base->Buy(true);
  EXPECT_TRUE(lock->Object().ActiveSelf());
  base->Buy(true);
  EXPECT_FALSE(lock->Object().ActiveSelf()) << "opened in the step itself";
  EXPECT_TRUE(hidden->ActiveSelf());
  base->Buy(true);
  EXPECT_FALSE(lock->Object().ActiveSelf());
  EXPECT_TRUE(hidden->ActiveSelf());
  // The scene is built anew with the place hidden, so the saved level 4 alone has to open it. The
  // pointers are set again because they referred to objects of the ended run.
  Restart([&] {
    base = Spot<PlaceUpgrade>("BaseUpgrade", {8.f, 0.f, 8.f}, 0, [](PlaceUpgrade& s) {
             s._name = "Base";
             s._upgradesCost = {0, 10, 10, 10, 10, 10, 10};
           }).spot;
    hub->BaseUpgrade = base;
    engine::World& world = rt->GetWorld();
    hidden = &world.CreateObject("CannonPlace");
    hidden->SetActive(false);
    lock = &world.CreateObject("CannonLock").AddComponent<LockSpot>();
    lock->_spotLocked = hidden;
    lock->_requiredBaseLevel = 3;
  });
  EXPECT_FALSE(lock->Object().ActiveSelf()) << "the saved base level keeps it open";
  EXPECT_TRUE(hidden->ActiveSelf());
}

}  // namespace
