#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Physics::ShapeInputs Physics::InputsOf(const Collider& c) {
  switch (c.Shape()) {
    case ShapeType::Box:
      return {c.center, static_cast<const BoxCollider&>(c).size};
    case ShapeType::Sphere:
      return {c.center, {static_cast<const SphereCollider&>(c).radius, 0.f, 0.f}};
    case ShapeType::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      float direction;  // its bits, compared as they are
      static_assert(sizeof direction == sizeof capsule.direction);
      std::memcpy(&direction, &capsule.direction, sizeof direction);
      return {c.center, {capsule.radius, capsule.height, direction}};
    }
  }
  return {c.center, glm::vec3(0.f)};
}

Physics::Physics() {
  _layerCollision.fill(Layers::kAll);
}

Physics::~Physics() {
  // The world normally goes first and takes every collider out; anything left must not call
  // back into a dead physics.
  for (SlotView& v : _views) {
    if (!v.collider) continue;
    v.collider->_slot = -1;
    v.collider->_physics = nullptr;
  }
  for (RigidBody* b : _bodies) {
    b->_registered = false;
    b->_physics = nullptr;
  }
}

void Physics::SetFixedStep(float seconds) {
  _fixedStep = std::isfinite(seconds) ? std::max(seconds, 0.001f) : 1.f / 60.f;
}

void Physics::SetCellSize(float size) {
  _grid.Reset(std::isfinite(size) ? size : 2.f);
  for (uint32_t slot = 0; slot < _entries.size(); ++slot) {
    if (_views[slot].collider) _grid.Insert(slot, _views[slot].bounds);
  }
}

void Physics::SetFloorHeight(float y, int layer) {
  _hasFloor = true;
  _floorHeight = y;
  _floorLayer = std::clamp(layer, 0, 31);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (ignore) {
    _layerCollision[a] &= ~Layers::Bit(b);
    _layerCollision[b] &= ~Layers::Bit(a);
  } else {
    _layerCollision[a] |= Layers::Bit(b);
    _layerCollision[b] |= Layers::Bit(a);
  }
  _changes.MarkEverywhere();
}

bool Physics::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (_layerCollision[a] & Layers::Bit(b)) != 0;
}

void Physics::AddCollider(Collider& collider) {
  if (collider._slot >= 0) return;
  uint32_t slot;
  if (!_freeEntries.empty()) {
    slot = _freeEntries.back();
    _freeEntries.pop_back();
  } else {
    slot = static_cast<uint32_t>(_entries.size());
    _entries.emplace_back();
    _views.emplace_back();
    _placed.emplace_back();
    _lookedAgainAt.push_back(-1);
  }
  SlotView& v = _views[slot];
  v.collider = &collider;
  v.object = &collider.Object();
  v.id = collider.Id();
  _changes.Fit(_entries.size());
  v.body = nullptr;
  collider._physics = this;
  collider._slot = static_cast<int>(slot);
  Place(slot);
  _bodiesDirty = true;
}

void Physics::RemoveCollider(Collider& collider) {
  if (collider._slot < 0) return;
  const uint32_t slot = static_cast<uint32_t>(collider._slot);
  const uint32_t gen = _views[slot].generation;
  // The collider alone was switched off: its object still runs and hears the exits. Otherwise
  // its object is going inactive or away.
  const bool ownObjectHears = !collider.Enabled();
  ForgetCollider(collider);
  SendExitsOnRemoval(collider, slot, gen, ownObjectHears);
}

void Physics::ForgetCollider(Collider& collider) {
  if (collider._slot < 0) return;
  const uint32_t slot = static_cast<uint32_t>(collider._slot);
  SlotView& v = _views[slot];
  const uint32_t gen = v.generation;
  if (v.body) {
    v.body->_colliders.erase(slot);
    v.body->_innerStale = true;
  }
  _grid.Remove(slot);
  MarkChanged(slot, v.bounds);
  _entries[slot].restingClock = 0;
  v.collider = nullptr;
  v.object = nullptr;
  v.body = nullptr;
  ++v.generation;
  _freeEntries.push_back(slot);
  collider._slot = -1;
  _bodiesDirty = true;
  // Bodies resting on it must notice that it is gone.
  for (const Link& link : _touching) {
    if (!link.Involves(slot, gen)) continue;
    const uint32_t other = link.slotLo == slot ? link.slotHi : link.slotLo;
    if (other != kFloorSlot && other < _views.size() && _views[other].body)
      _views[other].body->WakeUp();
  }
  std::erase_if(_touching, [&](const Link& link) { return link.Involves(slot, gen); });
}

