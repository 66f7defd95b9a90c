// Rigid body motion and contacts: the middle of a physics step.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Shapes closer than this count as touching, so a resting body keeps its contact every step.
constexpr float kContactOffset = 0.01f;
// Overlap left alone when pushing apart, so resting contacts stay in touch.
constexpr float kSlop = 0.001f;
// A resting body is woken by a push faster or deeper than this.
constexpr float kWakeSpeed = 0.5f;
constexpr float kWakeDepth = 0.02f;
// A contact whose normal rises at least this much (about 6 degrees) holds a body up.
constexpr float kSupportNormalY = 0.1f;

// A dynamic body asleep, or awake but still at the last step's end: lying where it came to rest.
bool Settled(const RigidBody& b) {
  return !b.IsKinematic() && (b.IsSleeping() || b.RestTime() > 0.f);
}

// A dynamic body that was not moved into what it lies in: settled, or moved by the last step
// only along or away from `into` (the direction from it towards the other), as one pushed out
// of a sleeping body below it is. Code moves a kinematic body anywhere.
bool LiesStillIn(const RigidBody& b, glm::vec3 stepMove, glm::vec3 into) {
  return !b.IsKinematic() && (Settled(b) || glm::dot(stepMove, into) <= 0.f);
}

}  // namespace

void Physics::Integrate(RigidBody& b, float dt) {
  glm::vec3 acceleration = b._force / b._mass;
  if (b._useGravity) acceleration += _gravity;
  b._velocity += acceleration * dt;
  b._force = glm::vec3(0.f);
  if (b._drag > 0.f) b._velocity /= 1.f + b._drag * dt;
  const glm::vec3 delta = b._velocity * dt;
  if (delta == glm::vec3(0.f)) return;
  MoveBody(b, delta * SweepFraction(b, delta));
}

void Physics::MoveBody(RigidBody& b, glm::vec3 delta) {
  if (delta == glm::vec3(0.f)) return;
  b._position += delta;
  b._moved = true;
  for (uint32_t slot : b._colliders) {
    Entry& e = _entries[slot];
    e.shape.Translate(delta);
    ++e.version;
    _placed[slot].settled = false;  // no longer the shape made from its transform
    SlotView& v = _views[slot];
    const Aabb before = v.bounds;
    v.bounds = v.bounds.Translated(delta);
    MarkChanged(slot, before.Union(v.bounds));
    _grid.Update(slot, v.bounds);
  }
}

float Physics::SweepFraction(RigidBody& b, glm::vec3 delta) {
  const float length = glm::length(delta);
  if (length <= 0.5f * b._innerRadius) return 1.f;
  // A sphere a little smaller than the body's thinnest part cannot slip through anything that
  // would stop the body, and starts clear of surfaces the body rests on.
  const float castRadius = 0.9f * b._innerRadius;
  float best = 1.f;
  for (uint32_t slot : b._colliders) {
    const Entry& e = _entries[slot];
    const SlotView& v = _views[slot];
    if (v.collider->isTrigger) continue;
    glm::vec3 points[3];
    int count = 0;
    if (e.shape.IsRound()) {
      points[count++] = e.shape.p0;
      if (e.shape.p1 != e.shape.p0) {
        points[count++] = e.shape.p1;
        points[count++] = e.shape.center;
      }
    } else {
      points[count++] = e.shape.center;
    }
    const Aabb swept = v.bounds.Union(v.bounds.Translated(delta));
    GatherSolidCandidates(slot, swept);
    for (uint32_t c : _candidates) {
      for (int i = 0; i < count; ++i) {
        float f;
        if (geometry::SphereCast(_entries[c].shape, points[i], delta, castRadius, f))
          best = std::min(best, f);
      }
    }
    if (_hasFloor && delta.y < 0.f) {
      for (int i = 0; i < count; ++i) {
        const float gap = points[i].y - castRadius - _floorHeight;
        if (gap >= 0.f) best = std::min(best, gap / -delta.y);
      }
    }
  }
  return best;
}

