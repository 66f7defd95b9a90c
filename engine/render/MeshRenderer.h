#pragma once
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Material.h"
#include "engine/scene/Ref.h"

namespace engine {

/// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.f};  ///< the lowest corner
  glm::vec3 max{0.f};  ///< the highest corner

  /// The centre point.
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  /// The full size along each axis.
  glm::vec3 Size() const { return max - min; }
};

/// What a scene object looks like: a simple mesh with its materials. Pure data: game code sets
/// it, the renderer reads it after each frame and never changes it. It has no frame cost.
class MeshRenderer : public Component {
 public:
  /// The shapes the renderer can draw, each centred on the object (before `offset`):
  /// - `Box`: a cube one unit on each side.
  /// - `Sphere`: one unit across.
  /// - `Capsule`: one unit across and two high along y (half-sphere ends, a straight middle of
  ///   one unit), the usual body of a character.
  /// - `Cylinder`: one unit across and one high along y.
  /// - `Cone`: a base one unit across at y = -0.5 and its tip at y = 0.5.
  enum class Mesh { Box, Sphere, Capsule, Cylinder, Cone };

  /// The shape, sized as above before `scale`.
  Mesh mesh = Mesh::Box;
  /// The surfaces, one per part of the mesh; the first is the main one (the simple shapes have
  /// one part). A colour whose alpha is below 1 is drawn see-through. Replacing them all at
  /// once changes a skin: do it with `SetMaterials`, or say so with `MaterialsChanged` after
  /// writing here, so that the parts showing these colours elsewhere follow.
  std::vector<Material> materials{Material{}};
  /// Drawn only while true (and while the component is active and enabled).
  bool visible = true;
  /// Casts a soft round shadow on the ground below it (the plane y = 0), as wide as the mesh's
  /// footprint and fading as the mesh rises. Set it on the main body of a figure, not on each of
  /// its parts, so the shadows do not pile up.
  bool castShadow = false;
  /// Offset of the mesh from the object, in the object's local space.
  glm::vec3 offset{0.f};
  /// Size of the mesh in the object's local space.
  glm::vec3 scale{1.f};

  /// True when the renderer should draw it.
  bool IsDrawn() const { return visible && IsActiveAndEnabled(); }
  /// Replaces the materials (a change of skin) and wakes their followers.
  void SetMaterials(const std::vector<Material>& list) {
    materials = list;
    MaterialsChanged();
  }
  /// Says that `materials` changed: every follower takes its next frame again.
  void MaterialsChanged();
  /// Has `follower` take its next frame after every change of the materials told above. A
  /// component showing these materials on other parts sleeps between changes
  /// (`Component::SetFrameSkipped`) instead of reading the list every frame: on a thousand
  /// fighters those reads each wait on memory.
  void AddMaterialsFollower(Component& follower);

  /// The first material, or a default one when there is none.
  const Material& MainMaterial() const {
    // Inline: the reader asks it of every drawn mesh.
    return materials.empty() ? DefaultMaterial() : materials.front();
  }
  /// The matrix from mesh space (the unit shape) to world space.
  glm::mat4 MeshToWorld() const;
  /// Half the size of the unit shape of `mesh` along each axis, in mesh space.
  static glm::vec3 HalfExtents(Mesh mesh) {
    return mesh == Mesh::Capsule ? glm::vec3(0.5f, 1.f, 0.5f) : glm::vec3(0.5f);
  }
  /// The world-space box around the mesh as it is placed now (rotation widens it).
  Bounds WorldBounds() const;

 private:
  // The material of a mesh without any.
  static const Material& DefaultMaterial();

  // Woken by `MaterialsChanged`; a figure's body has one or a few.
  std::vector<Ref<Component>> _materialsFollowers;
};

}  // namespace engine