void Physics::AddBody(RigidBody& body) {
  if (body._registered) return;
  body._registered = true;
  body._physics = this;
  body._position = body._lastWritten = body.GetTransform().Position();
  body._colliders.clear();
  body.WakeUp();
  auto at =
      std::lower_bound(_bodies.begin(), _bodies.end(), &body,
                       [](const RigidBody* a, const RigidBody* b) { return a->_id < b->_id; });
  _bodies.insert(at, &body);
  _bodiesDirty = true;
}

void Physics::RemoveBody(RigidBody& body) {
  if (!body._registered) return;
  body._registered = false;
  for (uint32_t slot : body._colliders) {
    if (slot < _views.size() && _views[slot].body == &body) {
      _views[slot].body = nullptr;
      MarkChanged(slot, _views[slot].bounds);
    }
  }
  body._colliders.clear();
  std::erase(_bodies, &body);
  _bodiesDirty = true;
}

RigidBody* Physics::BodyOf(const Collider& collider) const {
  return collider._slot >= 0 ? _views[static_cast<size_t>(collider._slot)].body : nullptr;
}

WorldShape Physics::ShapeOf(const Collider& collider) const {
  return _entries[static_cast<size_t>(collider._slot)].shape;
}

void Physics::Place(uint32_t slot) {
  Entry& e = _entries[slot];
  e.memos.clear();  // they were asked for the slot's previous collider
  constexpr size_t kMemosReserved = 8;
  e.memos.reserve(kMemosReserved);
  e.resting.clear();
  // A body in a crowded heap has more candidates than contacts.
  constexpr size_t kCandidatesReserved = 24;
  e.resting.reserve(kCandidatesReserved);
  e.restingClock = 0;
  e.lookedKept = false;
  Placed& p = _placed[slot];
  p.stamp = 0;  // made for the slot's previous collider
  SlotView& v = _views[slot];
  const Transform& t = v.object->GetTransform();
  e.shape = MadeShape(slot, t.MatrixStamp(), InputsOf(*v.collider));
  ++e.version;
  v.bounds = e.shape.Bounds();
  p.inner = e.shape.InnerRadius();
  p.settled = true;
  _grid.Insert(slot, v.bounds);
  v.layer = -1;  // noted afresh, which marks it when solid
  v.solid = false;
  v.root = t.Parent() == nullptr;
  NoteRules(slot);
}

const WorldShape& Physics::MadeShape(uint32_t slot, uint64_t stamp, const ShapeInputs& inputs) {
  // Most colliders lie or stand still: making the shape again from an unchanged matrix (three
  // square roots and two products) gave the same shape.
  Entry& e = _entries[slot];
  Placed& p = _placed[slot];
  if (stamp != p.stamp || std::memcmp(&inputs, &p.from, sizeof inputs) != 0) {
    const SlotView& v = _views[slot];
    e.made = v.collider->ComputeWorldShape(v.object->GetTransform().LocalToWorld());
    p.stamp = stamp;
    p.from = inputs;
  }
  return e.made;
}

void Physics::Replace(uint32_t slot, uint64_t stamp, const ShapeInputs& inputs) {
  SlotView& v = _views[slot];
  Entry& e = _entries[slot];
  const bool changed = SetShape(e, MadeShape(slot, stamp, inputs));
  const Aabb before = v.bounds;
  v.bounds = e.shape.Bounds();
  if (changed || std::memcmp(&before, &v.bounds, sizeof(Aabb)) != 0) {
    MarkChanged(slot, before.Union(v.bounds));
    _grid.Update(slot, v.bounds);
  }
  Placed& p = _placed[slot];
  const float inner = e.shape.InnerRadius();
  if (v.body && std::memcmp(&inner, &p.inner, sizeof inner) != 0) v.body->_innerStale = true;
  p.inner = inner;
  p.settled = true;
}