void Physics::GatherSolidCandidates(uint32_t slot, const Aabb& area) {
  _candidates.clear();
  _grid.Query(area, [&](uint32_t c) {
    const SlotView& o = _views[c];
    // The box test first: most cell mates fail it.
    if (!o.bounds.Overlaps(area) || !o.collider || !o.solid) return;
    if (!Interacts(slot, c)) return;
    _candidates.push_back(c);
  });
  std::sort(_candidates.begin(), _candidates.end(),
            [&](uint32_t a, uint32_t b) { return _views[a].id < _views[b].id; });
}

bool Physics::RestingIntact(const Entry& e) const {
  // Only noted solid colliders are gathered, and whatever empties a noted solid collider's slot
  // or notes it a trigger marks the change where its box is (its box changes only with a mark
  // of the old and the new): no kept list seen unchanged can hold such a slot. The check stays
  // for builds with assertions; each slot read is a cache miss the step would pay per
  // candidate of every sleeping body.
  return std::all_of(e.resting.begin(), e.resting.end(),
                     [&](uint32_t c) { return _views[c].collider && _views[c].solid; });
}

const std::vector<uint32_t>& Physics::RestingCandidates(uint32_t slot, const Aabb& area) {
  Entry& e = _entries[slot];
  // Nothing round it changed since it last looked (no collider there moved, came, went or
  // changed who it meets): the same candidates, in the same order, as a new query would give.
  if (e.restingClock != 0 && !_changes.ChangedSince(area, e.restingClock)) {
    assert(RestingIntact(e));
    return e.resting;
  }
  GatherSolidCandidates(slot, area);
  e.resting.assign(_candidates.begin(), _candidates.end());
  e.restingClock = _changes.Tick();
  return e.resting;
}

bool Physics::CollideSolid(uint32_t slot, uint32_t otherSlot, ContactManifold& out) {
  Entry& e = _entries[slot];
  const Entry& o = _entries[otherSlot];
  const uint32_t otherGen = _views[otherSlot].generation;
  ContactMemo* memo = nullptr;
  for (ContactMemo& k : e.memos) {
    if (k.otherSlot == otherSlot && k.otherGen == otherGen) {
      memo = &k;
      break;
    }
  }
  if (memo && memo->version == e.version && memo->otherVersion == o.version) {
    memo->step = _stepCount;
    if (memo->touching) out = memo->manifold;
    return memo->touching;
  }
  if (!memo) {
    // Pairs not asked about in this step or the one before have drifted apart or gone; their
    // places are reused, so a settled pile keeps its memos without allocating.
    constexpr size_t kKeptWithoutPruning = 8;
    if (e.memos.size() >= kKeptWithoutPruning) {
      std::erase_if(e.memos, [&](const ContactMemo& k) { return k.step + 1 < _stepCount; });
    }
    memo = &e.memos.emplace_back();
    memo->otherSlot = otherSlot;
    memo->otherGen = otherGen;
  }
  memo->version = e.version;
  memo->otherVersion = o.version;
  memo->step = _stepCount;
  memo->touching = geometry::Collide(e.shape, o.shape, kContactOffset, out);
  if (memo->touching) memo->manifold = out;
  return memo->touching;
}

bool Physics::CollideFloor(uint32_t slot, ContactManifold& out) {
  Entry& e = _entries[slot];
  // The same shape over the same floor gives the same answer.
  if (e.floorVersion != e.version ||
      std::memcmp(&e.floorAt, &_floorHeight, sizeof _floorHeight) != 0) {
    e.floorVersion = e.version;
    e.floorAt = _floorHeight;
    e.floorTouching =
        geometry::CollideFloor(e.shape, _floorHeight, kContactOffset, e.floorManifold);
  }
  if (e.floorTouching) out = e.floorManifold;
  return e.floorTouching;
}

