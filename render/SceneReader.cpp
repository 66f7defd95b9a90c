#include "render/SceneReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/fx/LightningLine.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/FigurePose.h"
#include "render/MatrixProducts.h"
#include "render/SpriteIcons.h"
#include "render/SpriteShape.h"

namespace render {
namespace {

// The lens of a camera object that carries no `Camera`, as `Camera` defaults it.
constexpr float kDefaultFov = 60.f;
constexpr float kDefaultNear = 0.3f;
constexpr float kDefaultFar = 1000.f;
// A pixel of world text's font size in world units.
constexpr float kWorldTextUnit = 0.01f;
// Outline width of every text, in distance-field units: a thin dark rim that keeps light text
// readable over a bright floor.
constexpr float kTextOutline = 0.14f;

// The kinds drawn in the world.
constexpr uint32_t kInWorld = ComponentKinds::kMesh | ComponentKinds::kAnimator |
                              ComponentKinds::kTrail | ComponentKinds::kLine |
                              ComponentKinds::kParticles | ComponentKinds::kLightning |
                              ComponentKinds::kText;

// Below this the determinant of a mesh's turn and scale, the mesh is squashed flat: nothing to
// see, and no normal matrix.
constexpr float kFlat = 1e-12f;

// Every kind the walk does something with.
constexpr uint32_t kDrawn = kInWorld | ComponentKinds::kRect | ComponentKinds::kJoystick;

// `SceneObject::ActiveInHierarchy` without the call, for every drawn object of every read.
inline bool ActiveUp(const engine::SceneObject& object) {
  for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (!t->Object().ActiveSelf()) return false;
  return true;
}

// Equal to the bit, as what is kept must be.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

glm::vec4 Shape(SpriteKind kind, float a = 0.f, float b = 0.f, float c = 0.f) {
  return {a, b, c, float(static_cast<int>(kind))};
}

void PushQuad(std::vector<SpriteVertex>& out, const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4],
              glm::vec4 color, glm::vec4 shape) {
  // One room check for the four corners.
  const SpriteVertex quad[4] = {{p[0], uv[0], color, shape},
                                {p[1], uv[1], color, shape},
                                {p[2], uv[2], color, shape},
                                {p[3], uv[3], color, shape}};
  out.insert(out.end(), quad, quad + 4);
}

// A rounded rectangle (x0, y0)-(x1, y1) cut from the full rectangle `full`, whose shape it keeps.
void PushRoundedRect(std::vector<SpriteVertex>& out, const engine::ScreenRect& full, float x1,
                     glm::vec4 color, float radius) {
  const glm::vec2 c = full.Center();
  const float hw = full.width * 0.5f, hh = full.height * 0.5f;
  const float x0 = full.x, y0 = full.y, y1 = full.y + full.height;
  const glm::vec3 p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  const glm::vec2 uv[4] = {
      {x0 - c.x, y0 - c.y}, {x1 - c.x, y0 - c.y}, {x1 - c.x, y1 - c.y}, {x0 - c.x, y1 - c.y}};
  PushQuad(out, p, uv, color, Shape(SpriteKind::RoundedRect, hw, hh, radius));
}

// An arrow pointing up the rectangle `full`, cut at x1 as a rounded rectangle is.
void PushArrow(std::vector<SpriteVertex>& out, const engine::ScreenRect& full, float x1,
               glm::vec4 color) {
  const glm::vec2 c = full.Center();
  const float x0 = full.x, y0 = full.y, y1 = full.y + full.height;
  const glm::vec3 p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  const glm::vec2 uv[4] = {
      {x0 - c.x, y0 - c.y}, {x1 - c.x, y0 - c.y}, {x1 - c.x, y1 - c.y}, {x0 - c.x, y1 - c.y}};
  PushQuad(out, p, uv, color, Shape(SpriteKind::Arrow, full.width * 0.5f, full.height * 0.5f));
}

void PushCircle(std::vector<SpriteVertex>& out, glm::vec2 centre, float radius, glm::vec4 color) {
  const engine::ScreenRect r{centre.x - radius, centre.y - radius, radius * 2, radius * 2};
  PushRoundedRect(out, r, r.x + r.width, color, radius);
}

CameraView ViewFrom(glm::vec3 position, glm::quat rotation, glm::mat4 projection) {
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
  CameraView v;
  // The engine looks along +z, OpenGL's eye space along -z: mirror z (as `Camera` does).
  v.view = glm::scale(glm::mat4(1.f), {1.f, 1.f, -1.f}) * glm::inverse(cameraToWorld);
  v.projection = projection;
  v.position = position;
  return v;
}

// The box around a unit shape of half size `half` placed by `m` (as `WorldBounds` does it).
// The columns in four lanes, the sums in the same order.
inline engine::Bounds BoundsOf(const glm::mat4& m, glm::vec3 half) {
  const Lanes extent =
      Abs(ToLanes(m[0])) * half.x + Abs(ToLanes(m[1])) * half.y + Abs(ToLanes(m[2])) * half.z;
  const Lanes centre = ToLanes(m[3]);
  const Lanes low = centre - extent, high = centre + extent;
  return {{low[0], low[1], low[2]}, {high[0], high[1], high[2]}};
}

// The determinant of `m`'s turn and scale and, unless that is squashed flat (nothing to see,
// no normal matrix), the columns of its normal matrix in `normal`.
float NormalColumns(const glm::mat4& m, glm::vec4 (&normal)[3]) {
  const glm::mat3 linear(m);
  const float det = glm::determinant(linear);
  if (std::abs(det) >= kFlat) ToColumns(glm::inverseTranspose(linear), normal);
  return det;
}

}  // namespace

SceneReader::SceneReader(const FontAtlas& atlas, const RenderSettings& settings)
    : _atlas(atlas), _settings(settings) {
  // Room for what the scratch lists hold at most in the game (a trail's 64 samples and its
  // head, a bolt's 64 bends, a long label), so a read allocates nothing when one first comes.
  constexpr size_t kTrailPoints = 65, kBoltPoints = 65, kGlyphs = 256, kJoysticks = 4;
  _trail.reserve(kTrailPoints);
  _sides.reserve(kTrailPoints);
  _bolt.reserve(kBoltPoints);
  _glyphs.reserve(kGlyphs);
  _joysticks.reserve(kJoysticks);
}