bool Physics::SetShape(Entry& e, const WorldShape& shape) {
  // Bit for bit: any change, even of a sign of zero, makes the narrow phase answer afresh.
  if (std::memcmp(&e.shape, &shape, sizeof(WorldShape)) == 0) return false;
  e.shape = shape;
  ++e.version;
  return true;
}

void Physics::NoteRules(uint32_t slot) {
  SlotView& v = _views[slot];
  const int layer = v.object->Layer();
  const bool solid = !v.collider->isTrigger;
  if (layer == v.layer && solid == v.solid) return;
  const bool wasSolid = v.solid;
  if (v.body && solid != wasSolid) v.body->_innerStale = true;
  v.layer = static_cast<int8_t>(layer);  // 0 to 31
  v.solid = solid;
  if (solid || wasSolid) _changes.Mark(v.bounds);
}

void Physics::MarkChanged(uint32_t slot, const Aabb& box) {
  // Triggers are never anyone's contact candidates; a switch to solid is noted by NoteRules.
  if (_views[slot].solid) _changes.Mark(box);
}

void Physics::RebuildBodyLinks() {
  for (RigidBody* b : _bodies) {
    b->_colliders.clear();
    b->_innerStale = true;
  }
  for (uint32_t slot = 0; slot < _views.size(); ++slot) {
    SlotView& v = _views[slot];
    RigidBody* const before = v.body;
    v.body = nullptr;
    if (!v.collider) continue;
    for (const Transform* t = &v.collider->GetTransform(); t; t = t->Parent()) {
      RigidBody* rb = t->Object().GetComponent<RigidBody>();
      if (rb && rb->_registered && rb->_physics == this) {
        v.body = rb;
        break;
      }
    }
    if (v.body) v.body->_colliders.push_back(slot);
    // Colliders of one body never meet: a new owner changes who meets it.
    if (v.body != before) MarkChanged(slot, v.bounds);
  }
  _bodiesDirty = false;
}

void Physics::SyncTransforms() {
  if (_bodiesDirty) RebuildBodyLinks();
  _triggers.clear();
  const uint32_t slots = static_cast<uint32_t>(_views.size());
  for (uint32_t slot = 0; slot < slots; ++slot) {
    // The colliders and objects lie anywhere on the heap: the lines read below are asked for
    // a few slots ahead (a collider's second line holds what is read of it).
    constexpr uint32_t kAhead = 8;
    if (slot + kAhead < slots && _views[slot + kAhead].collider) {
      __builtin_prefetch(reinterpret_cast<const char*>(_views[slot + kAhead].collider) + 64);
      __builtin_prefetch(_views[slot + kAhead].object);
    }
    SlotView& v = _views[slot];
    if (!v.collider) continue;
    // Its transform is its object's (not reached through the collider); its stamp, parent and
    // layer lie in the object's first line.
    const Transform& t = v.object->GetTransform();
    const uint64_t stamp = t.MatrixStamp();
    const ShapeInputs inputs = InputsOf(*v.collider);
    const Placed& p = _placed[slot];
    // The shape made from the same stamp and values, not moved since: the same shape and box.
    if (!p.settled || stamp != p.stamp || std::memcmp(&inputs, &p.from, sizeof inputs) != 0)
      Replace(slot, stamp, inputs);
    NoteRules(slot);
    v.root = t.Parent() == nullptr;
    if (!v.solid) _triggers.push_back(slot);
  }
  // Colliders of an object and of those below it never meet: a new parent anywhere may change
  // who meets whom.
  if (Transform::HierarchyVersion() != _hierarchyVersion) {
    _hierarchyVersion = Transform::HierarchyVersion();
    _changes.MarkEverywhere();
  }
  for (size_t i = 0; i < _bodies.size(); ++i) {
    // Each body's lines, then its object's, asked for ahead.
    constexpr size_t kAhead = 8;
    if (i + kAhead < _bodies.size()) {
      __builtin_prefetch(_bodies[i + kAhead]);
      __builtin_prefetch(reinterpret_cast<const char*>(_bodies[i + kAhead]) + 64);
    }
    if (i + kAhead / 2 < _bodies.size()) __builtin_prefetch(_bodies[i + kAhead / 2]->_object);
    RigidBody* b = _bodies[i];
    const glm::vec3 p = b->GetTransform().Position();
    if (p != b->_lastWritten && b->IsDynamic()) b->WakeUp();
    b->_position = b->_lastWritten = p;
    if (!b->_innerStale) continue;
    // Solid as just noted; the radii as kept.
    float inner = INFINITY;
    for (uint32_t slot : b->_colliders) {
      if (_views[slot].solid) inner = std::min(inner, _placed[slot].inner);
    }
    b->_innerRadius = std::isfinite(inner) ? inner : 0.f;
    b->_innerStale = false;
  }
}

