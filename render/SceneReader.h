#pragma once
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "render/DrawList.h"
#include "render/FontAtlas.h"
#include "render/RenderSettings.h"
#include "render/TextLayout.h"

namespace engine {
class FloatingJoystick;
class Image;
class MeshRenderer;
class ParticleEffect;
class SceneObject;
class Screen;
class Text;
class TrailRenderer;
class World;
}  // namespace engine

namespace render {

/// Turns what a scene shows into a `DrawList`, touching nothing in it. It reads:
/// - `MeshRenderer`: `mesh`, the main material's `color` (alpha below 1 draws see-through),
///   `IsDrawn`, `MeshToWorld` (transform, `offset`, `scale`) and, with `castShadow`, its
///   `WorldBounds` for a blob shadow on the ground.
/// - `TrailRenderer`: its samples, their ages, `HeadPosition`, `time`, `width`, `color`.
/// - `ParticleEffect`: the living particles with the settings' `startSize` and `color`.
/// - `Text` without a `RectTransform`: world text in the object's plane.
/// - Screen elements, walked from each root down in sibling order so later siblings draw on
///   top: `RectTransform` rectangles and scales, `Image` (`color`, `FillAmount` from the left),
///   `Text` (`text`, `fontSize`, `color`, `alignment`, `bold`), the alphas of enabled
///   `CanvasGroup`s, and the base and handle of a dragged `FloatingJoystick`, drawn last.
/// - The camera: `Camera::Main()`, else the transform of an object tagged "MainCamera" with a
///   default lens, else a default view of the middle of the floor.
/// Only active objects and active, enabled components are read.
class SceneReader {
 public:
  /// A reader laying texts out with `atlas`, in the look of `settings`; both must outlive it.
  SceneReader(const FontAtlas& atlas, const RenderSettings& settings);

  /// Fills `out` (cleared first) with what `world` shows on `screen`.
  void Read(const engine::World& world, const engine::Screen& screen, DrawList& out);

  /// Adds a line of bold white screen text whose top-left corner is at `topLeft` (pixels from
  /// the bottom-left corner of the screen), over everything read so far: the front end's
  /// overlays such as the frame rate.
  void AddLabel(std::string_view text, glm::vec2 topLeft, float fontSize, DrawList& out);

  /// The view `world` is seen through on `screen`, found as the class comment says.
  static CameraView FindCamera(const engine::World& world, const engine::Screen& screen);

 private:
  void ReadObject(const engine::SceneObject& object, DrawList& out);
  void AddMesh(const engine::MeshRenderer& mesh, DrawList& out);
  void AddShadow(const engine::MeshRenderer& mesh, DrawList& out);
  void AddTrail(const engine::TrailRenderer& trail, DrawList& out);
  void AddParticles(const engine::ParticleEffect& effect, DrawList& out);
  void AddWorldText(const engine::Text& text, DrawList& out);
  void ReadScreenTree(const engine::SceneObject& object, float alpha, float scale,
                      const engine::Screen& screen, DrawList& out);
  void AddImage(const engine::Image& image, float alpha, const engine::Screen& screen,
                DrawList& out);
  void AddScreenText(const engine::Text& text, float alpha, float scale,
                     const engine::Screen& screen, DrawList& out);
  void AddJoystick(const engine::FloatingJoystick& stick, DrawList& out);

  const FontAtlas& _atlas;
  const RenderSettings& _settings;
  // Scratch storage kept across frames.
  std::vector<const engine::SceneObject*> _roots;
  std::vector<const engine::FloatingJoystick*> _joysticks;
  std::vector<GlyphQuad> _glyphs;
  struct TrailPoint {
    glm::vec3 position;
    float life;  // 0 at the head, 1 where samples drop off
  };
  std::vector<TrailPoint> _trail;
  std::vector<glm::vec3> _sides;
};

}  // namespace render
