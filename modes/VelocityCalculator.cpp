/*
 * Computes a launch velocity each frame and publishes it through `VelocityChanged`. The pass
 * restores the spawn's local position, turns this object, pitches the spawn, then solves for the
 * speed. The direction comes from the transforms, so those turns must precede reading the forward
 * axis.
 */
#include "modes/VelocityCalculator.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/math/Trig.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

VelocityCalculator::VelocityCalculator() {
  if (engine::Runtime::HasCurrent()) g = engine::Runtime::Current().GetPhysics().Gravity().y;
}

void VelocityCalculator::OnCreated() {
  if (engine::SceneObject* spawn = SpawnTransform.Get())
    _initialSpawnPosition = spawn->GetTransform().LocalPosition();
}

void VelocityCalculator::OnFrame() {
  StoreNewVelocity();
}

void VelocityCalculator::StoreNewVelocity() {
  if (engine::SceneObject* spawn = SpawnTransform.Get())
    spawn->GetTransform().SetLocalPosition(_initialSpawnPosition);
  TargetVelocity = CalculateNewVelocity();
  VelocityChanged.Raise(TargetVelocity);
}

glm::vec3 VelocityCalculator::CalculateNewVelocity() {
  engine::SceneObject* spawn = SpawnTransform.Get();
  engine::SceneObject* target = TargetTransform.Get();
  // With either reference empty the result is zero, which `StoreNewVelocity` still stores and
  // raises.
  if (!spawn || !target) return glm::vec3(0.f);
  engine::Transform& self = GetTransform();
  const glm::vec3 s = self.Position();
  const glm::vec3 t = target->GetTransform().Position();
  // Height is dropped so that the turn changes heading only; the pitch belongs to the spawn.
  const glm::vec3 flat{t.x - s.x, 0.f, t.z - s.z};
  self.SetRotation(engine::Transform::LookRotation(flat, self.Rotation()));
  const float d = glm::length(flat);
  AngleInDegrees = d * 0.1f + 40.f;
  spawn->GetTransform().SetLocalEulerAngles({-AngleInDegrees, 0.f, 0.f});
  const float theta = AngleInDegrees * kPi / 180.f;
  const float h = t.y - s.y;
  const float cosTheta = engine::Cos(theta);
  // For a level marker 10 units away the angle is 41 degrees and, with g = -9.81, the speed about
  // 9.95.
  const float speed = std::sqrt(
      std::fabs((d * (d * g)) / (cosTheta * cosTheta * 2.f * (h - d * engine::Tan(theta)))));
  return speed * spawn->GetTransform().Forward();
}
