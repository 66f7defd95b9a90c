#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace engine {

const Material& MeshRenderer::MainMaterial() const {
  static const Material kDefault{};
  return materials.empty() ? kDefault : materials.front();
}

glm::mat4 MeshRenderer::MeshToWorld() const {
  return glm::scale(glm::translate(GetTransform().LocalToWorld(), offset), scale);
}

}  // namespace engine