CameraView SceneReader::FindCamera(const engine::World& world, const engine::Screen& screen) {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera && &camera->GetWorld() == &world) {
    CameraView v;
    v.view = camera->ViewMatrix();
    v.projection = camera->ProjectionMatrix(screen.Aspect());
    v.position = camera->GetTransform().Position();
    v.clearColor = camera->clearColor;
    return v;
  }
  const glm::mat4 projection =
      glm::perspective(glm::radians(kDefaultFov), screen.Aspect(), kDefaultNear, kDefaultFar);
  const engine::SceneObject* tagged = nullptr;
  world.ForEachObject([&tagged](engine::SceneObject& o) {
    if (!tagged && o.CompareTag("MainCamera") && o.ActiveInHierarchy() && !o.IsDestroyed())
      tagged = &o;
  });
  if (tagged) {
    const engine::Transform& t = tagged->GetTransform();
    return ViewFrom(t.Position(), t.Rotation(), projection);
  }
  // Above and behind the middle of the floor, looking down at it.
  return ViewFrom({0.f, 14.f, -9.f}, engine::QuatFromEuler({55.f, 0.f, 0.f}), projection);
}

void SceneReader::Read(const engine::World& world, const engine::Screen& screen, DrawList& out) {
  out.Clear();
  out.camera = FindCamera(world, screen);
  ++_reads;
  if (world.Serial() != _world) {
    // What was learnt by slot is of another world's objects.
    std::fill(_slots.begin(), _slots.end(), Slot{});
    _keptMeshes.clear();
    _keptFigures.clear();
    _lastFigures.clear();
    _lastHierarchy = UINT64_MAX;
    _drawnContent = UINT64_MAX;
    _world = world.Serial();
  }
  _joysticks.clear();
  _meshCount = 0;
  _looseModels.clear();
  _figures.clear();
  _found.clear();
  if (!SameBits(_settings.shadowColor, _shadowSettings.color) ||
      !SameBits(_settings.groundHeight, _shadowSettings.ground) ||
      !SameBits(_settings.shadowFadeHeight, _shadowSettings.fade)) {
    // The kept shadows were drawn with other settings.
    _shadowSettings = {_settings.shadowColor, _settings.groundHeight, _settings.shadowFadeHeight};
    ++_shadowEpoch;
  }
  const uint64_t hierarchy = engine::Transform::HierarchyVersion();
  if (world.ContentVersion() != _drawnContent || hierarchy != _drawnHierarchy) {
    // Objects came or went, gained components or changed parents: every object is looked at.
    _roots.clear();
    _drawn.clear();
    _drawnParts.clear();
    world.VisitObjects([this](const engine::SceneObject& o) {
      if (o.IsDestroyed()) return;
      if (!o.GetTransform().Parent()) _roots.push_back(&o);
      // What the object holds is learnt once and kept in its slot for the reads to come; the
      // objects that hold nothing drawn are left out of them.
      Slot& slot = SlotOf(o);
      if (slot.components != o.ComponentCount() || slot.generation != o.Id().generation)
        Learn(o, slot);
      if (!(slot.kinds & kDrawn)) return;
      const auto first = static_cast<uint32_t>(_drawnParts.size());
      for (int i = 0; (slot.kinds & kInWorld) && i < slot.components; ++i) {
        const engine::Component& c = o.ComponentAt(i);
        const uint32_t kinds = KindsAt(slot, i, c);
        if (kinds & kInWorld) _drawnParts.push_back({&c, kinds});
      }
      _drawn.push_back(
          {&o, o.Id().index, first, static_cast<uint32_t>(_drawnParts.size()) - first});
    });
    _drawnContent = world.ContentVersion();
    _drawnHierarchy = hierarchy;
    _activeVersion = UINT64_MAX;
    if (_active.capacity() < _drawn.size()) _active.reserve(_drawn.capacity());
  }
  if (world.ActivationVersion() != _activeVersion) {
    // An object was switched on or off: which of the drawn ones are active is found again.
    _active.clear();
    for (const Drawn& d : _drawn)
      if (ActiveUp(*d.object)) _active.push_back(d);
    _activeVersion = world.ActivationVersion();
  }
  // Every slot is there: the walk above made them, and no object came since.
  for (const Drawn& d : _active) ReadObject(d, _slots[d.slot], out);
  PoseFigures();
  // Each mesh is filed at most once as see-through: room for all of them, and as many again,
  // so the list grows with the scene, not with how many things are fading at the moment.
  const size_t room = out.transparent.size() + _meshCount;
  if (out.transparent.capacity() < room) out.transparent.reserve(2 * room);
  AddMeshes(out);

  // Far to near, so see-through things blend over what lies behind them.
  std::sort(out.transparent.begin(), out.transparent.end(),
            [](const TransparentInstance& a, const TransparentInstance& b) {
              return a.distance > b.distance;
            });

  // Only the roots with a screen element or a joystick below them draw anything on the screen.
  const engine::RectTransform::Placement whole = engine::RectTransform::ScreenPlacement(screen);
  for (const engine::SceneObject* root : _roots)
    if (SlotOf(*root).screenRead == _reads)
      ReadScreenTree(*root, 1.f, 1.f, ScreenTurn{}, whole, out);
  for (const engine::FloatingJoystick* stick : _joysticks) AddJoystick(*stick, out);
}

inline SceneReader::Slot& SceneReader::SlotOf(const engine::SceneObject& object) {
  const size_t index = object.Id().index;
  if (index >= _slots.size()) GrowSlots(index);
  return _slots[index];
}

void SceneReader::GrowSlots(size_t index) {
  // The world's table of slots only grows, so this stops growing once the scene has.
  _slots.resize(std::max<size_t>(index + 1, _slots.size() * 2));
  // A slot takes at most one entry of each: room for all, so that they never move in a read.
  _keptMeshes.reserve(_slots.size());
  _keptFigures.reserve(_slots.size());
}

int32_t SceneReader::KeptMeshOf(Slot& slot) {
  if (slot.keptMesh < 0) {
    slot.keptMesh = static_cast<int32_t>(_keptMeshes.size());
    _keptMeshes.emplace_back();
  }
  return slot.keptMesh;
}

int32_t SceneReader::KeptFigureOf(Slot& slot) {
  if (slot.keptFigure < 0) {
    slot.keptFigure = static_cast<int32_t>(_keptFigures.size());
    _keptFigures.emplace_back();
  }
  return slot.keptFigure;
}

