#pragma once
#include <vector>

#include "render/DrawList.h"
#include "render/Gl.h"

namespace render {

/// Quads of `SpriteVertex` corners streamed to the GPU and drawn with the sprite shader, four
/// corners a quad. Create, draw and destroy it only while its GL context is current.
class SpriteBatch {
 public:
  SpriteBatch() = default;
  /// Frees the buffers.
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  /// Sets up the buffers and the vertex layout.
  void Create();
  /// Draws every quad of `vertices` in order with the bound sprite shader.
  void Draw(const std::vector<SpriteVertex>& vertices);

 private:
  void GrowIndices(size_t quads);

  GLuint _vao = 0, _vertices = 0, _indices = 0;
  size_t _vertexCapacity = 0;
  size_t _quadCapacity = 0;
  std::vector<uint32_t> _indexScratch;
};

}  // namespace render
