#pragma once
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Material.h"

namespace engine {

/// What a scene object looks like: a simple mesh with its materials. Pure data: game code sets
/// it, the renderer reads it after each frame and never changes it. It has no frame cost.
class MeshRenderer : public Component {
 public:
  /// The shapes the renderer can draw.
  enum class Mesh { Box, Sphere, Capsule, Cylinder, Cone };

  /// The shape, one unit across (and one unit high) before `scale`.
  Mesh mesh = Mesh::Box;
  /// The surfaces, one per part of the mesh; the first is the main one. Replacing them all at
  /// once changes a skin.
  std::vector<Material> materials{Material{}};
  /// Drawn only while true (and while the component is active and enabled).
  bool visible = true;
  /// Offset of the mesh from the object, in the object's local space.
  glm::vec3 offset{0.f};
  /// Size of the mesh in the object's local space.
  glm::vec3 scale{1.f};

  /// True when the renderer should draw it.
  bool IsDrawn() const { return visible && IsActiveAndEnabled(); }
  /// The first material, or a default one when there is none.
  const Material& MainMaterial() const;
  /// The matrix from mesh space (the unit shape) to world space.
  glm::mat4 MeshToWorld() const;
};

}  // namespace engine