int32_t SceneReader::NearestFigure(const engine::SceneObject& object) {
  // Up to the first object whose answer this read knows, then the answer down the same way.
  const engine::Transform* t = &object.GetTransform();
  int32_t nearest = -1;
  const engine::Transform* known = nullptr;
  for (; t; t = t->Parent()) {
    const Slot& slot = SlotOf(t->Object());
    if (slot.nearestEpoch == _nearestEpoch) {
      nearest = slot.nearest;
      known = t;
      break;
    }
    if (slot.figureRead == _reads) {
      nearest = slot.figure;
      break;
    }
  }
  for (const engine::Transform* d = &object.GetTransform(); d != known; d = d->Parent()) {
    Slot& slot = _slots[d->Object().Id().index];
    slot.nearest = nearest;
    slot.nearestEpoch = _nearestEpoch;
    if (d == t) break;  // the figure itself
  }
  return nearest;
}

void SceneReader::MarkScreenPath(const engine::SceneObject& object) {
  for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    Slot& slot = SlotOf(t->Object());
    if (slot.screenRead == _reads) return;  // and so is everything above it
    slot.screenRead = _reads;
  }
}

void SceneReader::Learn(const engine::SceneObject& object, Slot& slot) {
  const int count = object.ComponentCount();
  uint32_t all = 0;
  const engine::RectTransform* rect = nullptr;
  for (int i = 0; i < count; ++i) {
    const engine::Component& c = object.ComponentAt(i);
    const uint32_t kinds = _kinds.Of(c);
    if (i < kKeptKinds) slot.componentKinds[i] = kinds;
    if ((kinds & ComponentKinds::kRect) && !rect)
      rect = static_cast<const engine::RectTransform*>(&c);
    all |= kinds;
  }
  slot.kinds = all;
  slot.rect = rect;
  slot.components = count;
  slot.generation = object.Id().generation;
  slot.nearestEpoch = 0;  // perhaps another object's
  if (slot.keptMesh >= 0) _keptMeshes[size_t(slot.keptMesh)].mesh = nullptr;
}

void SceneReader::ReadObject(const Drawn& drawn, Slot& slot, DrawList& out) {
  // What the walk kept of the object holds: it is active and holds something drawn.
  const engine::SceneObject& object = *drawn.object;
  const uint32_t all = slot.kinds;
  if (drawn.count > 0)
    ReadComponents(object, slot, {_drawnParts.data() + drawn.first, drawn.count}, out);
  // Last: marking may grow the slots, which `slot` lies in.
  if (all & (ComponentKinds::kRect | ComponentKinds::kJoystick)) MarkScreenPath(object);
}

void SceneReader::ReadComponents(const engine::SceneObject& object, Slot& slot,
                                 std::span<const DrawnPart> parts, DrawList& out) {
  const bool onScreen = slot.rect != nullptr;
  bool figure = false;
  bool keptTaken = false;  // the object's first drawn mesh has its kept entry
  for (const DrawnPart& part : parts) {
    const uint32_t kinds = part.kinds;
    const engine::Component& c = *part.component;
    if (!c.Enabled()) continue;
    if (kinds & ComponentKinds::kMesh) {
      const auto* mesh = static_cast<const engine::MeshRenderer*>(&c);
      if (!mesh->visible) continue;
      // Filed once every figure's pose is known.
      if (keptTaken) {
        AddEntry({mesh, KnownFigure(slot), -1, static_cast<int32_t>(_looseModels.size()),
                  object.Id().index});
        _looseModels.push_back(mesh->MeshToWorld());
        continue;
      }
      keptTaken = true;
      // Its kept matrix is brought up to date once its figure is known.
      const int32_t index = slot.keptMesh >= 0 ? slot.keptMesh : KeptMeshOf(slot);
      AddEntry({mesh, KnownFigure(slot), index, -1, object.Id().index});
    } else if (kinds & ComponentKinds::kAnimator) {
      const auto* animator = static_cast<const engine::Animator*>(&c);
      if (figure) continue;  // the first animator of an object poses it
      figure = true;
      const engine::Transform& t = object.GetTransform();
      const uint64_t stamp = t.MatrixStamp();
      const int32_t index = KeptFigureOf(slot);
      KeptFigure& kept = _keptFigures[size_t(index)];
      if (kept.stamp != stamp) {
        const glm::mat4& toWorld = t.LocalToWorld();
        kept.stamp = stamp;
        kept.toWorld = toWorld;
        // An object scaled to nothing shows nothing to pose.
        kept.squashed = std::abs(glm::determinant(glm::mat3(toWorld))) < kFlat;
        if (!kept.squashed) {
          kept.worldToFigure = glm::affineInverse(toWorld);
        }
      }
      if (kept.squashed) continue;
      _found.push_back({&object, animator, index});
    } else if (kinds & ComponentKinds::kTrail) {
      AddTrail(static_cast<const engine::TrailRenderer&>(c), out);
    } else if (kinds & ComponentKinds::kLine) {
      AddLine(static_cast<const engine::LineRenderer&>(c), out);
    } else if (kinds & ComponentKinds::kParticles) {
      AddParticles(static_cast<const engine::ParticleEffect&>(c), out);
    } else if (kinds & ComponentKinds::kLightning) {
      const auto& bolt = static_cast<const engine::LightningLine&>(c);
      if (bolt.Visible()) AddLightning(bolt, out);
    } else if (kinds & ComponentKinds::kText) {
      if (!onScreen) AddWorldText(static_cast<const engine::Text&>(c), out);
    }
  }
}

void SceneReader::KeepInWorld(KeptMesh& kept, const engine::MeshRenderer& mesh) {
  const uint64_t stamp = mesh.GetTransform().MatrixStamp();
  if (kept.mesh == &mesh && !kept.figure && kept.stamp == stamp &&
      SameBits(kept.offset, mesh.offset) && SameBits(kept.scale, mesh.scale))
    return;
  kept.mesh = &mesh;
  kept.figure = nullptr;
  kept.stamp = stamp;
  kept.offset = mesh.offset;
  kept.scale = mesh.scale;
  kept.model = mesh.MeshToWorld();
  Remade(kept);
}

