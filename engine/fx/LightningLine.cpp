/*
 * Reads both ends from the transforms at each call and keeps no copy, so the bolt follows objects
 * that move.
 */
#include "engine/fx/LightningLine.h"

#include "engine/scene/SceneObject.h"

namespace engine {

glm::vec3 LightningLine::StartPosition() const {
  return GetTransform().Position();
}

glm::vec3 LightningLine::EndPosition() const {
  const SceneObject* target = end.Get();
  return target ? target->GetTransform().Position() : StartPosition();
}

bool LightningLine::Visible() const {
  return IsActiveAndEnabled() && end.Get() != nullptr;
}

}  // namespace engine