void Physics::Update(float gameDelta) {
  int steps = 0;
  if (gameDelta > 0.f && std::isfinite(gameDelta)) {
    _accumulator += gameDelta;
    // A frame within a microsecond of a whole number of steps runs that number, so frames of
    // 1/60 s run one step each although 1/60 is not exact in either precision.
    constexpr double kTolerance = 1e-6;
    while (_accumulator + kTolerance >= _fixedStep && steps < _maxSubSteps) {
      Step(_fixedStep);
      _accumulator -= _fixedStep;
      ++steps;
    }
    // Time beyond the cap is dropped rather than carried into ever longer frames.
    if (_accumulator + kTolerance >= _fixedStep || _accumulator < 0.0) _accumulator = 0.0;
  }
  // Queries of the next frame see this frame's placements even when no step ran.
  if (steps == 0) SyncTransforms();
}

void Physics::Step(float dt) {
  if (!(dt > 0.f) || !std::isfinite(dt)) return;
  SyncTransforms();
  ++_stepCount;
  _stepDt = dt;
  // Only dynamic bodies move in a step, and nothing turns one kinematic or back during it: the
  // loops below walk them alone, not the kinematic crowd (fighters, frozen pickups) as well.
  _dynamic.clear();
  for (RigidBody* b : _bodies) {
    if (b->IsDynamic()) _dynamic.push_back(b);
  }
  _bodyStart.resize(_dynamic.size());
  for (size_t i = 0; i < _dynamic.size(); ++i) {
    RigidBody* b = _dynamic[i];
    b->_moved = false;
    _bodyStart[i] = b->_position;
    if (!b->_sleeping) Integrate(*b, dt);
  }
  _records.clear();
  constexpr int kPasses = 4;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (RigidBody* b : _dynamic) {
      if (b->_sleeping) {
        if (pass == 0) DetectResting(*b);
      } else {
        SolveBody(*b, pass == 0);
      }
    }
  }
  FinishContacts();
  constexpr float kSleepSpeed = 0.1f;
  constexpr float kSleepTime = 0.5f;
  for (size_t i = 0; i < _dynamic.size(); ++i) {
    RigidBody* b = _dynamic[i];
    b->_stepMove = b->_position - _bodyStart[i];
    if (b->_sleeping) continue;
    // Still is slow or held in place: a body pressed down by others in a pile keeps some
    // falling speed that the contacts take back every step, and lies as still as any.
    const glm::vec3 moved = b->_stepMove;
    const float stillDistance = kSleepSpeed * dt;
    if (glm::dot(b->_velocity, b->_velocity) < kSleepSpeed * kSleepSpeed ||
        glm::dot(moved, moved) < stillDistance * stillDistance) {
      b->_restTime += dt;
      if (b->_restTime >= kSleepTime) b->Sleep();
    } else {
      b->_restTime = 0.f;
    }
  }
  for (RigidBody* b : _dynamic) {
    if (!b->_moved) continue;
    Transform& t = b->GetTransform();
    t.SetPosition(b->_position);
    b->_lastWritten = t.Position();
  }
  FindZonePairs();
  Dispatch();
}

}  // namespace engine