void SceneReader::KeepInFigure(KeptMesh& kept, const engine::MeshRenderer& mesh,
                               const engine::Transform& figure) {
  // The local stamps only grow, so their sum over the same chain is the same only when every
  // one of them is.
  uint64_t stamps = 0;
  for (const engine::Transform* t = &mesh.GetTransform(); t && t != &figure; t = t->Parent())
    stamps += t->LocalStamp();
  const uint64_t hierarchy = engine::Transform::HierarchyVersion();
  if (kept.mesh == &mesh && kept.figure == &figure && kept.stamp == stamps &&
      kept.hierarchy == hierarchy && SameBits(kept.offset, mesh.offset) &&
      SameBits(kept.scale, mesh.scale))
    return;
  kept.mesh = &mesh;
  kept.figure = &figure;
  kept.stamp = stamps;
  kept.hierarchy = hierarchy;
  kept.offset = mesh.offset;
  kept.scale = mesh.scale;
  // The mesh's own offset and scale, then each local matrix up to the figure.
  glm::mat4 model(mesh.scale.x, 0.f, 0.f, 0.f, 0.f, mesh.scale.y, 0.f, 0.f, 0.f, 0.f, mesh.scale.z,
                  0.f, mesh.offset.x, mesh.offset.y, mesh.offset.z, 1.f);
  for (const engine::Transform* t = &mesh.GetTransform(); t && t != &figure; t = t->Parent())
    model = MultiplyAffine(t->LocalMatrix(), model);
  kept.model = model;
  Remade(kept);
}

void SceneReader::Remade(KeptMesh& kept) {
  kept.boxKind = -1;
  kept.normalKept = false;
  kept.shadowKept = false;
}

[[gnu::flatten]] void SceneReader::PoseFigures() {
  // By object, so the figures' shadows come in the same order from read to read.
  std::sort(_found.begin(), _found.end(), [](const FoundFigure& a, const FoundFigure& b) {
    return std::less<>()(a.object, b.object);
  });
  for (const FoundFigure& found : _found)
    _figures.push_back({found.object,
                        found.animator,
                        &_keptFigures[size_t(found.kept)],
                        {},
                        true,
                        glm::mat4(1.f),
                        glm::mat4(1.f),
                        {},
                        -1.f,
                        -1,
                        glm::mat4(1.f),
                        glm::mat4(1.f),
                        {},
                        0.f});
  // Last read's nearest figures (their indices) hold while no object changed its parent and
  // the figures are the same.
  const uint64_t hierarchy = engine::Transform::HierarchyVersion();
  bool same = hierarchy == _lastHierarchy && _lastFigures.size() == _figures.size();
  for (size_t i = 0; same && i < _figures.size(); ++i) same = _lastFigures[i] == _figures[i].object;
  _lastHierarchy = hierarchy;
  _lastFigures.clear();
  for (const Figure& f : _figures) _lastFigures.push_back(f.object);
  // Other figures or other parents: every nearest figure kept in the slots is stale.
  if (!same) ++_nearestEpoch;
  for (size_t i = 0; i < _figures.size(); ++i) {
    Slot& slot = SlotOf(*_figures[i].object);
    slot.figure = static_cast<int32_t>(i);
    slot.figureRead = _reads;
  }
  for (Figure& f : _figures) {
    const engine::Transform* up = f.object->GetTransform().Parent();
    f.outer = up ? NearestFigure(up->Object()) : -1;
  }
  // Each mesh's kept matrix brought up to date, and each figure's bounds, in its own space,
  // over every mesh below it.
  const bool anyFigure = !_figures.empty();
  for (MeshEntry& m : Entries()) {
    // The walk took what the slot kept, which holds if the epoch did.
    if (!anyFigure) {
      m.figure = -1;
    } else if (!same || m.figure == kFigureUnknown) {
      m.figure = NearestFigure(m.mesh->Object());
    }
    const int kind = static_cast<int>(m.mesh->mesh);
    if (m.kept < 0) {
      // Not its object's first mesh: its world matrix, made in the walk.
      for (int32_t i = m.figure; i >= 0; i = _figures[size_t(i)].outer)
        Grow(_figures[size_t(i)], BoundsOf(MultiplyAffine(_figures[size_t(i)].kept->worldToFigure,
                                                          _looseModels[size_t(m.loose)]),
                                           engine::MeshRenderer::HalfExtents(m.mesh->mesh)));
      continue;
    }
    KeptMesh& kept = _keptMeshes[size_t(m.kept)];
    if (m.figure < 0) {
      KeepInWorld(kept, *m.mesh);
      continue;
    }
    Figure& nearest = _figures[size_t(m.figure)];
    KeepInFigure(kept, *m.mesh, nearest.object->GetTransform());
    if (kept.boxKind != kind) {
      kept.box = BoundsOf(kept.model, engine::MeshRenderer::HalfExtents(m.mesh->mesh));
      kept.boxKind = kind;
    }
    Grow(nearest, kept.box);
    // A figure riding another: the part's box in the outer one's space, from its world matrix.
    if (nearest.outer >= 0) {
      const glm::mat4 world = MultiplyAffine(nearest.kept->toWorld, kept.model);
      for (int32_t i = nearest.outer; i >= 0; i = _figures[size_t(i)].outer) {
        Figure& f = _figures[size_t(i)];
        Grow(f, BoundsOf(MultiplyAffine(f.kept->worldToFigure, world),
                         engine::MeshRenderer::HalfExtents(m.mesh->mesh)));
      }
    }
  }
  if (!anyFigure) return;
  for (Figure& f : _figures) {
    f.local = FigurePose::Of(*f.animator, f.bounds).Matrix();
    f.pose = MultiplyAffine(MultiplyAffine(f.kept->toWorld, f.local), f.kept->worldToFigure);
  }
  // Nearest figure first, so an outer figure's pose carries the inner one's.
  for (Figure& f : _figures) {
    if (f.outer < 0) {
      // Riding nothing: a kept part's figure space is posed, then placed in the world.
      f.carried = f.pose;
      f.placed = MultiplyAffine(f.kept->toWorld, f.local);
    } else {
      glm::mat4 pose = f.pose;
      for (const Figure* g = &_figures[size_t(f.outer)];; g = &_figures[size_t(g->outer)]) {
        pose = Multiply(g->pose, pose);
        if (g->outer < 0) break;
      }
      f.carried = pose;
      f.placed = MultiplyAffine(pose, f.kept->toWorld);
    }
    // The inverse of a product is the product of the inverses: the normal matrix of a posed part
    // is this one times the part's own, kept while the part does not move in the figure.
    f.det = NormalColumns(f.placed, f.normal);
  }
}