void Physics::SolveBody(RigidBody& a, bool record) {
  for (size_t k = 0; k < a._colliders.size(); ++k) {
    const uint32_t slot = a._colliders[k];
    if (_views[slot].collider->isTrigger) continue;
    GatherSolidCandidates(slot, _views[slot].bounds.Expanded(kContactOffset));
    for (size_t n = 0; n < _candidates.size(); ++n) {
      const uint32_t c = _candidates[n];
      RigidBody* const ob = _views[c].body;
      RigidBody* b = ob && ob->IsDynamic() ? ob : nullptr;
      // Two moving bodies meet once: the lower id solves the pair.
      if (b && !b->_sleeping && b->_id < a._id) continue;
      ContactManifold m;
      if (!CollideSolid(slot, c, m)) continue;
      const glm::vec3 relative = a._velocity - (b ? b->_velocity : glm::vec3(0.f));
      if (record) Record(slot, c, m, relative);
      if (b && b->_sleeping) {
        // Pushed into fast, or deep by a body on the move, it wakes and yields. One that lies
        // still in it (wedged in a heap, slow for a step at least, or only just pushed out of
        // it) was not moved into it: if it woke it, the two would take turns waking each other
        // as each fell asleep, for ever. Nor was one lying still on it that keeps the falling
        // speed a tall pile presses down with, which the contacts take back every step.
        const bool deepIn = m.depth > kWakeDepth && !LiesStillIn(a, a._stepMove, -m.normal);
        if (deepIn || (glm::dot(relative, m.normal) < -kWakeSpeed && !Settled(a))) {
          b->WakeUp();
        } else {
          b = nullptr;  // resting on a sleeping body: it holds like scenery
        }
      }
      Resolve(a, b, m);
    }
    if (_hasFloor) {
      ContactManifold m;
      if (CollideFloor(slot, m)) {
        if (record) Record(slot, kFloorSlot, m, a._velocity);
        Resolve(a, nullptr, m);
      }
    }
  }
}

bool Physics::SameLookRound(uint32_t slot, const Aabb& area) const {
  const Entry& e = _entries[slot];
  // Looked round last step, with the same candidates (nothing round it changed since they were
  // gathered), its own shape and the floor as they were: each question gets the same answer,
  // so the look finds the same.
  if (!e.lookedKept || e.lookedStep + 1 != _stepCount || e.restingClock == 0 ||
      e.lookedVersion != e.version || e.lookedHasFloor != _hasFloor ||
      std::memcmp(&e.lookedFloorAt, &_floorHeight, sizeof _floorHeight) != 0)
    return false;
  if (_changes.ChangedSince(area, e.restingClock)) return false;
  assert(RestingIntact(e));
  return true;
}

void Physics::DetectResting(RigidBody& a) {
  int found = 0;
  for (size_t k = 0; k < a._colliders.size(); ++k) {
    const uint32_t slot = a._colliders[k];
    Entry& e = _entries[slot];
    if (!_views[slot].solid) continue;
    const Aabb area = _views[slot].bounds.Expanded(kContactOffset);
    if (SameLookRound(slot, area)) {
      // A pile at rest: no contact of these begins, none wakes it, the same hold it up.
      _lookedAgainAt[slot] = _stepCount;
      found += e.lookedHolding;
      e.lookedStep = _stepCount;
      continue;
    }
    const std::vector<uint32_t>& candidates = RestingCandidates(slot, area);
    e.lookedKept = true;
    int holding = 0;
    for (uint32_t c : candidates) {
      ContactManifold m;
      if (!CollideSolid(slot, c, m)) continue;
      const RigidBody* b = _views[c].body;
      Record(slot, c, m, -(b ? b->_velocity : glm::vec3(0.f)));
      _records.back().looked = true;
      if (m.depth > kWakeDepth) e.lookedKept = false;
      // Something was moved into it (a kinematic body, scenery placed by code, a body on the
      // move): wake and yield. A body lying still in it was not: woken, it could not push that
      // one away (a sleeping body holds like scenery), would sleep again on the same overlap
      // and wake again, for ever.
      const bool stillToo = b && LiesStillIn(*b, b->_stepMove, m.normal);
      if (m.depth > kWakeDepth && !stillToo) a.WakeUp();
      // Only what holds it up counts: a body of a pile that lies on it from above or beside it
      // does not keep it in the air once what it rested on is gone.
      if (m.normal.y > kSupportNormalY) ++holding;
    }
    ContactManifold m;
    if (_hasFloor && CollideFloor(slot, m)) {
      Record(slot, kFloorSlot, m, glm::vec3(0.f));
      _records.back().looked = true;
      ++holding;
    }
    found += holding;
    e.lookedHolding = holding;
    e.lookedStep = _stepCount;
    e.lookedVersion = e.version;
    e.lookedHasFloor = _hasFloor;
    e.lookedFloorAt = _floorHeight;
  }
  // Whatever it rested on is gone: fall again.
  if (found == 0 && a._useGravity) a.WakeUp();
}

