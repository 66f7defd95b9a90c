#include "engine/render/MeshRenderer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace engine {

const Material& MeshRenderer::DefaultMaterial() {
  static const Material kDefault{};
  return kDefault;
}

void MeshRenderer::MaterialsChanged() {
  for (const Ref<Component>& follower : _materialsFollowers) {
    if (Component* c = follower.Get()) c->SetFrameSkipped(false);
  }
}

void MeshRenderer::AddMaterialsFollower(Component& follower) {
  for (const Ref<Component>& known : _materialsFollowers) {
    if (known.Get() == &follower) return;
  }
  _materialsFollowers.push_back(&follower);
}

glm::mat4 MeshRenderer::MeshToWorld() const {
  return glm::scale(glm::translate(GetTransform().LocalToWorld(), offset), scale);
}

Bounds MeshRenderer::WorldBounds() const {
  // The box around a transformed box: the centre moves with the matrix, and each world half
  // extent is the sum of the absolute matrix entries of its row times the local half extents.
  const glm::mat4 m = MeshToWorld();
  const glm::vec3 half = HalfExtents(mesh);
  const glm::vec3 centre(m[3]);
  glm::vec3 extent{0.f};
  for (int axis = 0; axis < 3; ++axis)
    for (int row = 0; row < 3; ++row) extent[row] += std::abs(m[axis][row]) * half[axis];
  return {centre - extent, centre + extent};
}

}  // namespace engine