namespace {

// Files a mesh copy whose normal matrix has the columns `normal` under solid or see-through;
// fully transparent copies are dropped. `linearRgb` is `color`'s rgb in linear light.
[[gnu::always_inline]] inline void File(DrawList& out, int kind, const glm::mat4& model,
                                        const glm::vec4 (&normal)[3], glm::vec4 color,
                                        glm::vec3 linearRgb) {
  if (color.a <= 0.f) return;
  const glm::vec4 shown(linearRgb, color.a);
  if (color.a >= 1.f) {
    // Made in its place in the list (no copy through a temporary).
    out.opaque[size_t(kind)].emplace_back(model, normal, shown);
  } else {
    const float distance = glm::length(glm::vec3(model[3]) - out.camera.position);
    out.transparent.push_back({kind, distance, MeshInstance(model, normal, shown)});
  }
}

// `File` for a copy whose normal matrix is still to be found.
void File(DrawList& out, int kind, const glm::mat4& model, glm::vec4 color, glm::vec3 linearRgb) {
  if (color.a <= 0.f) return;
  glm::vec4 normal[3];
  if (std::abs(NormalColumns(model, normal)) >= kFlat)
    File(out, kind, model, normal, color, linearRgb);
}

}  // namespace

glm::vec3 SceneReader::Linear(glm::vec3 display) {
  // Three powf per mesh otherwise; the scene has a few dozen colours.
  uint32_t bits[3];
  std::memcpy(bits, &display[0], sizeof(bits));
  const uint32_t hash = (bits[0] * 0x9E3779B1u) ^ (bits[1] * 0x85EBCA77u) ^ (bits[2] * 0xC2B2AE3Du);
  KnownColour& known = _colours[(hash >> 16) % kKnownColours];
  if (std::memcmp(&known.display[0], bits, sizeof(bits)) != 0) {
    known.display = display;
    known.linear = DisplayToLinear(display);
  }
  return known.linear;
}

[[gnu::flatten]] void SceneReader::AddMeshes(DrawList& out) {
  for (const MeshEntry& m : Entries()) {
    const engine::MeshRenderer& mesh = *m.mesh;
    // In world space, or in its figure's for a kept mesh below one.
    const glm::mat4& unposed = ModelOf(m);
    Figure* nearest = m.figure >= 0 ? &_figures[size_t(m.figure)] : nullptr;
    glm::mat4 posed;
    if (nearest) posed = MultiplyAffine(m.kept >= 0 ? nearest->placed : nearest->carried, unposed);
    const glm::mat4& model = nearest ? posed : unposed;
    const glm::vec4 color = mesh.MainMaterial().color;
    const int kind = static_cast<int>(mesh.mesh);
    KeptMesh* kept = m.kept >= 0 ? &_keptMeshes[size_t(m.kept)] : nullptr;
    if (!kept) {
      File(out, kind, model, color, Linear(color));
    } else {
      if (!kept->colourKept || !SameBits(kept->display, glm::vec3(color))) {
        kept->display = color;
        kept->linear = Linear(color);
        kept->colourKept = true;
      }
      // The normal matrix of the unposed mesh holds while it does not move.
      if (!kept->normalKept) {
        kept->det = NormalColumns(unposed, kept->normal);
        kept->normalKept = true;
      }
      if (!nearest) {
        if (std::abs(kept->det) >= kFlat) File(out, kind, model, kept->normal, color, kept->linear);
      } else if (std::abs(kept->det) >= kFlat) {
        if (std::abs(nearest->det * kept->det) >= kFlat) {
          glm::vec4 normal[3];
          Multiply3(nearest->normal, kept->normal, normal);
          File(out, kind, model, normal, color, kept->linear);
        }
      } else {
        // A flat part that its pose (or its figure's scale) makes solid again.
        File(out, kind, model, color, kept->linear);
      }
    }
    if (!mesh.castShadow) continue;
    engine::Bounds b;
    if (!nearest && kept) {
      // And so does its shadow, while it is as see-through and the settings are the same.
      if (!kept->shadowKept || kept->shadowKind != kind || kept->quadEpoch != _shadowEpoch ||
          !SameBits(kept->quadAlpha, color.a)) {
        kept->shadowBox = BoundsOf(model, engine::MeshRenderer::HalfExtents(mesh.mesh));
        kept->shadowKind = kind;
        kept->shadowKept = true;
        const size_t before = out.shadows.size();
        AddShadow(kept->shadowBox, color.a, out);
        kept->quadCorners = static_cast<int>(out.shadows.size() - before);
        std::copy(out.shadows.begin() + std::ptrdiff_t(before), out.shadows.end(), kept->quad);
        kept->quadEpoch = _shadowEpoch;
        kept->quadAlpha = color.a;
      } else if (kept->quadCorners > 0) {
        out.shadows.insert(out.shadows.end(), kept->quad, kept->quad + kept->quadCorners);
      }
      continue;
    } else {
      b = BoundsOf(model, engine::MeshRenderer::HalfExtents(mesh.mesh));
    }
    if (!nearest) {
      AddShadow(b, color.a, out);
    } else if (nearest->shadowAlpha < 0.f) {
      nearest->shadow = b;
      nearest->shadowAlpha = color.a;
    } else {
      nearest->shadow.min = glm::min(nearest->shadow.min, b.min);
      nearest->shadow.max = glm::max(nearest->shadow.max, b.max);
      nearest->shadowAlpha = std::max(nearest->shadowAlpha, color.a);
    }
  }
  // A figure casts one shadow under all its flagged parts, so a carried pile of things that
  // cast shadows on the floor does not darken the ground under the figure over and over.
  for (const Figure& f : _figures)
    if (f.shadowAlpha >= 0.f) AddShadow(f.shadow, f.shadowAlpha, out);
}

