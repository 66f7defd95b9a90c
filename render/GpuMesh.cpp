/*
 * Keeps one mesh in static buffers and streams its instances through a third. `Create` runs once
 * before the first `Draw` and records the buffers' layout in a vertex array object, so drawing
 * only has to refill the instance buffer and bind that object.
 */
#include "render/GpuMesh.h"

#include <algorithm>
#include <cstdint>

namespace render {
namespace {

// With a buffer bound, GL reads the attribute pointer argument as a byte offset into it.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GpuMesh::~GpuMesh() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  // GL ignores the name 0, so a mesh that was never created can be destroyed too.
  const GLuint buffers[] = {_vertices, _indices, _instances};
  glDeleteBuffers(3, buffers);
}

void GpuMesh::Create(const MeshData& mesh) {
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  GLuint buffers[3];
  glGenBuffers(3, buffers);
  _vertices = buffers[0];
  _indices = buffers[1];
  _instances = buffers[2];

  // Each attribute pointer captures the array buffer bound at that moment, so the binding must
  // come before the pointers.
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        Offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        Offset(offsetof(MeshVertex, normal)));

  // The index buffer's binding is part of the vertex array object, so it must happen while that
  // object is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint16_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  _indexCount = GLsizei(mesh.indices.size());

  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  const GLsizei stride = sizeof(MeshInstance);
  // A matrix attribute takes one location per column, here 2 to 5: column 2 lies 32 bytes into
  // `model` and goes to location 4. The divisor of 1 advances it once per instance instead of per
  // vertex.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(2 + column);
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    glVertexAttribDivisor(2 + column, 1);
  }
  const size_t normals[3] = {offsetof(MeshInstance, normal0), offsetof(MeshInstance, normal1),
                             offsetof(MeshInstance, normal2)};
  for (GLuint column = 0; column < 3; ++column) {
    glEnableVertexAttribArray(6 + column);
    glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, stride, Offset(normals[column]));
    glVertexAttribDivisor(6 + column, 1);
  }
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshInstance, color)));
  glVertexAttribDivisor(9, 1);
  glBindVertexArray(0);
}

void GpuMesh::Draw(const MeshInstance* instances, size_t count) {
  if (count == 0) return;
  // The array buffer binding is not part of the vertex array object, so it is set again for the
  // upload.
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  const size_t bytes = count * sizeof(MeshInstance);
  // At least doubling keeps growth rare: from 100, a batch of 101 gives 200 and a batch of 500
  // gives 500.
  if (count > _capacity) _capacity = std::max(count, _capacity * 2);
  // A fresh store each time, so the driver need not wait for the last draw from the old one.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_capacity * sizeof(MeshInstance)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances);
  glBindVertexArray(_vao);
  // The null pointer means offset 0 in the recorded index buffer.
  glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(count));
  glBindVertexArray(0);
}

}  // namespace render
