/*
 * Runs a pool of particles whose live ones fill the front of the array, up to `_count`. Play sizes
 * the pool and emits the first burst; each frame Advance ages and moves the live particles, then
 * walks the emission cycle and lets Emit fill free slots. Stopping ends emission only, so live
 * particles finish their lifetimes unless they are cleared.
 */
#include "engine/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/Runtime.h"
#include "engine/math/Trig.h"

namespace engine {
namespace {

// A zero-length cycle would use up no frame time.
constexpr float kMinDuration = 0.01f;
constexpr int kMaxCapacity = 100000;
constexpr int kMaxCyclesPerFrame = 64;  // a long hitch must not spin through endless cycles

}  // namespace

void ParticleEffect::Play() {
  if (_playing) return;
  const auto capacity = static_cast<size_t>(std::clamp(settings.maxParticles, 0, kMaxCapacity));
  if (_particles.size() != capacity) {
    _particles.resize(capacity);
    _count = std::min(_count, static_cast<int>(capacity));
  }
  _playing = true;
  _time = 0.f;
  _emitCarry = 0.f;
  Emit(settings.burstCount);
}

void ParticleEffect::Stop(bool clear) {
  _playing = false;
  if (clear) _count = 0;
}

void ParticleEffect::OnEnabled() {
  if (settings.playOnAwake) Play();
}

void ParticleEffect::OnDisabled() {
  Stop(true);
  _time = 0.f;
}

void ParticleEffect::OnFrame() {
  Advance(GameClock().DeltaTime());
}

void ParticleEffect::Advance(float dt) {
  if (dt <= 0.f) return;
  // Clamped at zero so a long frame stops a particle and does not reverse it: drag 2 over 0.6 s
  // would give -0.2.
  const float damping = settings.drag > 0.f ? std::max(0.f, 1.f - settings.drag * dt) : 1.f;
  for (int i = 0; i < _count;) {
    Particle& p = _particles[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap and `i` stays, so the moved one is aged this frame
      // too.
      p = _particles[static_cast<size_t>(--_count)];
      continue;
    }
    p.velocity.y -= settings.gravity * dt;
    if (damping < 1.f) p.velocity *= damping;
    p.position += p.velocity * dt;
    ++i;
  }

  const float duration = std::max(settings.duration, kMinDuration);
  const float rate = std::max(settings.emissionRate, 0.f);
  float remaining = dt;
  for (int cycles = 0; _playing && remaining > 0.f && cycles < kMaxCyclesPerFrame;) {
    const float left = duration - _time;
    const bool cycleEnds = remaining >= left;
    const float step = cycleEnds ? left : remaining;
    // The fraction of a particle left over waits for later steps: 50 a second over 0.03 s is 1.5,
    // so one is emitted and 0.5 carried.
    _emitCarry += rate * step;
    const float whole = std::floor(_emitCarry);
    _emitCarry -= whole;
    Emit(static_cast<int>(whole));
    _time = cycleEnds ? duration : _time + step;
    // Time past a cycle's end runs on in the next: at 0.9 s of a 1 s loop, a 0.3 s frame spends
    // 0.1 here and 0.2 after the new burst.
    remaining -= step;
    if (!cycleEnds) break;
    ++cycles;
    if (settings.looping) {
      _time = 0.f;
      Emit(settings.burstCount);
    } else {
      _playing = false;
      _time = duration;
    }
  }
}

void ParticleEffect::Emit(int count) {
  const int room = static_cast<int>(_particles.size()) - _count;
  // Particles beyond the free slots are dropped, not queued.
  const int n = std::min(count, room);
  if (n <= 0) return;
  Random& random = PresentationRandom();
  const glm::vec3 origin = GetTransform().Position();
  const ParticleEffectSettings& st = settings;
  const int palette = std::clamp(st.paletteSize, 0, static_cast<int>(st.palette.size()));
  for (int i = 0; i < n; ++i) {
    // Uniform on the sphere: height first, then the angle around. The dome keeps the upper
    // half; the ring lies flat.
    float z = random.Range(-1.f, 1.f);
    const float angle = random.Range(0.f, glm::two_pi<float>());
    if (st.shape == EmitShape::Dome) z = std::abs(z);
    if (st.shape == EmitShape::Ring) z = 0.f;
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    // Height is y in the world, so domes and rings stand on the floor.
    const glm::vec3 dir(r * engine::Cos(angle), z, r * engine::Sin(angle));
    const float speed = st.startSpeed * (1.f - st.speedJitter * random.Range(0.f, 1.f));
    Particle& p = _particles[static_cast<size_t>(_count++)];
    p.position = origin + dir * st.startRadius;
    p.velocity = dir * speed + glm::vec3(0.f, st.upwardSpeed, 0.f);
    p.age = 0.f;
    p.lifetime = st.lifetime;
    p.size = 1.f - st.sizeJitter * random.Range(0.f, 1.f);
    p.colorIndex = palette > 0 ? static_cast<uint8_t>(random.Range(0, palette - 1)) : 0;
    if (st.spin != 0.f) {
      // The fixed z keeps the axis from being zero, which could not be normalised.
      const glm::vec3 axis(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), 1.f);
      p.axis = glm::normalize(axis);
    }
  }
}

}  // namespace engine