void SceneReader::AddShadow(const engine::Bounds& b, float alpha, DrawList& out) {
  const glm::vec3 size = b.Size();
  const float ground = _settings.groundHeight;
  if (b.max.y < ground) return;  // under the floor
  const float height = std::max(b.min.y - ground, 0.f);
  const float fade = 1.f - height / std::max(_settings.shadowFadeHeight, 1e-3f);
  if (fade <= 0.f || size.x <= 0.f || size.z <= 0.f) return;
  // A little wider than the footprint, so the soft edge shows around the object.
  const float rx = size.x * 0.6f, rz = size.z * 0.6f;
  const glm::vec3 c = {b.Center().x, ground + 0.01f, b.Center().z};
  const glm::vec3 p[4] = {{c.x - rx, c.y, c.z - rz},
                          {c.x + rx, c.y, c.z - rz},
                          {c.x + rx, c.y, c.z + rz},
                          {c.x - rx, c.y, c.z + rz}};
  const glm::vec2 uv[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  glm::vec4 color = _settings.shadowColor;
  color.a *= fade * alpha;
  PushQuad(out.shadows, p, uv, color, Shape(SpriteKind::Blob));
}

[[gnu::flatten]] void SceneReader::AddTrail(const engine::TrailRenderer& trail, DrawList& out) {
  const int count = trail.PointCount();
  if (count == 0 || trail.width <= 0.f || trail.color.a <= 0.f) return;
  const glm::vec3 head = trail.HeadPosition();
  const bool headApart = glm::length(head - trail.NewestPosition()) > 1e-4f;
  if (count == 1 && !headApart) return;  // a trail that has not moved yet: one point
  _trail.clear();
  const float life = trail.time > 0.f ? trail.time : 1.f;
  for (int i = 0; i < count; ++i)
    _trail.push_back({trail.PointAt(i).position, std::clamp(trail.Age(i) / life, 0.f, 1.f)});
  if (headApart) _trail.push_back({head, 0.f});
  const size_t n = _trail.size();
  if (n < 2) return;

  // Each sample's sideways direction: across the ribbon and across the line of sight, so the
  // ribbon shows its face to the camera.
  _sides.clear();
  glm::vec3 last{1.f, 0.f, 0.f};
  for (size_t k = 0; k < n; ++k) {
    const glm::vec3 along =
        _trail[std::min(k + 1, n - 1)].position - _trail[k > 0 ? k - 1 : 0].position;
    const glm::vec3 side = glm::cross(along, out.camera.position - _trail[k].position);
    const float len = glm::length(side);
    if (len > 1e-6f) last = side / len;
    _sides.push_back(last);
  }
  const glm::vec3 rgb(trail.color);
  for (size_t k = 0; k + 1 < n; ++k) {
    const TrailPoint& a = _trail[k];
    const TrailPoint& b = _trail[k + 1];
    const float wa = trail.width * 0.5f * (1.f - a.life);
    const float wb = trail.width * 0.5f * (1.f - b.life);
    const glm::vec4 ca{rgb, trail.color.a * (1.f - a.life)};
    const glm::vec4 cb{rgb, trail.color.a * (1.f - b.life)};
    const glm::vec4 shape = Shape(SpriteKind::Flat);
    out.trails.push_back({a.position - _sides[k] * wa, {}, ca, shape});
    out.trails.push_back({b.position - _sides[k + 1] * wb, {}, cb, shape});
    out.trails.push_back({b.position + _sides[k + 1] * wb, {}, cb, shape});
    out.trails.push_back({a.position + _sides[k] * wa, {}, ca, shape});
  }
}

void SceneReader::AddDash(glm::vec3 a, glm::vec3 b, float halfWidth, glm::vec4 color,
                          DrawList& out) {
  const glm::vec3 mid = (a + b) * 0.5f;
  glm::vec3 side = glm::cross(b - a, out.camera.position - mid);
  const float len = glm::length(side);
  if (len < 1e-6f) return;
  side *= halfWidth / len;
  const glm::vec4 shape = Shape(SpriteKind::Flat);
  out.trails.push_back({a - side, {}, color, shape});
  out.trails.push_back({b - side, {}, color, shape});
  out.trails.push_back({b + side, {}, color, shape});
  out.trails.push_back({a + side, {}, color, shape});
}

void SceneReader::AddLine(const engine::LineRenderer& line, DrawList& out) {
  const int count = line.PositionCount();
  const glm::vec4 color = line.material.color;
  if (count < 2 || line.width <= 0.f || color.a <= 0.f) return;
  const glm::vec3* p = line.Positions();
  const auto finite = [](glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  const float halfWidth = line.width * 0.5f;
  // One repeat of the dash pattern: a dash over its first half, a gap over its second.
  const float repeat = line.dashLength > 0.f && line.textureScale.x > 0.f
                           ? line.dashLength / line.textureScale.x
                           : 0.f;
  float along = 0.f;  // distance from the start of the line, in world units
  for (int i = 0; i + 1 < count; ++i) {
    const glm::vec3 a = p[i], b = p[i + 1];
    if (!finite(a) || !finite(b)) return;
    const float length = glm::length(b - a);
    if (length < 1e-6f) continue;
    if (repeat <= 0.f) {
      AddDash(a, b, halfWidth, color, out);
      along += length;
      continue;
    }
    // Walk the segment in pieces that end where the pattern switches between dash and gap.
    float from = 0.f;
    while (from < length) {
      const float phase = (along + from) / repeat + line.material.textureOffset.x;
      const float inRepeat = phase - std::floor(phase);
      const bool dash = inRepeat < 0.5f;
      const float toSwitch = ((dash ? 0.5f : 1.f) - inRepeat) * repeat;
      const float to = std::min(length, from + std::max(toSwitch, 1e-4f));
      if (dash)
        AddDash(a + (b - a) * (from / length), a + (b - a) * (to / length), halfWidth, color, out);
      from = to;
    }
    along += length;
  }
}

namespace {

// A repeatable number in -1..1 for a bend of a bolt: the same inputs give the same bend.
float BoltNoise(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.f;
}

}  // namespace

[[gnu::flatten]] void SceneReader::AddLightning(const engine::LightningLine& bolt, DrawList& out) {
  if (bolt.width <= 0.f || bolt.color.a <= 0.f) return;
  const glm::vec3 from = bolt.StartPosition();
  const glm::vec3 to = bolt.EndPosition();
  const glm::vec3 along = to - from;
  if (glm::length(along) < 1e-4f) return;
  // Two directions across the bolt for its bends.
  const glm::vec3 dir = glm::normalize(along);
  glm::vec3 across = glm::cross(dir, glm::vec3(0.f, 1.f, 0.f));
  if (glm::length(across) < 1e-4f) across = glm::vec3(1.f, 0.f, 0.f);
  across = glm::normalize(across);
  const glm::vec3 up = glm::cross(across, dir);
  const int segments = std::clamp(bolt.segments, 1, 64);
  // A new zigzag every third read; the object's address keeps two bolts from bending alike.
  const auto seed = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&bolt) >> 4) + _reads / 3;
  _bolt.clear();
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    glm::vec3 p = from + along * t;
    if (i > 0 && i < segments) {
      const auto k = static_cast<uint32_t>(i);
      p += across * (bolt.jitter * BoltNoise(seed, k * 2u)) +
           up * (bolt.jitter * BoltNoise(seed, k * 2u + 1u));
    }
    _bolt.push_back(p);
  }
  const glm::vec4 shape = Shape(SpriteKind::Flat);
  const float half = bolt.width * 0.5f;
  for (size_t k = 0; k + 1 < _bolt.size(); ++k) {
    const glm::vec3 a = _bolt[k];
    const glm::vec3 b = _bolt[k + 1];
    // Across the piece and across the line of sight, so the ribbon faces the camera.
    glm::vec3 side = glm::cross(b - a, out.camera.position - a);
    const float len = glm::length(side);
    side = len > 1e-6f ? side / len * half : across * half;
    out.trails.push_back({a - side, {}, bolt.color, shape});
    out.trails.push_back({b - side, {}, bolt.color, shape});
    out.trails.push_back({b + side, {}, bolt.color, shape});
    out.trails.push_back({a + side, {}, bolt.color, shape});
  }
}

