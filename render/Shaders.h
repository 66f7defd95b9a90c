#pragma once

namespace render {

/// GLSL ES 3.00 sources of the renderer's shaders (the same text compiles for WebGL2).
struct Shaders {
  /// Instanced meshes: one sun in toon bands, sky and ground light, a rim light.
  static const char* const kMeshVertex;
  /// See `kMeshVertex`.
  static const char* const kMeshFragment;
  /// Quads: rounded rectangles, distance-field glyphs with an outline, blob shadows, flat colour.
  static const char* const kSpriteVertex;
  /// See `kSpriteVertex`.
  static const char* const kSpriteFragment;
};

}  // namespace render
