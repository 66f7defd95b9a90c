#pragma once
#include <array>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshRenderer.h"

namespace render {

/// Number of mesh kinds.
inline constexpr int kMeshKinds = static_cast<int>(engine::MeshRenderer::Mesh::Cone) + 1;

/// One drawn copy of a mesh, as the instanced mesh shader reads it.
struct MeshInstance {
  /// The identity, white.
  MeshInstance() = default;
  /// All of it, from a normal matrix kept as three columns of four floats (the fourth unused):
  /// a constructor, so that a list can make one in its place (`emplace_back`) with every
  /// compiler of the three builds.
  MeshInstance(const glm::mat4& model_, const glm::vec4 (&normal)[3], const glm::vec4& color_)
      : model(model_), normal0(normal[0]), normal1(normal[1]), normal2(normal[2]), color(color_) {}

  glm::mat4 model{1.f};        ///< mesh to world
  glm::vec3 normal0{1, 0, 0};  ///< first column of the normal matrix
  glm::vec3 normal1{0, 1, 0};  ///< second column
  glm::vec3 normal2{0, 0, 1};  ///< third column
  glm::vec4 color{1.f};        ///< linear RGB (light), alpha
};

/// A see-through mesh copy, drawn after the solid ones from the farthest to the nearest.
struct TransparentInstance {
  int mesh = 0;           ///< the mesh kind
  float distance = 0.f;   ///< from the camera, for sorting
  MeshInstance instance;  ///< what is drawn
};

/// How the sprite shader fills a quad.
enum class SpriteKind {
  RoundedRect = 0,  ///< `uv` is the point in pixels from the rectangle's centre
  Glyph = 1,        ///< `uv` is the atlas point
  Blob = 2,         ///< `uv` runs -1..1 across a soft round shadow
  Flat = 3,         ///< plain colour
  Arrow = 4,        ///< like `RoundedRect` (half width, half height); an arrow pointing up
};

/// A corner of a screen or world quad; four make a quad (bottom-left, bottom-right, top-right,
/// top-left), drawn as two triangles.
struct SpriteVertex {
  glm::vec3 position{0.f};  ///< pixels (screen quads) or world units
  glm::vec2 uv{0.f};        ///< as `SpriteKind` says
  glm::vec4 color{1.f};     ///< RGBA as shown on screen
  /// Rounded rectangles: half width, half height, corner radius. Glyphs: outline width in
  /// distance-field units (0 for none). Then the kind.
  glm::vec4 shape{0.f};
};

/// The camera a frame is drawn with.
struct CameraView {
  glm::mat4 view{1.f};        ///< world to OpenGL eye space
  glm::mat4 projection{1.f};  ///< eye to clip space
  glm::vec3 position{0.f};    ///< world position
  /// The camera's background, when it has its own.
  std::optional<glm::vec4> clearColor;
};

/// Everything one frame draws, read from the scene by `SceneReader` and drawn by `Renderer`.
/// Reused from frame to frame so drawing allocates nothing once the vectors have grown.
struct DrawList {
  CameraView camera;                                         ///< the view
  std::array<std::vector<MeshInstance>, kMeshKinds> opaque;  ///< solid meshes by kind
  std::vector<TransparentInstance> transparent;              ///< see-through meshes, sorted
  std::vector<SpriteVertex> shadows;    ///< blob shadows on the ground, world space
  std::vector<SpriteVertex> trails;     ///< trail ribbons, world space
  std::vector<SpriteVertex> worldText;  ///< texts in the world, world space
  std::vector<SpriteVertex> screen;     ///< images and texts on the screen, in drawing order

  /// Empties every list, keeping the storage.
  void Clear() {
    for (auto& v : opaque) v.clear();
    transparent.clear();
    shadows.clear();
    trails.clear();
    worldText.clear();
    screen.clear();
  }

  /// The draw calls `Renderer` makes for this list: one instanced call per kind of solid mesh
  /// present, one per run of neighbouring see-through copies of one kind, and one per non-empty
  /// list of quads (shadows, trails, world texts, the screen).
  int DrawCalls() const {
    int calls = 0;
    for (const auto& kind : opaque) calls += kind.empty() ? 0 : 1;
    for (size_t i = 0; i < transparent.size(); ++i)
      calls += (i == 0 || transparent[i].mesh != transparent[i - 1].mesh) ? 1 : 0;
    for (const auto* quads : {&shadows, &trails, &worldText, &screen})
      calls += quads->empty() ? 0 : 1;
    return calls;
  }
};

}  // namespace render