namespace {

// The turn by `angle` radians about `axis`, as `glm::rotate` makes it.
glm::mat3 TurnAbout(float angle, glm::vec3 axis) {
  const float c = std::cos(angle), s = std::sin(angle);
  const glm::vec3 a = glm::normalize(axis);
  const glm::vec3 t = (1.f - c) * a;
  return {c + t.x * a.x,       t.x * a.y + s * a.z, t.x * a.z - s * a.y,
          t.y * a.x - s * a.z, c + t.y * a.y,       t.y * a.z + s * a.x,
          t.z * a.x + s * a.y, t.z * a.y - s * a.x, c + t.z * a.z};
}

}  // namespace

void SceneReader::AddParticles(const engine::ParticleEffect& effect, DrawList& out) {
  const engine::ParticleEffectSettings& st = effect.settings;
  const int kind = std::clamp(static_cast<int>(st.mesh), 0, kMeshKinds - 1);
  // The colours in linear light once per effect, not once per particle.
  const int palette = std::clamp(st.paletteSize, 0, static_cast<int>(st.palette.size()));
  std::array<glm::vec4, 4> start{};
  if (palette == 0) start[0] = {Linear(st.color), st.color.a};
  for (int i = 0; i < palette; ++i) {
    const glm::vec4& c = st.palette[size_t(i)];
    start[size_t(i)] = {Linear(glm::vec3(c)), c.a};
  }
  const bool blend = st.endColor.a >= 0.f;
  const glm::vec4 end = blend ? glm::vec4(Linear(glm::vec3(st.endColor)), st.endColor.a) : start[0];
  const bool tumble =
      st.spin != 0.f && kind != static_cast<int>(engine::MeshRenderer::Mesh::Sphere);
  for (const engine::Particle& p : effect.Particles()) {
    const float life = p.lifetime > 0.f ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
    // Particles shrink as they age (to half their size by default), so bursts thin out
    // instead of popping.
    const float size = st.startSize * p.size * (1.f + (st.endSize - 1.f) * life);
    if (size <= 0.f) continue;
    const glm::vec3 scale = st.proportions * size;
    if (std::abs(scale.x * (scale.y * scale.z)) < kFlat) continue;
    // Its place, turn and size: the columns of the turn times the scale, as the products of
    // translate, rotate and scale would make them from the unit matrix.
    glm::mat4 model(scale.x, 0.f, 0.f, 0.f, 0.f, scale.y, 0.f, 0.f, 0.f, 0.f, scale.z, 0.f,
                    p.position.x, p.position.y, p.position.z, 1.f);
    if (tumble) {
      const glm::mat3 turn = TurnAbout(glm::two_pi<float>() * st.spin * p.age, p.axis);
      for (int j = 0; j < 3; ++j) model[j] = glm::vec4(turn[j] * scale[j], 0.f);
    }
    // A turn times a scale: the normal matrix is the turn over the scale, each column of the
    // model over its scale squared, with no inverse to find.
    const glm::vec4 normal[3] = {model[0] / (scale.x * scale.x), model[1] / (scale.y * scale.y),
                                 model[2] / (scale.z * scale.z)};
    glm::vec4 c = start[palette > 0 ? std::min<size_t>(p.colorIndex, size_t(palette - 1)) : 0];
    if (blend) c += (end - c) * life;
    File(out, kind, model, normal, {c.r, c.g, c.b, c.a}, glm::vec3(c));
  }
}