void Physics::Resolve(RigidBody& a, RigidBody* b, const ContactManifold& m) {
  const float invA = 1.f / a._mass;
  const float invB = b ? 1.f / b->_mass : 0.f;
  const float invSum = invA + invB;
  const glm::vec3 n = m.normal;
  const float push = m.depth - kSlop;
  if (push > 0.f) {
    MoveBody(a, n * (push * invA / invSum));
    if (b) MoveBody(*b, -n * (push * invB / invSum));
  }
  const glm::vec3 relative = a._velocity - (b ? b->_velocity : glm::vec3(0.f));
  const float vn = glm::dot(relative, n);
  // Shapes still a little apart may close the gap during the next step, but no more: a body
  // settles touching the surface instead of hovering at the contact margin.
  const float closing = std::max(-m.depth, 0.f) / _stepDt;
  if (vn + closing >= 0.f) return;
  const float bounce = b ? 0.5f * (a._bounciness + b->_bounciness) : a._bounciness;
  const float friction = b ? 0.5f * (a._friction + b->_friction) : a._friction;
  const float e = -vn > _bounceThreshold ? bounce : 0.f;
  const float jn = e > 0.f ? -(1.f + e) * vn / invSum : -(vn + closing) / invSum;
  a._velocity += n * (jn * invA);
  if (b) b->_velocity -= n * (jn * invB);
  // Friction takes away sliding speed, at most in proportion to the normal impulse.
  const glm::vec3 tangent = relative - n * vn;
  const float slide = glm::length(tangent);
  if (slide > 1e-6f) {
    const float jt = std::min(slide / invSum, friction * jn);
    const glm::vec3 dir = tangent / slide;
    a._velocity -= dir * (jt * invA);
    if (b) b->_velocity += dir * (jt * invB);
  }
}

void Physics::Record(uint32_t slot, uint32_t otherSlot, const ContactManifold& m,
                     glm::vec3 relativeVelocity) {
  const SlotView& self = _views[slot];
  ContactRecord& r = _records.emplace_back();
  if (otherSlot == kFloorSlot) {
    r.link = Link{};
    r.link.lo = 0;
    r.link.slotLo = kFloorSlot;
    r.link.hi = self.id;
    r.link.slotHi = slot;
    r.link.genHi = self.generation;
  } else {
    r.link = MakeLink(slot, otherSlot);
  }
  r.bodySlot = slot;
  r.began = false;
  r.looked = false;
  const SlotView* other = otherSlot == kFloorSlot ? nullptr : &_views[otherSlot];
  r.thisCollider = self.collider;
  r.collider = other ? other->collider : nullptr;
  r.otherLayer = other ? other->object->Layer() : _floorLayer;
  r.normal = m.normal;
  r.separation = -m.depth;
  r.relativeVelocity = relativeVelocity;
  r.pointCount = std::max(1, m.count);
  for (int i = 0; i < r.pointCount; ++i)
    r.points[i] = m.count > 0 ? m.points[i] : _entries[slot].shape.center;
}

