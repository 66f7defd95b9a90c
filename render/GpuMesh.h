#pragma once
#include <cstddef>

#include "render/DrawList.h"
#include "render/Gl.h"
#include "render/MeshData.h"

namespace render {

/// One mesh kind on the GPU with a buffer of instances, drawn with one instanced call per batch.
/// Create, draw and destroy it only while its GL context is current.
class GpuMesh {
 public:
  GpuMesh() = default;
  /// Frees the buffers.
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  /// Uploads the mesh and sets up the vertex layout the mesh shader reads.
  void Create(const MeshData& mesh);
  /// Draws `count` copies with the bound mesh shader.
  void Draw(const MeshInstance* instances, size_t count);

 private:
  GLuint _vao = 0, _vertices = 0, _indices = 0, _instances = 0;
  GLsizei _indexCount = 0;
  size_t _capacity = 0;  // instances the instance buffer holds
};

}  // namespace render