void SceneReader::AddWorldText(const engine::Text& text, DrawList& out) {
  if (text.text.empty() || text.color.a <= 0.f || text.fontSize <= 0.f) return;
  _glyphs.clear();
  LayoutText(_atlas, text.bold ? FontFace::Bold : FontFace::Regular, text.text, text.fontSize,
             text.alignment, {0.f, 0.f}, {0.f, 0.f}, _glyphs);
  const glm::mat4 m = text.GetTransform().LocalToWorld();
  auto world = [&m](float x, float y) {
    return glm::vec3(m * glm::vec4(x * kWorldTextUnit, y * kWorldTextUnit, 0.f, 1.f));
  };
  const glm::vec4 shape = Shape(SpriteKind::Glyph, kTextOutline);
  for (const GlyphQuad& q : _glyphs) {
    const glm::vec3 p[4] = {world(q.min.x, q.min.y), world(q.max.x, q.min.y),
                            world(q.max.x, q.max.y), world(q.min.x, q.max.y)};
    const glm::vec2 uv[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
    PushQuad(out.worldText, p, uv, text.color, shape);
  }
}

void SceneReader::ReadScreenTree(const engine::SceneObject& object, float alpha, float scale,
                                 const ScreenTurn& turn,
                                 const engine::RectTransform::Placement& placement, DrawList& out) {
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  const Slot& slot = SlotOf(object);
  const engine::RectTransform* rect = slot.rect;
  const uint32_t kinds = slot.kinds;
  if (rect) scale *= std::abs(object.GetTransform().LocalScale().y);
  if (kinds & ComponentKinds::kCanvasGroup) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
      const engine::Component& c = object.ComponentAt(i);
      if (!(KindsAt(slot, i, c) & ComponentKinds::kCanvasGroup)) continue;
      const auto& group = static_cast<const engine::CanvasGroup&>(c);
      if (group.Enabled()) alpha *= group.alpha;
    }
  }
  if (alpha <= 0.f) return;  // nothing below can show
  ScreenTurn here = turn;
  engine::RectTransform::Placement placed = placement;
  if (rect) {
    placed = rect->PlaceIn(placement);
    // Layout ignores rotation; an element turned about z turns, with everything below it,
    // about its pivot once it is placed.
    // An unturned element (most) turns nothing below it: no angle to find.
    const glm::quat spin = object.GetTransform().LocalRotation();
    if (spin.x != 0.f || spin.y != 0.f || spin.z != 0.f) {
      const glm::vec3 x = spin * glm::vec3(1.f, 0.f, 0.f);
      const float angle = std::atan2(x.y, x.x);
      if (std::abs(angle) > 1e-6f) here = turn.Then(rect->ScreenPositionIn(placement), angle);
    }
    const size_t first = out.screen.size();
    if (kinds & (ComponentKinds::kImage | ComponentKinds::kText)) {
      const engine::ScreenRect r = engine::RectTransform::RectangleOf(placed);
      for (int i = 0; i < object.ComponentCount(); ++i) {
        const engine::Component& c = object.ComponentAt(i);
        if (!c.Enabled()) continue;
        const uint32_t own = KindsAt(slot, i, c);
        if (own & ComponentKinds::kImage) {
          AddImage(static_cast<const engine::Image&>(c), r, alpha, out);
        } else if (own & ComponentKinds::kText) {
          AddScreenText(static_cast<const engine::Text&>(c), r, alpha, scale, out);
        }
      }
    }
    if (!here.none) {
      for (size_t v = first; v < out.screen.size(); ++v) {
        glm::vec3& p = out.screen[v].position;
        const glm::vec2 q = here.Apply({p.x, p.y});
        p.x = q.x;
        p.y = q.y;
      }
    }
  }
  if (kinds & ComponentKinds::kJoystick) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
      const engine::Component& c = object.ComponentAt(i);
      if (!(KindsAt(slot, i, c) & ComponentKinds::kJoystick)) continue;
      const auto* stick = static_cast<const engine::FloatingJoystick*>(&c);
      if (stick->Enabled()) _joysticks.push_back(stick);
    }
  }
  // Only the children on the way to something drawn on the screen.
  const engine::Transform& t = object.GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    const engine::SceneObject& child = t.Child(i)->Object();
    if (SlotOf(child).screenRead == _reads) ReadScreenTree(child, alpha, scale, here, placed, out);
  }
}

[[gnu::flatten]] void SceneReader::AddImage(const engine::Image& image, const engine::ScreenRect& r,
                                            float alpha, DrawList& out) {
  glm::vec4 color = image.color;
  color.a *= alpha;
  const float fill = image.FillAmount();
  if (color.a <= 0.f || fill <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
  const SpriteShape shape = ShapeOfSprite(image.sprite);
  if (shape == SpriteShape::Arrow) {
    PushArrow(out.screen, r, r.x + r.width * fill, color);
    return;
  }
  if (PushIcon(shape, r, color, out.screen)) return;
  // Soft corners on every panel and button: a fifth of the short side, never a blob. Round
  // pictures are round.
  const float shortSide = std::min(r.width, r.height);
  const float radius =
      shape == SpriteShape::Round ? shortSide * 0.5f : std::min(shortSide * 0.2f, 24.f);
  PushRoundedRect(out.screen, r, r.x + r.width * fill, color, radius);
}

void SceneReader::AddScreenText(const engine::Text& text, const engine::ScreenRect& r, float alpha,
                                float scale, DrawList& out) {
  glm::vec4 color = text.color;
  color.a *= alpha;
  const float size = text.fontSize * scale;
  if (text.text.empty() || color.a <= 0.f || size <= 0.f) return;
  _glyphs.clear();
  LayoutText(_atlas, text.bold ? FontFace::Bold : FontFace::Regular, text.text, size,
             text.alignment, r.Min(), {r.width, r.height}, _glyphs);
  const glm::vec4 shape = Shape(SpriteKind::Glyph, kTextOutline);
  for (const GlyphQuad& q : _glyphs) {
    const glm::vec3 p[4] = {
        {q.min.x, q.min.y, 0}, {q.max.x, q.min.y, 0}, {q.max.x, q.max.y, 0}, {q.min.x, q.max.y, 0}};
    const glm::vec2 uv[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
    PushQuad(out.screen, p, uv, color, shape);
  }
}

void SceneReader::AddLabel(std::string_view text, glm::vec2 topLeft, float fontSize,
                           DrawList& out) {
  _glyphs.clear();
  LayoutText(_atlas, FontFace::Bold, text, fontSize, engine::TextAlignment::UpperLeft, topLeft,
             {0.f, 0.f}, _glyphs);
  const glm::vec4 shape = Shape(SpriteKind::Glyph, kTextOutline * 1.5f);
  for (const GlyphQuad& q : _glyphs) {
    const glm::vec3 p[4] = {
        {q.min.x, q.min.y, 0}, {q.max.x, q.min.y, 0}, {q.max.x, q.max.y, 0}, {q.min.x, q.max.y, 0}};
    const glm::vec2 uv[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
    PushQuad(out.screen, p, uv, glm::vec4(1.f), shape);
  }
}

void SceneReader::AddJoystick(const engine::FloatingJoystick& stick, DrawList& out) {
  if (!stick.IsActiveAndEnabled() || !stick.BaseVisible()) return;
  const float range = stick.handleRange;
  PushCircle(out.screen, stick.BasePosition(), range, {1.f, 1.f, 1.f, 0.25f});
  PushCircle(out.screen, stick.HandlePosition(), range * 0.42f, {1.f, 1.f, 1.f, 0.75f});
}

}  // namespace render
