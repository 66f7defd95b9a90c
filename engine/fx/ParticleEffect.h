#pragma once
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// How a particle effect emits, with defaults that give a short, visible puff.
struct ParticleEffectSettings {
  float duration = 1.f;                 ///< seconds of one emission cycle (at least 0.01)
  bool looping = false;                 ///< start a new cycle when one ends, until stopped
  int burstCount = 0;                   ///< particles emitted at once when each cycle starts
  float emissionRate = 10.f;            ///< particles per second during a cycle
  float lifetime = 1.f;                 ///< seconds each particle lives
  float startSpeed = 1.f;               ///< units per second, in a random direction
  float startSize = 0.1f;               ///< size in world units, for the renderer
  float gravity = 0.f;                  ///< downward acceleration in units per second squared
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};  ///< RGBA in 0..1
  bool playOnAwake = false;             ///< `Play` each time the effect becomes enabled
  int maxParticles = 100;               ///< capacity; emission beyond it is dropped
};

/// One living particle, in world space.
struct Particle {
  glm::vec3 position{0.f};  ///< where it is
  glm::vec3 velocity{0.f};  ///< units per second
  float age = 0.f;          ///< seconds since it was emitted
  float lifetime = 1.f;     ///< seconds it lives in all
};

/// A simple particle emitter simulated on game time. Particles leave the object's world
/// position in uniformly random directions (drawn from the run's presentation random source, never
/// gameplay's) and live in world space, so moving the emitter leaves them behind. The particle
/// storage is sized when the effect plays and never grows during play.
///
/// Lifecycle: `Play` starts a cycle with its burst; while playing, particles are emitted at the
/// rate; a non-looping effect stops emitting when the cycle ends. `Stop` ends emission at once
/// and lets living particles live out (or removes them). Becoming disabled or inactive clears
/// everything, so a pooled effect starts afresh when handed out again.
class ParticleEffect : public Component {
 public:
  ParticleEffectSettings settings;  ///< editor values

  /// Starts emitting from the beginning of a cycle, with its burst; nothing if already playing.
  void Play();
  /// Stops emitting; living particles live out their lifetime, or vanish at once with `clear`.
  void Stop(bool clear = false);
  /// True while emitting.
  bool IsPlaying() const { return _playing; }
  /// Number of living particles.
  int ParticleCount() const { return _count; }
  /// True while playing or while particles are left.
  bool IsAlive() const { return _playing || _count > 0; }
  /// The living particles, for the renderer.
  std::span<const Particle> Particles() const {
    return {_particles.data(), static_cast<size_t>(_count)};
  }
  /// Seconds into the current cycle.
  float CycleTime() const { return _time; }

  /// Plays when `playOnAwake` is set.
  void OnEnabled() override;
  /// Clears the effect.
  void OnDisabled() override;
  /// Advances the particles and the emission by the frame's game time.
  void OnFrame() override;

 private:
  void Emit(int count);
  void Advance(float dt);

  std::vector<Particle> _particles;  // sized to the capacity; the first _count are alive
  int _count = 0;
  bool _playing = false;
  float _time = 0.f;
  float _emitCarry = 0.f;  // fraction of a particle owed by the rate
};

}  // namespace engine
