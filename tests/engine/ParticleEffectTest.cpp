/*
 * Drives a ParticleEffect through a real Runtime in frames of fixed length and compares particle
 * counts, ages, positions and velocities with values worked out by hand. Each test fills in a
 * settings struct, hands it to MakeEffect, calls Play unless the effect starts itself, and then
 * ticks. Play emits the burst at once, while rate emission, ageing and movement happen in the
 * ticks, so counts are checked both before and after them.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/fx/ParticleEffect.h"

using namespace engine;

namespace {

// Frames of 1/8 s, exact in binary, so counts do not hinge on rounding.
constexpr double kFrame = 0.125;

// The batch stays open until the return, so the settings are in place before it closes. An effect
// with playOnAwake relies on this: it is already playing with its own burst when the caller gets
// it. The world owns the effect, so the reference must not be used after the Runtime is gone.
ParticleEffect& MakeEffect(World& world, const ParticleEffectSettings& settings) {
  CreationBatch batch(world);
  auto& fx = world.CreateObject("fx").AddComponent<ParticleEffect>();
  fx.settings = settings;
  return fx;
}

// A quiet base for the tests: with no rate emission only bursts add particles, and a lifetime of
// 100 s outlasts every run here, so none die of age while being counted.
ParticleEffectSettings Still() {
  ParticleEffectSettings s;
  s.emissionRate = 0.f;
  s.lifetime = 100.f;
  return s;
}

}  // namespace

TEST(ParticleEffect, NotPlayedIsNotAlive) {
  Runtime rt;
  auto& fx = MakeEffect(rt.GetWorld(), Still());
  rt.Tick(kFrame);
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_EQ(fx.ParticleCount(), 0);
  EXPECT_FALSE(fx.IsAlive());
}

TEST(ParticleEffect, BurstOnPlayAndOnEachLoop) {
  Runtime rt;
  ParticleEffectSettings s = Still();
  s.burstCount = 12;
  // Two frames make a cycle, so bursts come at Play, after the second tick and after the fourth:
  // 12, 24, 36.
  s.duration = 0.25f;
  s.looping = true;
  auto& fx = MakeEffect(rt.GetWorld(), s);
  fx.Play();
  EXPECT_TRUE(fx.IsPlaying());
  EXPECT_EQ(fx.ParticleCount(), 12);
  fx.Play();  // already playing: no second burst
  EXPECT_EQ(fx.ParticleCount(), 12);
  rt.Tick(kFrame);
  EXPECT_EQ(fx.ParticleCount(), 12);
  rt.Tick(kFrame);  // the cycle ends: the next one starts with its burst
  EXPECT_EQ(fx.ParticleCount(), 24);
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  EXPECT_EQ(fx.ParticleCount(), 36);
}

TEST(ParticleEffect, RateEmitsOverTheCycleThenStops) {
  Runtime rt;
  ParticleEffectSettings s = Still();
  s.emissionRate = 16.f;  // two per frame
  s.duration = 1.f;
  auto& fx = MakeEffect(rt.GetWorld(), s);
  fx.Play();
  for (int i = 0; i < 4; ++i) rt.Tick(kFrame);
  EXPECT_EQ(fx.ParticleCount(), 8);
  EXPECT_TRUE(fx.IsPlaying());
  // Frames five to eight complete the 1 s cycle: 8 × 2 = 16 particles, and emission ends with the
  // last of them.
  for (int i = 0; i < 4; ++i) rt.Tick(kFrame);
  EXPECT_EQ(fx.ParticleCount(), 16);
  EXPECT_FALSE(fx.IsPlaying()) << "a non-looping effect stops emitting after its duration";
  EXPECT_TRUE(fx.IsAlive());
  rt.Tick(kFrame);
  EXPECT_EQ(fx.ParticleCount(), 16);
}

TEST(ParticleEffect, StopLetsParticlesLiveOutThenItIsDead) {
  Runtime rt;
  ParticleEffectSettings s;
  s.burstCount = 5;
  s.emissionRate = 8.f;
  s.lifetime = 0.5f;
  s.looping = true;
  auto& fx = MakeEffect(rt.GetWorld(), s);
  fx.Play();
  // The rate gives 8 × 0.125 = 1 particle in this frame, on top of the burst of 5.
  rt.Tick(kFrame);
  EXPECT_EQ(fx.ParticleCount(), 6);
  fx.Stop();
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_TRUE(fx.IsAlive());
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  EXPECT_EQ(fx.ParticleCount(), 6) << "no new particles after Stop";
  rt.Tick(kFrame);  // the burst reaches 0.5 s of age
  EXPECT_EQ(fx.ParticleCount(), 1);
  // The particle emitted in the first tick is one frame younger than the burst, so it dies one
  // frame later.
  rt.Tick(kFrame);
  EXPECT_EQ(fx.ParticleCount(), 0);
  EXPECT_FALSE(fx.IsAlive());

  fx.Play();
  EXPECT_EQ(fx.ParticleCount(), 5);
  // Passing true removes the living particles at once instead of letting them age out.
  fx.Stop(true);
  EXPECT_EQ(fx.ParticleCount(), 0);
  EXPECT_FALSE(fx.IsAlive());
}

TEST(ParticleEffect, CapacityLimitsTheCount) {
  Runtime rt;
  ParticleEffectSettings s = Still();
  s.maxParticles = 4;
  // The burst is cut from 10 to the 4 that fit, and the rate then finds no free place during the
  // tick.
  s.burstCount = 10;
  s.emissionRate = 100.f;
  auto& fx = MakeEffect(rt.GetWorld(), s);
  fx.Play();
  rt.Tick(kFrame);
  EXPECT_EQ(fx.ParticleCount(), 4);
  EXPECT_EQ(fx.Particles().size(), 4u);
}

TEST(ParticleEffect, ParticlesFlyOutAtTheStartSpeedAndFall) {
  Runtime rt;
  ParticleEffectSettings s = Still();
  s.burstCount = 20;
  s.startSpeed = 2.f;
  auto& fx = MakeEffect(rt.GetWorld(), s);
  fx.GetTransform().SetPosition({1.f, 2.f, 3.f});
  fx.Play();
  for (int i = 0; i < 4; ++i) rt.Tick(kFrame);  // half a second
  for (const Particle& p : fx.Particles()) {
    // At 2 units per second for 0.5 s each particle is 1 unit from the emitter, whatever its
    // direction.
    EXPECT_NEAR(glm::distance(p.position, glm::vec3(1.f, 2.f, 3.f)), 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(p.age, 0.5f);
  }

  // Clearing first matters: Play does nothing on an effect that is still playing, and the old
  // particles would be checked along with the new ones. With no start speed, gravity alone moves
  // the new burst below the emitter's height of 2.
  fx.Stop(true);
  fx.settings.gravity = 10.f;
  fx.settings.startSpeed = 0.f;
  fx.Play();
  rt.Tick(kFrame);
  for (const Particle& p : fx.Particles()) EXPECT_LT(p.position.y, 2.f);
}

TEST(ParticleEffect, SameSeedGivesSameParticles) {
  auto run = [] {
    Runtime rt({.seed = 42});
    ParticleEffectSettings s = Still();
    s.burstCount = 3;
    auto& fx = MakeEffect(rt.GetWorld(), s);
    fx.Play();
    rt.Tick(kFrame);
    std::vector<glm::vec3> out;
    for (const Particle& p : fx.Particles()) out.push_back(p.position);
    return out;
  };
  const auto a = run();
  EXPECT_EQ(a, run());
  // Two equal runs would prove little if all particles sat in one place, so the first two must
  // differ.
  EXPECT_NE(a[0], a[1]);
}

TEST(ParticleEffect, PlayOnAwakeReplaysOnEachActivationAndDeactivationClears) {
  Runtime rt;
  ParticleEffectSettings s = Still();
  s.playOnAwake = true;
  s.burstCount = 3;
  auto& fx = MakeEffect(rt.GetWorld(), s);
  EXPECT_TRUE(fx.IsPlaying());
  EXPECT_EQ(fx.ParticleCount(), 3);
  fx.Object().SetActive(false);
  EXPECT_FALSE(fx.IsAlive());
  fx.Object().SetActive(true);
  EXPECT_TRUE(fx.IsPlaying());
  // Still 3 and not 6, because switching the object off dropped the first burst.
  EXPECT_EQ(fx.ParticleCount(), 3);
}

// Emitting draws nothing from gameplay's random source, so the game's draws do not depend on
// which effects played or how many particles they had.
TEST(ParticleEffect, EmittingLeavesGameplayDrawsAlone) {
  std::vector<uint32_t> draws[2];
  for (int burst : {0, 50}) {
    Runtime rt;
    ParticleEffectSettings s = Still();
    s.burstCount = burst;
    auto& fx = MakeEffect(rt.GetWorld(), s);
    fx.Play();
    rt.Tick(kFrame);
    EXPECT_EQ(fx.ParticleCount(), burst);
    // Both runtimes start from the same default seed, so a single draw taken by the 50 particles
    // would shift the second list against the first.
    for (int i = 0; i < 4; ++i) draws[burst == 0 ? 0 : 1].push_back(GameRandom().NextUInt());
  }
  EXPECT_EQ(draws[0], draws[1]);
}

TEST(ParticleEffect, EmitShapesPaletteAndDragShapeTheBurst) {
  struct Case {
    const char* name;
    EmitShape shape;
    float upward;
  };
  const Case cases[] = {{"dome: never downwards", EmitShape::Dome, 0.f},
                        {"ring: flat, lifted by the upward speed", EmitShape::Ring, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    ParticleEffectSettings s = Still();
    s.burstCount = 200;
    // Matches the burst, so that the capacity cannot trim it.
    s.maxParticles = 200;
    s.startSpeed = 2.f;
    s.startRadius = 0.5f;
    s.shape = c.shape;
    s.upwardSpeed = c.upward;
    s.paletteSize = 3;
    auto& fx = MakeEffect(rt.GetWorld(), s);
    fx.GetTransform().SetPosition({1.f, 2.f, 3.f});
    fx.Play();
    ASSERT_EQ(fx.ParticleCount(), 200);
    int used[3] = {0, 0, 0};
    for (const Particle& p : fx.Particles()) {
      const glm::vec3 out = p.position - glm::vec3(1.f, 2.f, 3.f);
      // No tick has run yet, so each particle is still where it was born, at startRadius from the
      // emitter.
      EXPECT_NEAR(glm::length(out), 0.5f, 1e-4f);
      EXPECT_GE(p.velocity.y, c.upward - 1e-5f);
      if (c.shape == EmitShape::Ring) {
        EXPECT_NEAR(p.velocity.y, c.upward, 1e-5f);
      }
      ASSERT_LT(p.colorIndex, 3);
      ++used[p.colorIndex];
    }
    // An even split would give about 67 each; 20 leaves wide room for chance.
    for (int n : used) EXPECT_GT(n, 20) << "every colour of the palette shows";
  }

  Runtime rt;
  ParticleEffectSettings s = Still();
  s.burstCount = 10;
  s.startSpeed = 4.f;
  // Each frame keeps 1 - 2 × 0.125 = 0.75 of the speed, so two frames bring 4 down to 2.25.
  s.drag = 2.f;
  auto& fx = MakeEffect(rt.GetWorld(), s);
  fx.Play();
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  for (const Particle& p : fx.Particles())
    EXPECT_NEAR(glm::length(p.velocity), 4.f * 0.75f * 0.75f, 1e-4f);  // a quarter lost a frame
}
