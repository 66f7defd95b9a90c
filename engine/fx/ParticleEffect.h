#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace engine {

/// The directions particles leave the emitter in.
enum class EmitShape : uint8_t {
  Sphere,  ///< every direction alike
  Dome,    ///< the upper half only: fountains, confetti, sparks off the ground
  Ring,    ///< flat, round the vertical axis: shock rings, dust kicked along the floor
};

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

  // The look. The defaults draw small spheres of `color` that shrink to half their size.
  /// The shape each particle is drawn as (boxes for confetti and sparks, spheres for puffs).
  MeshRenderer::Mesh mesh = MeshRenderer::Mesh::Sphere;
  /// Directions of emission.
  EmitShape shape = EmitShape::Sphere;
  /// Size at the end of a particle's life, as a fraction of its start size.
  float endSize = 0.5f;
  /// Each particle's size is `startSize` times a random factor in 1 - sizeJitter .. 1.
  float sizeJitter = 0.f;
  /// Each particle's speed is `startSpeed` times a random factor in 1 - speedJitter .. 1.
  float speedJitter = 0.f;
  /// Upward speed added to every particle at emission (units per second).
  float upwardSpeed = 0.f;
  /// Fraction of its speed a particle loses per second (0 none, 1 all of it within a second).
  float drag = 0.f;
  /// Tumbling speed in turns per second, about an axis of each particle's own (not spheres).
  float spin = 0.f;
  /// Each particle's proportions before it tumbles (flat for paper, long for sparks).
  glm::vec3 proportions{1.f};
  /// Particles start this far from the emitter, along their direction (rings, bursts).
  float startRadius = 0.f;
  /// Colour at the end of a particle's life; it blends from `color`. Alpha below 0: no blend.
  glm::vec4 endColor{-1.f};
  /// Colours particles pick from at random instead of `color` (the first `paletteSize`).
  std::array<glm::vec4, 4> palette{};
  /// How many entries of `palette` are used; 0 uses `color`.
  int paletteSize = 0;
};

/// One living particle, in world space.
struct Particle {
  glm::vec3 position{0.f};        ///< where it is
  glm::vec3 velocity{0.f};        ///< units per second
  float age = 0.f;                ///< seconds since it was emitted
  float lifetime = 1.f;           ///< seconds it lives in all
  glm::vec3 axis{0.f, 1.f, 0.f};  ///< unit axis it tumbles about
  float size = 1.f;               ///< its own size factor, times the settings' start size
  uint8_t colorIndex = 0;         ///< its entry of the palette, when one is used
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
