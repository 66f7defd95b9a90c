#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

namespace engine {
class LineRenderer;
}
class VelocityCalculator;

/// Draws the flight of a ball launched from this object's position with the calculator's
/// velocity: `resolution` equal time steps from the launch to the first obstacle on `canHit`
/// found along the path (searched in `linecastResolution` steps), or to the height `yLimit`
/// where nothing is hit. Lives under the cannon's aiming container, at the muzzle.
///
/// The points go into a buffer kept across frames, sized once for `resolution` + 1 points, so
/// drawing the arc allocates nothing per frame.
class TrajectoryPrediction : public engine::Component {
 public:
  /// Scene data: the source of the velocity.
  engine::Ref<VelocityCalculator> _velocityCalculator;
  /// Scene data: the line that shows the path.
  engine::Ref<engine::LineRenderer> line;
  /// Scene data: equal time steps of the drawn path (at least 1); the line has one more point.
  int resolution = 30;
  /// Scene data: the height at which the path ends when it hits nothing.
  float yLimit = 0.f;
  /// The magnitude of the physics gravity's vertical component, taken at the start (positive).
  float g = 9.81f;
  /// Scene data: time steps used to look for an obstacle (at least 1).
  int linecastResolution = 10;
  /// Scene data: the layers whose colliders end the path.
  engine::LayerMask canHit = 0;

  /// The velocity being drawn.
  glm::vec3 Velocity() const { return _velocity; }
  /// Sets the velocity directly.
  void SetVelocity(glm::vec3 velocity) { _velocity = velocity; }

  /// The point of the path `t` seconds after the launch.
  glm::vec3 CalculateLinePoint(float t) const;
  /// The time at which the path comes down to `yLimit`.
  float MaxTimeY() const;
  /// The first point where the path meets a collider on `canHit`, else its point at `MaxTimeY`.
  glm::vec3 HitPosition() const;
  /// The time at which the path reaches its end point, measured along x; an almost-zero x speed
  /// is first replaced by 0.0001 in the velocity itself.
  float MaxTimeX();
  /// The same along z.
  float MaxTimeZ();
  /// Fills the point buffer with `resolution` + 1 points from the launch to the end point.
  void CalculateLineArray();
  /// The points computed last (`resolution` + 1 of them).
  const std::vector<glm::vec3>& Points() const { return _points; }
  /// Puts the computed points into the line.
  void RenderArc();

  /// True for a value strictly between -0.0001 and 0.0001.
  static bool IsValueAlmostZero(float value);
  /// Replaces an almost-zero `value` by 0.0001.
  static void SetValueToAlmostZero(float& value);

  /// Listens to the calculator's velocity.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Takes gravity and sizes the point buffer.
  void OnStarted() override;
  /// `RenderArc`.
  void OnFrame() override;

 private:
  void OnVelocityChanged(glm::vec3 velocity) { _velocity = velocity; }

  glm::vec3 _velocity{0.f};
  std::vector<glm::vec3> _points;
  engine::Ref<VelocityCalculator> _subscribed;  // the calculator whose event we listen to
};
