#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"
#include "render/ComponentKinds.h"
#include "render/DrawList.h"
#include "render/FontAtlas.h"
#include "render/RenderSettings.h"
#include "render/TextLayout.h"

namespace engine {
class Animator;
class FloatingJoystick;
class Image;
class LightningLine;
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class SceneObject;
class Screen;
class Text;
class TrailRenderer;
class World;
}  // namespace engine

namespace render {

/// Turns what a scene shows into a `DrawList`, touching nothing in it. Every colour in the scene
/// is taken as it should show on screen (a lit surface in full light shows its material's
/// colour). It reads:
/// - `MeshRenderer`: `mesh`, the main material's `color` (alpha below 1 draws see-through),
///   `IsDrawn`, `MeshToWorld` (transform, `offset`, `scale`) and, with `castShadow`, its
///   bounds for a blob shadow on the ground; the flagged meshes below one animated figure
///   share one shadow.
/// - `Animator`: every mesh below an object with an active animator is drawn in the pose its
///   state gives (`FigurePose`), about the bounds of all the meshes below it; shadows follow
///   the pose. Poses of nested animators add up, the outer one last.
/// - `TrailRenderer`: its samples, their ages, `HeadPosition`, `time`, `width`, `color`.
/// - `LineRenderer`: its points, `width`, `material` (`color`, `textureOffset.x`),
///   `textureScale.x` and `dashLength`, drawn as dashes on a ribbon facing the camera; points
///   that are not finite end the line there.
/// - `LightningLine`: a jagged ribbon from `StartPosition` to `EndPosition` with `segments`,
///   `jitter`, `width` and `color`, its bends drawn afresh every few reads.
/// - `ParticleEffect`: the living particles with the settings' `startSize` and `color`.
/// - `Text` without a `RectTransform`: world text in the object's plane.
/// - Screen elements, walked from each root down in sibling order so later siblings draw on
///   top: `RectTransform` rectangles, scales and turns about z (each element turns, with what
///   lies below it, about its pivot), `Image` (`color`, `FillAmount` from the left, and the
///   shape its `sprite` names, see `ShapeOfSprite`),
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
  // How many components of an object have their kinds kept in its slot.
  static constexpr int kKeptKinds = 8;
  // What the first walk learnt of an object in this read, by its slot in the world's table.
  struct Slot {
    uint32_t kinds = 0;  // every `ComponentKinds` bit of its components
    // A figure of the read `figureRead` (reads count from 1): its index in `_figures`.
    uint32_t figureRead = 0;
    int32_t figure = -1;
    // The nearest figure at or above it (its index in `_figures`), found in `nearestEpoch`:
    // it holds while `_nearestEpoch` is the same.
    uint32_t nearestEpoch = 0;
    int32_t nearest = -1;
    uint32_t screenRead = 0;  // the read in which a screen element was found at or below it
    const engine::RectTransform* rect = nullptr;  // its first `RectTransform`
    // `kinds`, `rect` and the kinds of the first components hold for the object of this
    // generation while it has this many components: components are never taken off.
    uint32_t generation = 0;
    int32_t components = -1;  // below 0: nothing learnt yet
    uint32_t componentKinds[kKeptKinds] = {};
    int32_t keptMesh = -1;    // its entry in `_keptMeshes`, once it had a mesh
    int32_t keptFigure = -1;  // its entry in `_keptFigures`, once it had an animator
  };
  // What was made of an object's first drawn mesh in earlier reads, kept while the mesh, its
  // transform's matrix (by `MatrixStamp`, which no other matrix shares), `offset` and `scale`
  // stay the same.
  struct KeptMesh {
    const engine::MeshRenderer* mesh = nullptr;
    // Drawn without a figure (`figure` null): `model` is `MeshToWorld`, made for the transform's
    // `MatrixStamp` `stamp`. Below a figure: `model` is the mesh in the space of the figure
    // `figure` (the transform of its nearest one), made from the local values on the way up to
    // it, whose `LocalStamp`s summed to `stamp` with `Transform::HierarchyVersion` `hierarchy`:
    // a figure that walks moves none of it.
    const engine::Transform* figure = nullptr;
    uint64_t stamp = 0;
    uint64_t hierarchy = 0;
    glm::vec3 offset{0.f}, scale{0.f};
    glm::mat4 model{1.f};
    // Below a figure: its box in the figure's space, for the mesh kind `boxKind` (-1: none).
    int boxKind = -1;
    engine::Bounds box;
    // The normal matrix of `model` (its columns, the fourth lane unused) and the determinant of
    // its turn and scale: a posed part's normal matrix is the pose's times this one.
    bool normalKept = false;
    float det = 1.f;
    glm::vec4 normal[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    // The main material's colour in linear light, kept while the colour is `display`.
    bool colourKept = false;
    glm::vec3 display{0.f};
    glm::vec3 linear{0.f};
    // Drawn without a figure: the box of the mesh kind `shadowKind` for its shadow.
    // (The shadow's fields last: what every read of a posed part touches comes first.)
    bool shadowKept = false;
    int shadowKind = -1;
    engine::Bounds shadowBox;
    // And its shadow's corners (none when it casts none), drawn for `_shadowEpoch`
    // `quadEpoch` (0: none kept) and the alpha `quadAlpha`.
    uint32_t quadEpoch = 0;
    float quadAlpha = 0.f;
    int quadCorners = 0;
    SpriteVertex quad[4];
  };
  // What was made of a figure's matrix, kept while it has the same `MatrixStamp`.
  struct KeptFigure {
    uint64_t stamp = 0;
    bool squashed = false;         // scaled to nothing: nothing to pose
    glm::mat4 toWorld{1.f};        // `LocalToWorld`
    glm::mat4 worldToFigure{1.f};  // the inverse of `toWorld`
  };
  // An object holding something drawn, as the walk over every object found it.
  struct Drawn {
    const engine::SceneObject* object;
    uint32_t slot;
    uint32_t first, count;  // its components drawn in the world, in `_drawnParts`
  };
  struct DrawnPart {
    const engine::Component* component;
    uint32_t kinds;
  };
  Slot& SlotOf(const engine::SceneObject& object);  // inline, in the source
  // The kinds of `c`, the object's component `i`, from what its slot keeps where it can.
  uint32_t KindsAt(const Slot& slot, int i, const engine::Component& c) {
    return i < kKeptKinds ? slot.componentKinds[i] : _kinds.Of(c);
  }
  void GrowSlots(size_t index);
  int32_t NearestFigure(const engine::SceneObject& object);
  [[gnu::always_inline]] inline void MarkScreenPath(const engine::SceneObject& object);
  // Fills in what `slot` keeps of the components of `object`.
  void Learn(const engine::SceneObject& object, Slot& slot);
  // An active object holding something drawn, with its slot.
  // Both inline, in the source: they run for every drawn object of every read.
  [[gnu::always_inline]] inline void ReadObject(const Drawn& drawn, Slot& slot, DrawList& out);
  // The slot's entry in `_keptMeshes` or `_keptFigures`, made on first use.
  int32_t KeptMeshOf(Slot& slot);
  int32_t KeptFigureOf(Slot& slot);
  // The drawn components of an active object whose slot this read filled in.
  [[gnu::always_inline]] inline void ReadComponents(const engine::SceneObject& object, Slot& slot,
                                                    std::span<const DrawnPart> parts,
                                                    DrawList& out);
  // Bring `kept` up to date for `mesh`, drawn without a figure or below the figure `figure`.
  void KeepInWorld(KeptMesh& kept, const engine::MeshRenderer& mesh);
  void KeepInFigure(KeptMesh& kept, const engine::MeshRenderer& mesh,
                    const engine::Transform& figure);
  // Forgets what was made of a kept mesh's matrix.
  static void Remade(KeptMesh& kept);
  void PoseFigures();
  void AddMeshes(DrawList& out);
  void AddShadow(const engine::Bounds& bounds, float alpha, DrawList& out);
  // `DisplayToLinear`, kept for the colours asked lately.
  glm::vec3 Linear(glm::vec3 display);
  void AddTrail(const engine::TrailRenderer& trail, DrawList& out);
  void AddLightning(const engine::LightningLine& bolt, DrawList& out);
  void AddLine(const engine::LineRenderer& line, DrawList& out);
  void AddDash(glm::vec3 a, glm::vec3 b, float halfWidth, glm::vec4 color, DrawList& out);
  void AddParticles(const engine::ParticleEffect& effect, DrawList& out);
  void AddWorldText(const engine::Text& text, DrawList& out);
  // The turn of screen elements about their pivots, from the root down to an element.
  struct ScreenTurn {
    glm::vec2 x{1.f, 0.f}, y{0.f, 1.f};  // columns of the rotation
    glm::vec2 move{0.f};
    bool none = true;
    glm::vec2 Apply(glm::vec2 p) const { return x * p.x + y * p.y + move; }
    // This turn after a further turn by `angle` radians (counter-clockwise) about `pivot`.
    ScreenTurn Then(glm::vec2 pivot, float angle) const {
      const float c = std::cos(angle), s = std::sin(angle);
      ScreenTurn t;
      t.x = x * c + y * s;
      t.y = -x * s + y * c;
      t.move = Apply(pivot) - (t.x * pivot.x + t.y * pivot.y);
      t.none = false;
      return t;
    }
  };
  // `placement` is that of the nearest element above `object` (the screen's for none).
  void ReadScreenTree(const engine::SceneObject& object, float alpha, float scale,
                      const ScreenTurn& turn, const engine::RectTransform::Placement& placement,
                      DrawList& out);
  // `rect` is the element's own (its object's first) `RectTransform`.
  void AddImage(const engine::Image& image, const engine::ScreenRect& r, float alpha,
                DrawList& out);
  void AddScreenText(const engine::Text& text, const engine::ScreenRect& r, float alpha,
                     float scale, DrawList& out);
  void AddJoystick(const engine::FloatingJoystick& stick, DrawList& out);