Contact Physics::ContactRecord::MakeContact() const {
  Contact c;
  c.thisCollider = thisCollider;
  c.collider = collider;
  c.otherLayer = otherLayer;
  c.normal = normal;
  c.relativeVelocity = relativeVelocity;
  c.pointCount = pointCount;
  for (int i = 0; i < pointCount; ++i) {
    ContactPoint& p = c.points[i];
    p.point = points[i];
    p.normal = normal;
    p.separation = separation;
    p.thisCollider = thisCollider;
    p.otherCollider = collider;
    p.otherLayer = otherLayer;
  }
  return c;
}

void Physics::FinishContacts() {
  // Keep the first record of each pair, in pair order; ties in the sort fall to record order.
  // The keys are sorted by value, not through the records: a sleeping heap makes about a
  // thousand records a step, and the indirection was most of the sort.
  _recordKeys.resize(_records.size());
  for (uint32_t i = 0; i < _records.size(); ++i)
    _recordKeys[i] = {_records[i].link.lo, _records[i].link.hi, i};
  std::sort(_recordKeys.begin(), _recordKeys.end(), [](const RecordKey& a, const RecordKey& b) {
    if (a.lo != b.lo) return a.lo < b.lo;
    if (a.hi != b.hi) return a.hi < b.hi;
    return a.index < b.index;
  });
  // A pair of last step's list that no record renews stays while a look found again had found
  // it: such a look is taken only the step after the one it repeats, and its pairs stay marked
  // for the sides whose look was found again (the others looked afresh, or not at all).
  auto againAt = [&](uint32_t slot) {
    return slot < _lookedAgainAt.size() && _lookedAgainAt[slot] == _stepCount;
  };
  auto carried = [&](Link link) {
    link.lookedLo = link.lookedLo && againAt(link.slotLo);
    link.lookedHi = link.lookedHi && againAt(link.slotHi);
    return link;
  };
  _recordOrder.clear();
  size_t old = 0;
  _touchNext.clear();
  for (size_t i = 0; i < _recordKeys.size();) {
    const RecordKey& key = _recordKeys[i];
    _recordOrder.push_back(key.index);
    while (old < _touching.size() && (_touching[old].lo < key.lo || (_touching[old].lo == key.lo &&
                                                                     _touching[old].hi < key.hi))) {
      const Link kept = carried(_touching[old]);
      if (kept.lookedLo || kept.lookedHi) _touchNext.push_back(kept);
      ++old;
    }
    ContactRecord& r = _records[key.index];
    Link next = r.link;
    // Every record of the pair marks the side whose look made it.
    for (; i < _recordKeys.size() && _recordKeys[i].lo == key.lo && _recordKeys[i].hi == key.hi;
         ++i) {
      const ContactRecord& same = _records[_recordKeys[i].index];
      if (!same.looked) continue;
      if (same.bodySlot == next.slotLo) {
        next.lookedLo = true;
      } else {
        next.lookedHi = true;
      }
    }
    r.began =
        !(old < _touching.size() && _touching[old].lo == key.lo && _touching[old].hi == key.hi);
    if (!r.began) {
      // The same pair, recorded afresh; a side that found its look again still had it.
      const Link was = carried(_touching[old]);
      next.lookedLo = next.lookedLo || was.lookedLo;
      next.lookedHi = next.lookedHi || was.lookedHi;
      ++old;
    }
    _touchNext.push_back(next);
  }
  for (; old < _touching.size(); ++old) {
    const Link kept = carried(_touching[old]);
    if (kept.lookedLo || kept.lookedHi) _touchNext.push_back(kept);
  }
  std::swap(_touching, _touchNext);
}

}  // namespace engine
