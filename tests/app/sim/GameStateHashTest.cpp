/*
 * Pins down which differences app::GameStateHash and engine::StateHash must show and which they
 * must ignore. PlaygroundRun plays the playground to a fixed point, so that runs built alike share
 * one hash; Changes lists small edits to such a run, and each has to move the hash. Some edits
 * reach the game through the global GameData::Instance, and the tests keep only one PlaygroundRun
 * alive at a time. The last test feeds engine::StateHash values directly, without a game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/GameRunSetup.h"
#include "app/sim/GameStateHash.h"
#include "app/sim/SimSummary.h"
#include "base/PlacePurchase.h"
#include "combat/Capsule.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/math/StateHash.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/TempDir.h"
#include "units/Player.h"
#include "units/UnitInventory.h"

using testing_support::TempDir;

namespace {

// The playground after 100 frames of seed 11: the heaps thrown and lying, the capsule
// producing, the spots waiting, the hero standing with nothing on its back.
struct PlaygroundRun {
  // Declared before runtime and therefore destroyed after it, so the directory object outlives the
  // run whose data lies in it.
  TempDir dir;
  std::unique_ptr<engine::Runtime> runtime;

  PlaygroundRun() {
    app::SimOptions options;
    options.sim = true;
    options.scene = "playground";
    options.dataDir = dir / "data";
    options.seed = 11;
    int exitCode = 0;
    runtime = app::OpenGameRun(options, exitCode);
    // A constructor has no result to report failure with, so runtime stays null. Hash and First
    // dereference it unchecked, which is why each test asserts on it first.
    if (!runtime) return;
    for (int i = 0; i < 100; ++i) runtime->Tick(1.0 / 60.0);
  }

  uint64_t Hash() { return app::GameStateHash(*runtime); }

  // The first component of type T, active or not, that `fits`.
  template <class T>
  T* First(const std::function<bool(const T&)>& fits = [](const T&) { return true; }) {
    std::vector<T*> found;
    runtime->GetWorld().FindObjectsOfType(found, true);
    for (T* t : found) {
      if (fits(*t)) return t;
    }
    return nullptr;
  }
  Player& Hero() { return *GameData::Instance->Player.Get(); }
};

// One edit to a run, with the name that failure messages print for it.
struct Change {
  const char* part;
  std::function<bool(PlaygroundRun&)> apply;  // false when the run has nothing to change
};

std::vector<Change> Changes() {
  return {
      {"a transform",
       [](PlaygroundRun& r) {
         engine::Transform& t = r.Hero().GetTransform();
         // A shift of 0.001 on one axis has to show, so positions cannot be rounded coarsely
         // before they are hashed.
         t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.001f, 0.f, 0.f));
         return true;
       }},
      {"a screen element's rectangle",
       [](PlaygroundRun& r) {
         auto* rect = r.First<engine::RectTransform>();
         if (!rect) return false;
         rect->anchoredPosition.x += 1.f;
         return true;
       }},
      {"a unit's health",
       [](PlaygroundRun& r) {
         r.Hero().CurrentHP -= 1;
         return true;
       }},
      {"a counter",
       [](PlaygroundRun&) {
         Consumable& money = *GameData::Instance->Money();
         // Sets the counter directly; the next entry goes through the hero's UnitInventory
         // instead.
         money.Set(money.Count() + 1);
         return true;
       }},
      {"the stack",
       [](PlaygroundRun& r) {
         r.Hero().UnitInventory()->Add(ItemType::Money, 1);
         return true;
       }},
      {"a spot's price",
       [](PlaygroundRun& r) {
         // A cost above 1 is asked for so that one less still leaves something to pay, as when 2
         // becomes 1.
         auto* spot = r.First<PlacePurchase>([](const PlacePurchase& p) { return p.Cost() > 1; });
         if (!spot) return false;
         spot->SetCurrentCost(spot->Cost() - 1);
         return true;
       }},
      {"a capsule's production timer",
       [](PlaygroundRun& r) {
         // Only a capsule in the middle of production has a running timer for the extra frame to
         // move on.
         auto* capsule = r.First<Capsule>([](const Capsule& c) { return c.CreatingMonster(); });
         if (!capsule) return false;
         capsule->OnFrame();  // one more frame of production, nothing else of the run
         return true;
       }},
      {"a body's velocity",
       [](PlaygroundRun& r) {
         auto* body = r.First<engine::RigidBody>(
             [](const engine::RigidBody& b) { return !b.IsKinematic(); });
         if (!body) return false;
         body->SetVelocity(body->Velocity() + glm::vec3(0.f, 0.5f, 0.f));
         return true;
       }},
      {"an object's active flag",
       [](PlaygroundRun& r) {
         engine::SceneObject& o = r.First<Capsule>()->Object();
         o.SetActive(!o.ActiveSelf());
         return true;
       }},
      {"the random source",
       [](PlaygroundRun& r) {
         // The number drawn is thrown away; drawing it is what advances the generator's state.
         r.runtime->GetRandom().NextUInt();
         return true;
       }},
      {"the presentation's random source",
       [](PlaygroundRun& r) {
         r.runtime->GetPresentationRandom().NextUInt();
         return true;
       }},
      {"the clock",
       [](PlaygroundRun& r) {
         // No time passes here, so the time scale by itself has to count as state.
         r.runtime->GetClock().SetTimeScale(0.5f);
         return true;
       }},
  };
}

}  // namespace

TEST(GameStateHash, TwoRunsOfTheSameSeedHashTheSameAndAFrameMoreDoesNot) {
  uint64_t first = 0;
  {
    PlaygroundRun run;
    ASSERT_NE(run.runtime, nullptr);
    first = run.Hash();
    EXPECT_EQ(run.Hash(), first) << "hashing changed the state";
  }
  {
    PlaygroundRun again;
    ASSERT_NE(again.runtime, nullptr);
    EXPECT_EQ(again.Hash(), first);
    again.runtime->Tick(1.0 / 60.0);
    EXPECT_NE(again.Hash(), first) << "a frame more left the state as it was";
  }
}

TEST(GameStateHash, ASummaryWithoutTheHashDiffersFromTheReportsOnlyByIt) {
  PlaygroundRun run;
  ASSERT_NE(run.runtime, nullptr);
  // The false leaves stateHash empty; the call below relies on the default, which fills it in.
  const app::SimSummary line = app::TakeSummary(*run.runtime, {}, false);
  app::SimSummary report = app::TakeSummary(*run.runtime);
  EXPECT_TRUE(line.stateHash.empty());
  EXPECT_EQ(report.stateHash, engine::StateHash::Hex(run.Hash()));
  // Line() has to agree while the report still carries its hash, so it may not print it. Json() is
  // compared only after the hash is cleared.
  EXPECT_EQ(report.Line(), line.Line());
  report.stateHash.clear();
  EXPECT_EQ(report.Json(), line.Json());
}

TEST(GameStateHash, ChangingAnyOnePartOfTheStateChangesTheHash) {
  uint64_t untouched = 0;
  {
    PlaygroundRun run;
    ASSERT_NE(run.runtime, nullptr);
    untouched = run.Hash();
  }
  for (const Change& change : Changes()) {
    PlaygroundRun run;
    ASSERT_NE(run.runtime, nullptr);
    // Each change gets a run of its own, so edits do not add up. The run must match the untouched
    // hash first, or a difference afterwards would not prove that the change caused it.
    ASSERT_EQ(run.Hash(), untouched) << change.part;
    ASSERT_TRUE(change.apply(run)) << change.part << ": the playground has nothing to change";
    EXPECT_NE(run.Hash(), untouched) << change.part;
  }
}

TEST(StateHash, ValuesGoInByTheirBitsInAFixedWidth) {
  struct Case {
    const char* what;
    std::function<void(engine::StateHash&)> a, b;
    bool equal;
  };
  // The float -0 has its sign bit set and +0 does not, and the two NaNs may differ in their
  // payload, so equal hashes need such values brought to one form first. "ab", "c" and "a", "bc"
  // both join to "abc", so the hash also has to take in where each text ends.
  const std::vector<Case> cases = {
      {"-0 and +0", [](auto& h) { h.Add(-0.f); }, [](auto& h) { h.Add(0.f); }, true},
      {"two NaNs", [](auto& h) { h.Add(std::nanf("1")); }, [](auto& h) { h.Add(std::nanf("2")); },
       true},
      {"an int and the same int64", [](auto& h) { h.Add(7); }, [](auto& h) { h.Add(int64_t{7}); },
       true},
      {"neighbouring floats", [](auto& h) { h.Add(1.f); },
       [](auto& h) { h.Add(std::nextafter(1.f, 2.f)); }, false},
      {"a float and its double", [](auto& h) { h.Add(0.5f); }, [](auto& h) { h.Add(0.5); }, false},
      {"texts split differently", [](auto& h) { h.Add("ab"), h.Add("c"); },
       [](auto& h) { h.Add("a"), h.Add("bc"); }, false},
      {"the order of two values", [](auto& h) { h.Add(1), h.Add(2); },
       [](auto& h) { h.Add(2), h.Add(1); }, false},
  };
  for (const Case& c : cases) {
    // Both start from the same initial value, so a difference can only come from what the case
    // adds.
    engine::StateHash a, b;
    c.a(a);
    c.b(b);
    EXPECT_EQ(a.Value() == b.Value(), c.equal) << c.what;
  }
  // FNV-1a of nothing, and the printed form: 16 digits, leading zeros kept.
  EXPECT_EQ(engine::StateHash().Hex(), "cbf29ce484222325");
  // 0xabc has 3 hex digits, so 13 zeros go in front to make 16.
  EXPECT_EQ(engine::StateHash::Hex(0xabc), "0000000000000abc");
}
