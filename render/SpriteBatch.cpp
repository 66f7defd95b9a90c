/*
 * Streams quad corners into one vertex buffer and draws them through a fixed index pattern. Create
 * must run first: it records the vertex layout and the index buffer in the vertex array that Draw
 * binds. Indices depend only on the number of quads, so they are rebuilt just when a batch
 * outgrows them, while vertices are sent on each draw.
 */
#include "render/SpriteBatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace render {
namespace {

const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

SpriteBatch::~SpriteBatch() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  // GL ignores names that are 0, so a batch that was never created passes through here too.
  const GLuint buffers[] = {_vertices, _indices};
  glDeleteBuffers(2, buffers);
}

void SpriteBatch::Create() {
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  GLuint buffers[2];
  glGenBuffers(2, buffers);
  _vertices = buffers[0];
  _indices = buffers[1];
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  const GLsizei stride = sizeof(SpriteVertex);
  glEnableVertexAttribArray(0);
  // The locations follow the sprite vertex shader's inputs, and each pointer call captures the
  // buffer bound to GL_ARRAY_BUFFER.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, shape)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBindVertexArray(0);
  GrowIndices(1024);
}

void SpriteBatch::GrowIndices(size_t quads) {
  _quadCapacity = quads;
  _indexScratch.resize(quads * 6);
  for (size_t q = 0; q < quads; ++q) {
    const auto base = uint32_t(q * 4);
    // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6 and 4, 6,
    // 7.
    const uint32_t pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    std::copy(pattern, pattern + 6, _indexScratch.begin() + std::ptrdiff_t(q * 6));
  }
  // The element buffer binding belongs to the vertex array, so binding _vao makes _indices the
  // upload target.
  glBindVertexArray(_vao);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_indexScratch.size() * sizeof(uint32_t)),
               _indexScratch.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void SpriteBatch::Draw(const std::vector<SpriteVertex>& vertices) {
  const size_t quads = vertices.size() / 4;
  if (quads == 0) return;
  // At least doubling keeps rebuilds rare: 1500 quads after 1024 make room for 2048.
  if (quads > _quadCapacity) GrowIndices(std::max(quads, _quadCapacity * 2));
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  if (vertices.size() > _vertexCapacity)
    _vertexCapacity = std::max(vertices.size(), _vertexCapacity * 2);
  // Fresh storage lets the driver keep the old data for draws still running instead of waiting for
  // them.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertexCapacity * sizeof(SpriteVertex)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(quads * 4 * sizeof(SpriteVertex)),
                  vertices.data());
  glBindVertexArray(_vao);
  glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace render
