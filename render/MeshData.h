#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"

namespace render {

/// One corner of a mesh triangle.
struct MeshVertex {
  glm::vec3 position;  ///< in mesh space
  glm::vec3 normal;    ///< unit normal of the face the corner belongs to
};

/// A triangle mesh on the CPU, ready to upload: three indices per triangle, counter-clockwise
/// seen from outside.
struct MeshData {
  std::vector<MeshVertex> vertices;  ///< the corners
  std::vector<uint16_t> indices;     ///< three per triangle
};

/// The low-poly shape drawn for a mesh kind, sized as `engine::MeshRenderer::Mesh` documents.
/// Faces are flat (every triangle has its own corners and normal), which gives the faceted,
/// toy-like look and keeps light bands crisp.
MeshData BuildMesh(engine::MeshRenderer::Mesh mesh);

}  // namespace render