  const FontAtlas& _atlas;
  const RenderSettings& _settings;
  ComponentKinds _kinds;
  // Colours come in a few dozen (materials, effects): a small table by their bits.
  struct KnownColour {
    glm::vec3 display{-1.f};  // outside 0..1: nothing kept yet
    glm::vec3 linear{0.f};
  };
  static constexpr size_t kKnownColours = 64;
  KnownColour _colours[kKnownColours];
  // Scratch storage kept across frames.
  struct Figure {
    const engine::SceneObject* object;
    const engine::Animator* animator;
    const KeptFigure* kept;  // its matrices
    engine::Bounds bounds;   // figure space, of every mesh below it
    bool empty;              // no mesh below it yet
    glm::mat4 local;         // its pose in its own space
    glm::mat4 pose;          // world space
    engine::Bounds shadow;   // world space, of the flagged meshes below it as posed
    float shadowAlpha;       // below 0 while none is flagged
    int32_t outer;           // the nearest figure above this one, -1 for none
    glm::mat4 carried;       // its pose after those of the figures above it
    glm::mat4 placed;        // `carried` times its own matrix: a kept part's figure space to world
    // The normal matrix of `placed` (columns, the fourth lane unused) and the determinant of
    // its turn and scale.
    glm::vec4 normal[3];
    float det;
  };
  // Widens `f`'s bounds to take in `b`.
  static void Grow(Figure& f, const engine::Bounds& b) {
    if (f.empty) {
      f.bounds = b;
      f.empty = false;
    } else {
      f.bounds.min = glm::min(f.bounds.min, b.min);
      f.bounds.max = glm::max(f.bounds.max, b.max);
    }
  }
  struct MeshEntry {
    const engine::MeshRenderer* mesh;
    // The nearest figure at or above it, -1 for none (`kFigureUnknown` until `PoseFigures`
    // has found it, unless its slot kept it).
    int32_t figure;
    // Before any pose: `_keptMeshes[kept].model` (mesh to world, or to its figure's space once
    // `PoseFigures` has found one), or for a mesh that is not its object's first (`kept` -1)
    // `_looseModels[loose]` (mesh to world).
    int32_t kept;
    int32_t loose;
    uint32_t slot;  // its object's
  };
  const glm::mat4& ModelOf(const MeshEntry& m) const {
    return m.kept >= 0 ? _keptMeshes[size_t(m.kept)].model : _looseModels[size_t(m.loose)];
  }
  // A figure as the walk finds it, before they are sorted.
  struct FoundFigure {
    const engine::SceneObject* object;
    const engine::Animator* animator;
    int32_t kept;  // in `_keptFigures`, which may move while the walk grows the slots
  };
  std::vector<FoundFigure> _found;
  std::vector<Figure> _figures;
  // The meshes of this read are the first `_meshCount`: filing one is a store, not a call.
  std::vector<MeshEntry> _meshes;
  size_t _meshCount = 0;
  // What `slot` kept of its nearest figure, if it still holds as far as the walk can tell.
  int32_t KnownFigure(const Slot& slot) const {
    return slot.nearestEpoch == _nearestEpoch ? slot.nearest : kFigureUnknown;
  }
  void AddEntry(const MeshEntry& m) {
    if (_meshCount == _meshes.size()) _meshes.resize(std::max<size_t>(256, 2 * _meshes.size()));
    _meshes[_meshCount++] = m;
  }
  std::span<MeshEntry> Entries() { return {_meshes.data(), _meshCount}; }
  std::vector<glm::mat4> _looseModels;
  std::vector<Slot> _slots;
  std::vector<KeptMesh> _keptMeshes;     // room for one per slot, so a read never grows it
  std::vector<KeptFigure> _keptFigures;  // the same
  std::vector<const engine::SceneObject*> _roots;
  // The objects holding something drawn, in creation order, with their slots; they and
  // `_roots` hold while the world's `ContentVersion` and `Transform::HierarchyVersion` stay as
  // they were when the walk over every object made them.
  std::vector<Drawn> _drawn;
  std::vector<DrawnPart> _drawnParts;
  uint64_t _drawnContent = UINT64_MAX;  // none yet
  uint64_t _drawnHierarchy = UINT64_MAX;
  // The active ones of `_drawn`, in the same order, as of the world's `ActivationVersion`
  // `_activeVersion` (and of the `_drawn` it was made from).
  std::vector<Drawn> _active;
  uint64_t _activeVersion = UINT64_MAX;
  // The figures of the last read, in order, and `Transform::HierarchyVersion` then.
  std::vector<const engine::SceneObject*> _lastFigures;
  uint64_t _lastHierarchy = UINT64_MAX;  // none yet
  // Counts the reads whose figures or parents were not the last read's (from 1): the nearest
  // figures kept in the slots hold for as long as this stays the same.
  uint32_t _nearestEpoch = 1;
  // A mesh entry's figure before `PoseFigures` has found it.
  static constexpr int32_t kFigureUnknown = -2;
  std::vector<const engine::FloatingJoystick*> _joysticks;
  std::vector<GlyphQuad> _glyphs;
  struct TrailPoint {
    glm::vec3 position;
    float life;  // 0 at the head, 1 where samples drop off
  };
  std::vector<TrailPoint> _trail;
  std::vector<glm::vec3> _sides;
  std::vector<glm::vec3> _bolt;  // reused by every bolt
  uint64_t _world = 0;           // the `World::Serial` of the world read last
  uint32_t _reads = 0;           // counts reads, so bolts flicker without touching the scene
  // The settings the shadows are drawn with, and a count of their changes (from 1) that the
  // kept shadows are drawn for.
  struct ShadowSettings {
    glm::vec4 color{-1.f};
    float ground = 0.f, fade = 0.f;
  };
  ShadowSettings _shadowSettings;
  uint32_t _shadowEpoch = 0;
};

}  // namespace render
