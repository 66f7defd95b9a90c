/*
 * Plays short particle effects and checks when each is switched off and which pool it returns to.
 * The fixture wires an ObjectPoolsHandler with a pool per poolable effect type. A test takes an
 * effect with HandOut or PlayEffect, or builds a loose one, then ticks the runtime in fixed steps.
 * The tests read the outcome from the object's active state and from the pools' available counts,
 * so a count has to be taken before the ticks that may change it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "tests/support/RecordingServices.h"
#include "ui/FX.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A short puff: four particles at once that live half a second, then nothing more.
void Puff(ParticleEffect& effect) {
  // With the emission rate at zero the burst is the only source, so the last particle goes at
  // about 0.5 s, or frame 30 at `kFrame`, well after emission has ended.
  effect.settings.duration = 0.25f;
  effect.settings.burstCount = 4;
  effect.settings.emissionRate = 0.f;
  effect.settings.lifetime = 0.5f;
}

Template EffectTemplate(const std::string& name, FXType type) {
  // Name and type are captured by value because the function can run after this call has returned.
  return Template(name, [name, type](World& w) -> SceneObject& {
    SceneObject& o = w.CreateObject(name);
    Puff(o.AddComponent<ParticleEffect>());
    o.AddComponent<FX>()._fxType = type;
    return o;
  });
}

struct FXTest : testing::Test {
  LogCapture quiet;  // the item pools of the handler have no templates here and say so
  Runtime rt;
  World& world = rt.GetWorld();
  // Members are initialised in the order they are declared, so this must stay below `quiet` and
  // `world`: the wiring uses the world, and its log lines have to be captured.
  ObjectPoolsHandler& pools =
      test::AddWired<ObjectPoolsHandler>(world, "pools", [](ObjectPoolsHandler& h) {
        h._fxConfettiPrefab = EffectTemplate("confetti", FXType::Confetti);
        h._fxHitPrefab = EffectTemplate("hit", FXType::Hit);
        h._cannonExplosionPrefab = EffectTemplate("explosion", FXType::ExplosionCannon);
        h._fxStepHitPrefab = EffectTemplate("step", FXType::HitStep);
        h._fxPickupPrefab = EffectTemplate("pickup", FXType::Pickup);
        h._fxPaymentPrefab = EffectTemplate("payment", FXType::Payment);
        h._fxDeathPrefab = EffectTemplate("death", FXType::Death);
      });

  // Sums all seven pools, so taking one pool's count away leaves what the other six hold.
  int Waiting() {
    return pools.FxConfettiPool().AvailableCount() + pools.FxHitPool().AvailableCount() +
           pools.CannonExplosionPool().AvailableCount() + pools.FxStepHitPool().AvailableCount() +
           pools.FxPickupPool().AvailableCount() + pools.FxPaymentPool().AvailableCount() +
           pools.FxDeathPool().AvailableCount();
  }
  // Takes an effect from `pool` and activates it where play would.
  SceneObject& HandOut(ObjectPool& pool) {
    // The result is dereferenced unchecked, so the pool must be able to give an object.
    SceneObject& o = *pool.GetObject({1.f, 0.f, 2.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    o.SetActive(true);
    return o;
  }
};

}  // namespace

TEST_F(FXTest, PlayedEffectGoesBackToItsOwnPoolWhenItsLastParticleIsGone) {
  const struct {
    FXType type;
    ObjectPool& pool;
  } cases[] = {{FXType::Confetti, pools.FxConfettiPool()},
               {FXType::Hit, pools.FxHitPool()},
               {FXType::ExplosionCannon, pools.CannonExplosionPool()},
               {FXType::HitStep, pools.FxStepHitPool()},
               {FXType::Pickup, pools.FxPickupPool()},
               {FXType::Payment, pools.FxPaymentPool()},
               {FXType::Death, pools.FxDeathPool()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(FX::PoolOf(c.type), &c.pool);
    SceneObject& o = HandOut(c.pool);
    const int waiting = c.pool.AvailableCount();
    // Taken after the hand-out, so that at the end an unchanged value proves the effect went to no
    // other pool.
    const int elsewhere = Waiting() - waiting;
    ParticleEffect& effect = *o.GetComponent<ParticleEffect>();
    effect.Play();
    int frames = 0;
    // The limit of 120 frames, two seconds, ends the loop if an effect never comes back; the upper
    // bound on `frames` then fails.
    for (; frames < 120 && o.ActiveSelf(); ++frames) {
      rt.Tick(kFrame);
      // Out exactly while something is still to be seen, back in the frame it is all gone.
      ASSERT_EQ(o.ActiveSelf(), effect.IsAlive()) << "frame " << frames;
      ASSERT_EQ(c.pool.AvailableCount(), waiting + (o.ActiveSelf() ? 0 : 1));
    }
    // Half a second is 30 frames of 1/60 s, and the bounds leave a little room on both sides for
    // rounding.
    EXPECT_GE(frames, 29);  // emission stopped at 0.25 s, the particles lived on to 0.5 s
    EXPECT_LE(frames, 32);
    EXPECT_EQ(o.GetTransform().Parent(), &pools.GetTransform());
    EXPECT_EQ(Waiting() - c.pool.AvailableCount(), elsewhere);  // no other pool took it
  }
}

TEST_F(FXTest, EffectNeverPlayedOrMissingGoesBackOnItsFirstFrame) {
  SceneObject& unplayed = HandOut(pools.FxHitPool());
  // One with no effect at all: nothing to wait for.
  SceneObject& bare = world.CreateObject("bare");
  bare.AddComponent<FX>()._fxType = FXType::HitStep;
  const int hits = pools.FxHitPool().AvailableCount();
  const int steps = pools.FxStepHitPool().AvailableCount();
  rt.Tick(kFrame);
  EXPECT_FALSE(unplayed.ActiveSelf());
  EXPECT_FALSE(bare.ActiveSelf());
  EXPECT_EQ(pools.FxHitPool().AvailableCount(), hits + 1);
  // `bare` was never taken from this pool, yet its type alone sends it there, so the count goes up
  // by one.
  EXPECT_EQ(pools.FxStepHitPool().AvailableCount(), steps + 1);
}

TEST_F(FXTest, WatchesTheEffectItWasGivenRatherThanItsOwn) {
  SceneObject* holder = nullptr;
  ParticleEffect* sparks = nullptr;
  {
    CreationBatch batch(world);
    holder = &world.CreateObject("holder");
    SceneObject& child = world.CreateObject("sparks", &holder->GetTransform());
    sparks = &child.AddComponent<ParticleEffect>();
    Puff(*sparks);
    FX& fx = holder->AddComponent<FX>();
    // With the kind None the holder belongs to no pool, so switching it off is the whole effect of
    // the end.
    fx._fxType = FXType::None;
    fx._fx = sparks;
  }
  sparks->Play();
  // After 20 frames, 0.33 s, emission is over but the particles still live; after 40, 0.67 s, they
  // are gone. The holder has no effect of its own, so watching itself would have switched it off
  // on the first frame.
  for (int i = 0; i < 20; ++i) rt.Tick(kFrame);
  EXPECT_TRUE(holder->ActiveSelf());
  for (int i = 0; i < 20; ++i) rt.Tick(kFrame);
  EXPECT_FALSE(holder->ActiveSelf());
}

TEST_F(FXTest, UnpooledEffectIsOnlyDeactivatedAndSoIsOneWithoutPools) {
  const struct {
    const char* name;
    FXType type;
    bool withPools;
  } cases[] = {{"kind None", FXType::None, true}, {"no pools handler", FXType::Hit, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler is not built again, so the row without pools must stay last, and `pools` must
    // not be read after this, which is why `waiting` is then simply 0.
    if (!c.withPools) world.Destroy(pools.Object());
    const int waiting = c.withPools ? Waiting() : 0;
    SceneObject& o = world.CreateObject("loose");
    ParticleEffect& effect = o.AddComponent<ParticleEffect>();
    Puff(effect);
    o.AddComponent<FX>()._fxType = c.type;
    effect.Play();
    for (int i = 0; i < 60; ++i) rt.Tick(kFrame);
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_EQ(o.GetTransform().Parent(), nullptr);
    if (c.withPools) {
      EXPECT_EQ(Waiting(), waiting);
    }
  }
}

TEST_F(FXTest, PlayEffectHandsOutOnlyWhatThePoolHoldsAndEveryOneComesBack) {
  ObjectPool& pool = pools.FxDeathPool();
  const int held = pool.AvailableCount();
  ASSERT_GT(held, 0);
  const int objects = pools.GetTransform().ChildCount();
  int played = 0;
  // Asks three times more often than the pool can serve; those calls must return false and add no
  // object.
  for (int i = 0; i < held + 3; ++i)
    played += ObjectPoolsHandler::PlayEffect(pool, {2.f, 1.f, 3.f}) ? 1 : 0;
  EXPECT_EQ(played, held) << "a burst of effects shows what the pool holds";
  EXPECT_EQ(pool.AvailableCount(), 0);
  EXPECT_EQ(pools.GetTransform().ChildCount(), objects) << "the pool was not grown";
  std::vector<SceneObject*> out;
  // The children belong to all seven pools, so the inactive ones are skipped and what remains is
  // the burst just played.
  for (int i = 0; i < objects; ++i) {
    SceneObject& o = pools.GetTransform().Child(i)->Object();
    if (!o.ActiveSelf()) continue;
    out.push_back(&o);
    ParticleEffect* effect = o.GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(o.GetTransform().Position(), glm::vec3(2.f, 1.f, 3.f));
  }
  EXPECT_EQ(static_cast<int>(out.size()), held);
  for (int i = 0; i < 60; ++i) rt.Tick(kFrame);
  EXPECT_EQ(pool.AvailableCount(), held);
  for (SceneObject* o : out) EXPECT_FALSE(o->ActiveSelf());
}
