/*
 * Exercises pooled object reuse at two levels: a bare ObjectPool, then the ObjectPoolsHandler that
 * owns several pools. Both fixtures build from lambdas that record every build, so a test tells a
 * reused object from a new one by the count or by its name. An object goes from the template into
 * the queue, out through GetObject and back through AddToPool, or is destroyed through
 * AddToPoolCollectable. Tests of destruction inside a frame use RunInNextFrame, because the state
 * during the frame differs from the state after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/ObjectPool.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "tests/support/FrameAction.h"

using namespace engine;

namespace {

// A pool of copies of a template that numbers what it builds ("coin1", "coin2", ...).
struct PoolFixture : testing::Test {
  // Members are initialized in this order, and each of holder, parent and pool needs the ones
  // above it. Destruction runs the other way, so the pool goes before the world its objects live
  // in.
  Runtime rt;
  int built = 0;
  SceneObject& holder = rt.GetWorld().CreateObject("pools");
  Transform& parent = holder.GetTransform();
  ObjectPool pool{Template("coin",
                           [this](World& w) -> SceneObject& {
                             // Counted before the name is made, so the first copy is "coin1" and
                             // the last name always ends in the value of built.
                             ++built;
                             return w.CreateObject("coin" + std::to_string(built));
                           }),
                  &parent};

  // Dereferences without a null check, which holds because this pool has a template and grows when
  // its queue is empty.
  SceneObject& Take() { return *pool.GetObject({0, 0, 0}, glm::quat(1, 0, 0, 0)); }
};

using ObjectPoolTest = PoolFixture;

}  // namespace

// One request on an empty pool builds ten objects under the parent; nine stay queued and one is
// handed out. It comes out inactive, so switching it on is up to the caller.
TEST_F(ObjectPoolTest, EmptyPoolGrowsByTenAndHandsOutOneStillInactiveWherePlaced) {
  holder.GetTransform().SetPosition({10, 0, 0});  // world placement must not depend on the parent
  const glm::quat rotation = QuatFromEuler({0, 90, 0});
  SceneObject* object = pool.GetObject({1, 2, 3}, rotation);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(built, 10);
  EXPECT_EQ(pool.AvailableCount(), 9);
  EXPECT_EQ(parent.ChildCount(), 10);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(object->GetTransform().Parent(), &parent);
  // With the parent at x = 10, a pool that set the local position would leave the object at world
  // x = 11 instead of 1.
  const glm::vec3 p = object->GetTransform().Position();
  EXPECT_NEAR(p.x, 1.f, 1e-5f);
  EXPECT_NEAR(p.y, 2.f, 1e-5f);
  EXPECT_NEAR(p.z, 3.f, 1e-5f);
  // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1; the
  // absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(object->GetTransform().Rotation(), rotation)), 1.f, 1e-5f);
}

TEST_F(ObjectPoolTest, HasAvailableObjectsNeverGrowsThePool) {
  EXPECT_FALSE(pool.HasAvailableObjects());
  EXPECT_EQ(built, 0);
  pool.GrowPool(1);
  EXPECT_TRUE(pool.HasAvailableObjects());
  Take();
  EXPECT_FALSE(pool.HasAvailableObjects());
  // Asked again on the empty queue to show that the question itself builds nothing; built stays at
  // the one object GrowPool made.
  EXPECT_FALSE(pool.HasAvailableObjects());
  EXPECT_EQ(built, 1);
}

TEST_F(ObjectPoolTest, ObjectsComeOutInTheOrderTheyWentIn) {
  pool.GrowPool(3);
  std::vector<SceneObject*> out = {&Take(), &Take(), &Take()};
  EXPECT_EQ(out[0]->Name(), "coin1");
  EXPECT_EQ(out[1]->Name(), "coin2");
  EXPECT_EQ(out[2]->Name(), "coin3");
  // Given back as 3, 1, 2 so that only a first-in, first-out queue passes: creation order would
  // give 1, 2, 3 and a stack would give 2, 1, 3.
  pool.AddToPool(*out[2]);
  pool.AddToPool(*out[0]);
  pool.AddToPool(*out[1]);
  EXPECT_EQ(&Take(), out[2]);
  EXPECT_EQ(&Take(), out[0]);
  EXPECT_EQ(&Take(), out[1]);
  EXPECT_EQ(built, 3);  // nothing created while objects were waiting
}

TEST_F(ObjectPoolTest, GivenBackObjectIsInactiveUnderThePoolParentWhateverItWas) {
  World& w = rt.GetWorld();
  SceneObject& elsewhere = w.CreateObject("stack holder");
  SceneObject& hidden = w.CreateObject("hidden holder");
  hidden.SetActive(false);
  // Each case is a function because its object must be made inside the loop, once the case before
  // it has left the queue empty.
  const std::vector<std::pair<const char*, std::function<SceneObject&()>>> cases = {
      {"active at the root", [&]() -> SceneObject& { return w.CreateObject("loose"); }},
      {"handed out and activated under another parent",
       [&]() -> SceneObject& {
         SceneObject& o = Take();
         o.SetActive(true);
         o.GetTransform().SetParent(&elsewhere.GetTransform());
         return o;
       }},
      {"inactive under an inactive parent",
       [&]() -> SceneObject& {
         SceneObject& o = w.CreateObject("dormant", &hidden.GetTransform());
         o.SetActive(false);
         return o;
       }},
  };
  for (const auto& [label, make] : cases) {
    SCOPED_TRACE(label);
    // The object is made before the queue is drained, since the second case takes from the pool
    // and so leaves nine others waiting. After the drain, a count of 1 can only be the object
    // given back.
    SceneObject& object = make();
    while (pool.HasAvailableObjects()) Take();
    pool.AddToPool(object);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(object.GetTransform().Parent(), &parent);
    EXPECT_EQ(pool.AvailableCount(), 1);
    EXPECT_EQ(&Take(), &object);
  }
}

TEST_F(ObjectPoolTest, ObjectGivenBackTwiceIsHandedOutOnlyOnce) {
  pool.GrowPool(1);
  SceneObject& object = Take();
  pool.AddToPool(object);
  pool.AddToPool(object);
  EXPECT_EQ(pool.AvailableCount(), 1);
  EXPECT_EQ(&Take(), &object);
  // The queue is empty by now, so this call builds a new object. A second queue entry would have
  // given the same object to two callers.
  EXPECT_NE(&Take(), &object);
}

TEST_F(ObjectPoolTest, CollectableIsDeactivatedAndGoneAtFrameEndWithoutTouchingTheQueue) {
  pool.GrowPool(3);
  SceneObject& paid = Take();
  paid.SetActive(true);
  ObjectRef ref(&paid);
  // This flag and waitingAfter start at values the checks below reject, so the test fails if the
  // action never runs.
  bool activeAfter = true;
  bool existedAfter = false;
  int waitingAfter = -1;
  RunInNextFrame(rt, [&] {
    pool.AddToPoolCollectable(paid);
    // Reading paid after the call relies on a destroyed object staying in memory until the frame
    // ends; past that point only ref may be used.
    activeAfter = paid.ActiveSelf();
    existedAfter = static_cast<bool>(ref);
    waitingAfter = pool.AvailableCount();
  });
  EXPECT_FALSE(activeAfter);
  EXPECT_FALSE(existedAfter);  // destroyed is final at once, though it goes at the end
  EXPECT_EQ(waitingAfter, 2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(pool.AvailableCount(), 2);
  // "coin1" was handed out and destroyed, never requeued, so the next in line is "coin2" and no
  // fourth object is built.
  EXPECT_EQ(Take().Name(), "coin2");
  EXPECT_EQ(built, 3);
}

TEST_F(ObjectPoolTest, WaitingObjectDestroyedByOthersIsSkipped) {
  pool.GrowPool(2);
  // The object dies while the pool still has it queued. The count must leave it out at once, and
  // the next request must pass over it instead of returning a dead object.
  rt.GetWorld().Destroy(parent.Child(0)->Object());  // "coin1", as its parent's teardown would
  EXPECT_EQ(pool.AvailableCount(), 1);
  EXPECT_EQ(Take().Name(), "coin2");
  EXPECT_FALSE(pool.HasAvailableObjects());
  EXPECT_EQ(built, 2);
}

TEST(ObjectPool, PoolWithoutTemplateCreatesNothingAndSaysSo) {
  Runtime rt;
  // Has to exist before the request below, since that call is what logs the warning.
  LogCapture log;
  ObjectPool pool;
  EXPECT_EQ(pool.GetObject({0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_FALSE(pool.HasAvailableObjects());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[ObjectPool]: the pool has no template; no objects were created"));
}

namespace {

// Wires a handler whose eight templates name their copies after themselves and note each build.
struct HandlerFixture : testing::Test {
  // Declared before the runtime so that it is destroyed after it: the template lambdas held by the
  // handler write into this list.
  std::vector<std::string> builds;
  Runtime rt;

  Template Named(const std::string& name) {
    // The name is captured by value because the lambda is stored in the template and runs long
    // after the argument is gone.
    return Template(name, [this, name](World& w) -> SceneObject& {
      builds.push_back(name);
      return w.CreateObject(name);
    });
  }
  ObjectPoolsHandler& MakeHandler() {
    // The handler fills its pools from the prefab fields, so its start must wait until they are
    // assigned. The batch holds it back and lets it run when this function returns.
    CreationBatch batch(rt.GetWorld());
    auto& h = rt.GetWorld().CreateObject("pools").AddComponent<ObjectPoolsHandler>();
    h._moneyPrefab = Named("money");
    h._badgeDNAPrefab = Named("badge");
    h._badgeDNAModelPrefab = Named("badge model");
    h._moneyModelPrefab = Named("money model");
    h._fxConfettiPrefab = Named("confetti");
    h._fxHitPrefab = Named("hit");
    h._fxStepHitPrefab = Named("step hit");
    h._cannonExplosionPrefab = Named("cannon explosion");
    h._fxPickupPrefab = Named("pickup");
    h._fxPaymentPrefab = Named("payment");
    h._fxDeathPrefab = Named("death");
    return h;
  }
  // The builds as runs of equal names: {"money", 20}, ...
  std::vector<std::pair<std::string, int>> Runs() const {
    std::vector<std::pair<std::string, int>> runs;
    for (const auto& b : builds) {
      // A changed name opens a run at 0 and the next line counts it: money, money, badge gives
      // {"money", 2}, {"badge", 1}. A name that comes back later gets a second run, so interleaved
      // filling would show.
      if (runs.empty() || runs.back().first != b) runs.emplace_back(b, 0);
      ++runs.back().second;
    }
    return runs;
  }
};

using ObjectPoolsHandlerTest = HandlerFixture;

}  // namespace

TEST_F(ObjectPoolsHandlerTest, FillsItsPoolsInOrderUnderItsOwnTransform) {
  ObjectPoolsHandler& h = MakeHandler();
  EXPECT_EQ(ObjectPoolsHandler::Instance, &h);
  EXPECT_EQ(Runs(), (std::vector<std::pair<std::string, int>>{{"money", 20},
                                                              {"badge", 20},
                                                              {"money model", 2},
                                                              {"hit", 6},
                                                              {"cannon explosion", 2},
                                                              {"step hit", 4},
                                                              {"pickup", 6},
                                                              {"payment", 4},
                                                              {"death", 4}}));
  // The sum of the runs above: 20 + 20 + 2 + 6 + 2 + 4 + 6 + 4 + 4 = 68. Badge models and confetti
  // add nothing, as their pools start empty.
  EXPECT_EQ(h.GetTransform().ChildCount(), 68);
  for (int i = 0; i < h.GetTransform().ChildCount(); ++i)
    EXPECT_FALSE(h.GetTransform().Child(i)->Object().ActiveSelf());
}

TEST_F(ObjectPoolsHandlerTest, EachPoolHandsOutCopiesOfItsOwnTemplate) {
  ObjectPoolsHandler& h = MakeHandler();
  const std::vector<std::tuple<const char*, ObjectPool*, int>> pools = {
      {"money", &h.MoneyPool(), 20},
      {"badge", &h.BadgeDNAPool(), 20},
      {"badge model", &h.BadgeDNAModelPool(), 0},
      {"money model", &h.MoneyModelsPool(), 2},
      {"confetti", &h.FxConfettiPool(), 0},
      {"hit", &h.FxHitPool(), 6},
      {"step hit", &h.FxStepHitPool(), 4},
      {"cannon explosion", &h.CannonExplosionPool(), 2},
      {"pickup", &h.FxPickupPool(), 6},
      {"payment", &h.FxPaymentPool(), 4},
      {"death", &h.FxDeathPool(), 4},
  };
  for (const auto& [name, pool, filled] : pools) {
    SCOPED_TRACE(name);
    EXPECT_EQ(pool->AvailableCount(), filled);
    // For the two pools that start with 0 objects this request makes the pool grow, so their
    // templates are checked too.
    SceneObject* object = pool->GetObject({0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), name);
    EXPECT_EQ(object->GetTransform().Parent(), &h.GetTransform());
  }
}

TEST_F(ObjectPoolsHandlerTest, ConsumablePoolIsMoneyForMoneyAndBadgesForEverythingElse) {
  ObjectPoolsHandler& h = MakeHandler();
  EXPECT_EQ(&h.ConsumablePool(ItemType::Money), &h.MoneyPool());
  EXPECT_EQ(&h.ConsumablePool(ItemType::BadgeDNA), &h.BadgeDNAPool());
  EXPECT_EQ(&h.ConsumablePool(ItemType::None), &h.BadgeDNAPool());
  // A value cast from a bare number gets the badge pool as well, so the lookup has an answer for
  // it.
  EXPECT_EQ(&h.ConsumablePool(static_cast<ItemType>(9)), &h.BadgeDNAPool());
}

TEST_F(ObjectPoolsHandlerTest, SecondHandlerDestroysItsOwnObjectAndTheFirstStays) {
  ObjectPoolsHandler& first = MakeHandler();
  ObjectRef second;
  // Runs inside a frame because the duplicate is destroyed as soon as it starts; it lasts until
  // the frame ends, so the reference MakeHandler returns can still be used here.
  RunInNextFrame(rt, [&] { second = &MakeHandler().Object(); });
  EXPECT_FALSE(second);
  EXPECT_EQ(ObjectPoolsHandler::Instance, &first);
  EXPECT_EQ(first.GetTransform().ChildCount(), 68);  // the second one filled none
  rt.GetWorld().Destroy(first.Object());
  // The static pointer is cleared with its owner, so a later handler can take the place.
  EXPECT_EQ(ObjectPoolsHandler::Instance, nullptr);
}
