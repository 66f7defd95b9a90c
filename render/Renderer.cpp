/*
 * Turns a scene into GL calls in two steps: the reader fills _frame from the world and the screen,
 * then the draw methods work from that list without going back to the scene. Init must succeed
 * first, as Render returns at once until _ready is set. The drawing order matters: solid meshes
 * fill the depth buffer, blended things are tested against it without writing to it, and screen
 * sprites go last with no depth test.
 */
#include "render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/ui/Screen.h"
#include "render/MeshData.h"
#include "render/Shaders.h"

namespace render {

// _reader is built from the _settings and _atlas members, so both must stay declared before it in
// the class.
Renderer::Renderer(RenderSettings settings)
    : _settings(std::move(settings)), _reader(_atlas, _settings) {}

Renderer::~Renderer() {
  if (_atlasTexture) glDeleteTextures(1, &_atlasTexture);
}

bool Renderer::Init(std::string& error) {
  if (!_atlas.LoadBuiltIn(error)) return false;
  if (!_meshProgram.Build("mesh", Shaders::kMeshVertex, Shaders::kMeshFragment, error))
    return false;
  if (!_spriteProgram.Build("sprite", Shaders::kSpriteVertex, Shaders::kSpriteFragment, error))
    return false;
  for (int kind = 0; kind < kMeshKinds; ++kind) {
    _meshes[size_t(kind)] = std::make_unique<GpuMesh>();
    _meshes[size_t(kind)]->Create(BuildMesh(static_cast<engine::MeshRenderer::Mesh>(kind)));
  }
  _sprites.Create();

  glGenTextures(1, &_atlasTexture);
  glBindTexture(GL_TEXTURE_2D, _atlasTexture);
  // Texels are one byte each, so a row can end off a 4-byte boundary; with the default alignment
  // of 4, GL would read a 510-wide atlas as rows of 512 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _atlas.Width(), _atlas.Height(), 0, GL_RED,
               GL_UNSIGNED_BYTE, _atlas.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  _spriteProgram.Use();
  glUniform1i(_spriteProgram.Uniform("uAtlas"), 0);
  const GLenum status = glGetError();
  if (status != GL_NO_ERROR) {
    error = "setting up the renderer failed with GL error " + std::to_string(status);
    return false;
  }
  _ready = true;
  return true;
}

void Renderer::Render(const engine::World& world, const engine::Screen& screen, int width,
                      int height) {
  if (!_ready || width <= 0 || height <= 0) return;
  _reader.Read(world, screen, _frame);
  // Read empties the list, so the label is added after it; being last in the screen list, it draws
  // over everything. Screen y grows upwards: at height 720 the label's top is at y 712.
  if (!_overlay.empty())
    _reader.AddLabel(_overlay, {8.f, float(screen.Height()) - 8.f}, 20.f, _frame);

  glViewport(0, 0, width, height);
  const glm::vec4 clear = _frame.camera.clearColor.value_or(_settings.clearColor);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  // The depth mask also gates glClear: with writes still off, the old depths would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 +
  // 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _atlasTexture);

  DrawMeshes(_frame);

  const glm::mat4 screenMatrix =
      glm::ortho(0.f, float(screen.Width()), 0.f, float(screen.Height()), -1.f, 1.f);
  glDisable(GL_DEPTH_TEST);
  DrawSprites(_frame.screen, screenMatrix);
  glDepthMask(GL_TRUE);
}

void Renderer::DrawMeshes(const DrawList& frame) {
  const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
  _meshProgram.Use();
  glUniformMatrix4fv(_meshProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  const glm::vec3 light = glm::normalize(_settings.lightDirection);
  glUniform3fv(_meshProgram.Uniform("uLightDirection"), 1, glm::value_ptr(light));
  glUniform3fv(_meshProgram.Uniform("uLightColor"), 1, glm::value_ptr(_settings.lightColor));
  glUniform3fv(_meshProgram.Uniform("uSkyAmbient"), 1, glm::value_ptr(_settings.skyAmbient));
  glUniform3fv(_meshProgram.Uniform("uGroundAmbient"), 1, glm::value_ptr(_settings.groundAmbient));
  glUniform3fv(_meshProgram.Uniform("uCameraPosition"), 1, glm::value_ptr(frame.camera.position));
  glUniform1f(_meshProgram.Uniform("uRimStrength"), _settings.rimStrength);

  // Solid meshes: one instanced call per kind. Meshes wind counter-clockwise seen from
  // outside in a right-handed frame; the engine's frame (x right, y up, z forward) is
  // left-handed, so its view mirrors the picture and front faces come out clockwise.
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(glm::determinant(glm::mat3(frame.camera.view)) < 0.f ? GL_CW : GL_CCW);
  glDepthMask(GL_TRUE);
  for (int kind = 0; kind < kMeshKinds; ++kind)
    _meshes[size_t(kind)]->Draw(frame.opaque[size_t(kind)].data(),
                                frame.opaque[size_t(kind)].size());

  // Ground shadows and trails blend over the solid scene without hiding each other.
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  DrawSprites(frame.shadows, viewProjection);
  DrawSprites(frame.trails, viewProjection);

  // See-through meshes, far to near, batched where neighbours share a kind.
  _meshProgram.Use();
  glEnable(GL_CULL_FACE);
  // Only neighbours are merged, as regrouping would break the far-to-near order: kinds 2, 2, 0, 2
  // make three draws of 2, 1 and 1 copies. The inner loop moves i on by at least one each time.
  for (size_t i = 0; i < frame.transparent.size();) {
    const int kind = frame.transparent[i].mesh;
    _run.clear();
    for (; i < frame.transparent.size() && frame.transparent[i].mesh == kind; ++i)
      _run.push_back(frame.transparent[i].instance);
    _meshes[size_t(kind)]->Draw(_run.data(), _run.size());
  }
  glDisable(GL_CULL_FACE);
  DrawSprites(frame.worldText, viewProjection);
}

void Renderer::DrawSprites(const std::vector<SpriteVertex>& sprites, const glm::mat4& matrix) {
  if (sprites.empty()) return;
  glEnable(GL_BLEND);
  _spriteProgram.Use();
  glUniformMatrix4fv(_spriteProgram.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(matrix));
  _sprites.Draw(sprites);
}

}  // namespace render
