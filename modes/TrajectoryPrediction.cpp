/*
 * Samples a ballistic path into a point buffer and hands it to a line each frame. The velocity
 * arrives through the calculator's event and stays in `_velocity` until the next one. `RenderArc`
 * has `CalculateLineArray` find the flight time from `HitPosition`, whose search is itself bounded
 * by `MaxTimeY`. Gravity is read once in `OnStarted`, so a later change to it does not reach the
 * arc.
 */
#include "modes/TrajectoryPrediction.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "modes/VelocityCalculator.h"

namespace {

constexpr float kAlmostZero = 0.0001f;

// N steps have N + 1 ends; the floor of one step also keeps the later division by the step count
// valid.
size_t PointCount(int resolution) {
  return static_cast<size_t>(std::max(resolution, 1)) + 1;
}

}  // namespace

bool TrajectoryPrediction::IsValueAlmostZero(float value) {
  return value > -kAlmostZero && value < kAlmostZero;
}

void TrajectoryPrediction::SetValueToAlmostZero(float& value) {
  if (IsValueAlmostZero(value)) value = kAlmostZero;
}

void TrajectoryPrediction::OnEnabled() {
  // Kept apart from the scene reference so that `OnDisabled` leaves the same calculator even if
  // `_velocityCalculator` has been reassigned meanwhile.
  _subscribed = _velocityCalculator;
  if (VelocityCalculator* calc = _subscribed.Get())
    calc->VelocityChanged.Subscribe<&TrajectoryPrediction::OnVelocityChanged>(this);
}

void TrajectoryPrediction::OnDisabled() {
  if (VelocityCalculator* calc = _subscribed.Get())
    calc->VelocityChanged.Unsubscribe<&TrajectoryPrediction::OnVelocityChanged>(this);
  _subscribed.Reset();
}

void TrajectoryPrediction::OnStarted() {
  g = std::fabs(engine::Runtime::Current().GetPhysics().Gravity().y);
  _points.assign(PointCount(resolution), glm::vec3(0.f));
}

void TrajectoryPrediction::OnFrame() {
  RenderArc();
}

glm::vec3 TrajectoryPrediction::CalculateLinePoint(float t) const {
  const glm::vec3 o = GetTransform().Position();
  return {o.x + _velocity.x * t, o.y + _velocity.y * t - 0.5f * g * t * t, o.z + _velocity.z * t};
}

float TrajectoryPrediction::MaxTimeY() const {
  const float oy = GetTransform().Position().y;
  // A launch that can never come down to the limit (started below it, too slow to climb to
  // it) ends at its top instead of at a time that is not a number.
  const float under = std::max(_velocity.y * _velocity.y + 2.f * g * (oy - yLimit), 0.f);
  // The later root of the height equation: rising at 10 from 15 above the limit with g = 10 gives
  // (10 + 20) / 10 = 3 seconds.
  return (_velocity.y + std::sqrt(under)) / g;
}

glm::vec3 TrajectoryPrediction::HitPosition() const {
  const float tmax = MaxTimeY();
  const int segments = std::max(linecastResolution, 1);
  const float step = tmax / static_cast<float>(segments);
  engine::Physics& physics = engine::Runtime::Current().GetPhysics();
  engine::RaycastHit hit;
  // The last pass tests one step beyond `tmax`, so an obstacle slightly below `yLimit` can still
  // end the path.
  for (int i = 0; i <= segments; ++i) {
    const glm::vec3 from = CalculateLinePoint(step * static_cast<float>(i));
    const glm::vec3 to = CalculateLinePoint(step * static_cast<float>(i + 1));
    if (physics.Linecast(from, to, canHit, hit, false)) return hit.point;
  }
  return CalculateLinePoint(tmax);
}

float TrajectoryPrediction::MaxTimeX() {
  // Done before `HitPosition` so that the distance and the divisor belong to the same path;
  // -0.00005 also becomes +0.0001.
  SetValueToAlmostZero(_velocity.x);
  return (HitPosition().x - GetTransform().Position().x) / _velocity.x;
}

float TrajectoryPrediction::MaxTimeZ() {
  SetValueToAlmostZero(_velocity.z);
  return (HitPosition().z - GetTransform().Position().z) / _velocity.z;
}

void TrajectoryPrediction::CalculateLineArray() {
  const size_t count = PointCount(resolution);
  if (_points.size() != count) _points.assign(count, glm::vec3(0.f));
  const float steps = static_cast<float>(count - 1);
  // Both calls may adjust `_velocity`, so they must precede the sampling below. A 3 second flight
  // in 30 steps gives points 0.1 seconds apart.
  const float step = std::min(MaxTimeX() / steps, MaxTimeZ() / steps);
  for (size_t i = 0; i < count; ++i) _points[i] = CalculateLinePoint(step * static_cast<float>(i));
}

void TrajectoryPrediction::RenderArc() {
  CalculateLineArray();
  if (engine::LineRenderer* drawn = line.Get())
    drawn->SetPositions(_points.data(), static_cast<int>(_points.size()));
}
