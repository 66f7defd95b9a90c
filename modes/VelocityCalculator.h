#pragma once
#include <glm/vec3.hpp>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// Aims the cannon: every frame it turns towards the target marker, picks a launch angle that
/// grows with the distance (40 degrees plus a tenth of a degree per unit) and computes the
/// launch speed with which a ball under gravity, leaving along `SpawnTransform`'s forward axis,
/// lands on the marker. It lives under the cannon's aiming container, at the muzzle, so it runs
/// only while the player may aim.
class VelocityCalculator : public engine::Component {
 public:
  /// Scene data: a child of this object whose local pitch is set to the launch angle; its
  /// forward axis is the launch direction.
  engine::ObjectRef SpawnTransform;
  /// Scene data: the target marker.
  engine::ObjectRef TargetTransform;
  /// The launch angle above the horizontal, in degrees, recomputed every frame.
  float AngleInDegrees = 0.f;
  /// The vertical component of the physics gravity when the calculator was made (negative).
  float g = -9.81f;
  /// The launch velocity computed last.
  glm::vec3 TargetVelocity{0.f};
  /// Raised with every new velocity (once per frame while active).
  engine::Event<glm::vec3> VelocityChanged;

  /// Takes gravity from the current run's physics, when there is one.
  VelocityCalculator();

  /// The launch velocity for the marker's current position; also turns this object towards the
  /// marker and pitches `SpawnTransform` to the launch angle. A marker straight above or below
  /// gives speed 0; one on the launch line itself gives no finite speed.
  glm::vec3 CalculateNewVelocity();
  /// Puts `SpawnTransform` back at its first local position, computes the velocity, stores it
  /// in `TargetVelocity` and raises `VelocityChanged`.
  void StoreNewVelocity();

  /// Remembers `SpawnTransform`'s local position.
  void OnCreated() override;
  /// `StoreNewVelocity`.
  void OnFrame() override;

 private:
  glm::vec3 _initialSpawnPosition{0.f};
};
