#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "render/DrawList.h"
#include "render/FontAtlas.h"
#include "render/GpuMesh.h"
#include "render/RenderSettings.h"
#include "render/SceneReader.h"
#include "render/ShaderProgram.h"
#include "render/SpriteBatch.h"

namespace engine {
class Screen;
class World;
}  // namespace engine

namespace render {

/// Draws a scene with OpenGL ES 3.0: instanced low-poly meshes in toon light, blob shadows,
/// trails, see-through meshes, world texts, then the screen's images and texts on top. It only
/// reads the scene (see `SceneReader` for what it reads). Create, use and destroy it while one
/// GL context is current; the front end owns the context and the frame loop.
class Renderer {
 public:
  /// A renderer with the given look.
  explicit Renderer(RenderSettings settings = {});
  /// Frees every GL object (the context must still be current).
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Loads the built-in font atlas, builds the shaders and uploads the meshes. On failure returns
  /// false with a message naming what failed (the atlas, a shader).
  bool Init(std::string& error);
  /// Draws what `world` shows on `screen` into the bound framebuffer of `width` x `height`
  /// pixels. Call after the frame's `Runtime::Tick`.
  void Render(const engine::World& world, const engine::Screen& screen, int width, int height);
  /// A line drawn over everything in the top-left corner from now on ("" for none).
  void SetOverlay(std::string_view text) { _overlay.assign(text); }
  /// What the last frame drew, for tests and diagnostics.
  const DrawList& LastFrame() const { return _frame; }
  /// The look.
  const RenderSettings& Settings() const { return _settings; }

 private:
  void DrawMeshes(const DrawList& frame);
  void DrawSprites(const std::vector<SpriteVertex>& sprites, const glm::mat4& matrix);

  RenderSettings _settings;
  FontAtlas _atlas;
  SceneReader _reader;
  DrawList _frame;
  std::string _overlay;
  std::array<std::unique_ptr<GpuMesh>, kMeshKinds> _meshes;
  std::vector<MeshInstance> _run;  // scratch: one run of see-through copies of one kind
  SpriteBatch _sprites;
  ShaderProgram _meshProgram;
  ShaderProgram _spriteProgram;
  GLuint _atlasTexture = 0;
  bool _ready = false;
};

}  // namespace render
