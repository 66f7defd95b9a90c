// Trigger zones and the hooks of a physics step.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// CallZone takes these as a plain int and treats whatever is neither kEnter nor kStay as an exit.
enum ZoneKind { kEnter, kStay, kExit };

// Orders links by lower id, then by higher id: (1,5) comes before (1,7), which comes before (2,3).
// The merge in FindZonePairs relies on both of its lists being in this order.
bool LinkLess(const auto& a, const auto& b) {
  return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi;
}
bool SamePair(const auto& a, const auto& b) {
  return a.lo == b.lo && a.hi == b.hi;
}

void CallZone(int kind, Component& c, Collider& other) {
  switch (kind) {
    case kEnter:
      c.OnZoneEnter(other);
      break;
    case kStay:
      c.OnZoneStay(other);
      break;
    default:
      c.OnZoneExit(other);
      break;
  }
}

}  // namespace

// A link remembers slot and generation together, so a slot whose generation has changed since then
// counts as gone even when it holds a collider again.
bool Physics::Alive(uint32_t slot, uint32_t gen) const {
  return slot < _views.size() && _views[slot].collider && _views[slot].generation == gen;
}

bool Physics::Reportable(const Link& link) const {
  // An object destroyed by an earlier hook of this step neither enters nor stays anywhere; the
  // zones it was announced in hear its exit when it goes.
  if (!Alive(link.slotLo, link.genLo) || !Alive(link.slotHi, link.genHi)) return false;
  return !_views[link.slotLo].object->IsDestroyed() && !_views[link.slotHi].object->IsDestroyed();
}

// Colliders of one body or one object never interact, nor do objects of which one lies below the
// other.
bool Physics::Interacts(uint32_t slotA, uint32_t slotB) const {
  if (slotA == slotB) return false;  // one collider
  const SlotView& a = _views[slotA];
  const SlotView& b = _views[slotB];
  if (a.body && a.body == b.body) return false;
  // The layers, parents and owners as the step's placing noted them (asked only during a step,
  // where no game code runs to change one): most pairs are told without reaching the objects.
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (a.object == b.object) return false;
  // Neither of two roots can be below the other, so the walk up the parents is skipped.
  if (a.root && b.root) return true;
  const Transform& ta = a.object->GetTransform();
  const Transform& tb = b.object->GetTransform();
  return !ta.IsChildOf(tb) && !tb.IsChildOf(ta);
}

// The smaller id always goes to the lo side, so a pair gets the same key whichever collider was
// found first: ids 9 and 4 give lo 4 and hi 9 in either order.
Physics::Link Physics::MakeLink(uint32_t slotA, uint32_t slotB) const {
  if (_views[slotA].id > _views[slotB].id) std::swap(slotA, slotB);
  Link l;
  l.lo = _views[slotA].id;
  l.hi = _views[slotB].id;
  l.slotLo = slotA;
  l.genLo = _views[slotA].generation;
  l.slotHi = slotB;
  l.genHi = _views[slotB].generation;
  return l;
}

// Walks the components by index and reads their count again on every pass, because a hook may
// change the list. Components that have not had their enabled hook, or are destroyed, are passed
// over.
template <class Call, class StillValid>
void Physics::SendTo(SceneObject& target, Call&& call, StillValid&& stillValid) {
  // Hooks may destroy the target at once (outside a frame); re-resolve it before each call.
  const ObjectRef ref(&target);
  for (int i = 0;; ++i) {
    SceneObject* o = ref.Get();
    if (!o || o->IsDestroyed() || i >= o->ComponentCount()) return;
    Component& c = o->ComponentAt(i);
    if (!c._enabledFired || c._destroyed) continue;
    call(c);
    // The call usually holds a reference to the other collider of the pair, which the hook just
    // run may have removed.
    if (!stillValid()) return;
  }
}

// Collects the overlapping pairs of this step, sorts them and merges them with those of the
// previous step. With (1,2) and (1,5) announced before and (1,5) and (3,4) found now, (1,2) goes
// to the exits, (1,5) stays announced and (3,4) is new. Nothing is sent here; Dispatch does that
// from the two lists.
void Physics::FindZonePairs() {
  _zoneFound.clear();
  // The triggers as this step's placing found them: nothing in between adds or removes one.
  for (uint32_t slot : _triggers) {
    const SlotView& t = _views[slot];
    // No game code runs between the placing and here: the flags it noted are the colliders'.
    if (!t.collider || t.solid || t.object->IsDestroyed()) continue;
    const WorldShape& zone = _entries[slot].shape;
    _grid.Query(t.bounds, [&](uint32_t c) {
      if (c == slot) return;
      const SlotView& o = _views[c];
      if (!o.collider || !o.bounds.Overlaps(t.bounds) || o.object->IsDestroyed()) return;
      // Two triggers meet once, from the lower id.
      if (!o.solid && o.id < t.id) return;
      if (!Interacts(slot, c) || !geometry::Overlap(zone, _entries[c].shape)) return;
      _zoneFound.push_back(MakeLink(slot, c));
    });
  }
  std::sort(_zoneFound.begin(), _zoneFound.end(),
            [](const Link& a, const Link& b) { return LinkLess(a, b); });

  _zoneNext.clear();
  _zoneExits.clear();
  size_t p = 0;
  // Run after every advance, so p rests on a live pair or at the end. A dead pair matched by its
  // ids would pass on its announced flag, and the new overlap would begin with a stay instead of
  // an enter.
  auto skipDead = [&] {
    while (p < _zonePairs.size() && _zonePairs[p].dead) ++p;
  };
  skipDead();
  for (const Link& found : _zoneFound) {
    // Both lists are sorted, so an old pair below the found one cannot turn up later: it has
    // ended. If it was never announced it is dropped silently, since nobody heard it begin.
    while (p < _zonePairs.size() && LinkLess(_zonePairs[p], found)) {
      if (_zonePairs[p].announced) _zoneExits.push_back(_zonePairs[p]);
      ++p;
      skipDead();
    }
    // Slots and generations come from the fresh link; only the announced flag is carried over from
    // the old one.
    Link next = found;
    if (p < _zonePairs.size() && SamePair(_zonePairs[p], found)) {
      next.announced = _zonePairs[p].announced;
      ++p;
      skipDead();
    }
    _zoneNext.push_back(next);
  }
  // Old pairs left after the last found one have ended too.
  for (; p < _zonePairs.size(); ++p) {
    if (!_zonePairs[p].dead && _zonePairs[p].announced) _zoneExits.push_back(_zonePairs[p]);
  }
  // Swapping instead of copying keeps the storage of both lists for the next step.
  std::swap(_zonePairs, _zoneNext);
}

// Sends new contacts first, then zone exits, then enters and stays. The zone loops go by index and
// copy each link before calling out, as hooks can change these lists' entries.
void Physics::Dispatch() {
  for (uint32_t index : _recordOrder) {
    if (index < _records.size() && _records[index].began) SendContact(_records[index]);
  }
  for (size_t i = 0; i < _zoneExits.size(); ++i) {
    if (_zoneExits[i].dead) continue;
    // Marked before the hooks run, so that a removal made inside one of them does not send this
    // exit again through SendExitsOnRemoval.
    _zoneExits[i].dead = true;
    const Link link = _zoneExits[i];
    SendZonePair(kExit, link);
  }
  for (size_t i = 0; i < _zonePairs.size(); ++i) {
    if (_zonePairs[i].dead || !Reportable(_zonePairs[i])) continue;
    const int kind = _zonePairs[i].announced ? kStay : kEnter;
    // Set before the call: if an enter hook removes one of the two colliders, SendExitsOnRemoval
    // sees the pair as announced and sends the matching exit.
    _zonePairs[i].announced = true;
    const Link link = _zonePairs[i];
    SendZonePair(kind, link);
  }
}

// The object with the lower collider id hears first. The references to both colliders hold only
// while both slots are alive, hence the check between the two rounds.
void Physics::SendZonePair(int kind, const Link& link) {
  if (!Alive(link.slotLo, link.genLo) || !Alive(link.slotHi, link.genHi)) return;
  Collider& lo = *_views[link.slotLo].collider;
  Collider& hi = *_views[link.slotHi].collider;
  auto valid = [&] { return Alive(link.slotLo, link.genLo) && Alive(link.slotHi, link.genHi); };
  SendTo(
      lo.Object(), [&](Component& c) { CallZone(kind, c, hi); }, valid);
  if (!valid()) return;
  SendTo(
      hi.Object(), [&](Component& c) { CallZone(kind, c, lo); }, valid);
}

// Tells both sides of a contact, each from its own point of view. The record is written for
// bodySlot, so the other side gets a mirrored copy; the floor has no components and gets none.
void Physics::SendContact(const ContactRecord& r) {
  const bool floor = r.link.slotLo == kFloorSlot;
  const bool bodyIsLo = !floor && r.link.slotLo == r.bodySlot;
  uint32_t bodyGen, otherSlot, otherGen;
  // The floor sits on the lo side of its link, which leaves the body's generation in genHi.
  if (floor) {
    bodyGen = r.link.genHi;
    otherSlot = kFloorSlot;
    otherGen = 0;
  } else if (bodyIsLo) {
    bodyGen = r.link.genLo;
    otherSlot = r.link.slotHi;
    otherGen = r.link.genHi;
  } else {
    bodyGen = r.link.genHi;
    otherSlot = r.link.slotLo;
    otherGen = r.link.genLo;
  }
  auto valid = [&] { return Alive(r.bodySlot, bodyGen) && (floor || Alive(otherSlot, otherGen)); };
  if (!valid()) return;

  Contact mine = r.MakeContact();
  mine.body = floor ? nullptr : _views[otherSlot].body;
  Collider& self = *_views[r.bodySlot].collider;
  if (floor) {
    SendTo(
        self.Object(), [&](Component& c) { c.OnContact(mine); }, valid);
    return;
  }
  Collider& other = *_views[otherSlot].collider;
  // The mirrored copy swaps the colliders and flips the directions, in the contact and in each
  // point: a normal of (0,1,0) becomes (0,-1,0).
  Contact theirs = mine;
  theirs.thisCollider = &other;
  theirs.collider = &self;
  theirs.body = _views[r.bodySlot].body;
  theirs.otherLayer = self.Object().Layer();
  theirs.normal = -mine.normal;
  theirs.relativeVelocity = -mine.relativeVelocity;
  for (int i = 0; i < theirs.pointCount; ++i) {
    ContactPoint& p = theirs.points[i];
    p.normal = -p.normal;
    p.thisCollider = &other;
    p.otherCollider = &self;
    p.otherLayer = theirs.otherLayer;
  }
  // The lower id is told first, whichever side the record was written for.
  SceneObject& first = bodyIsLo ? self.Object() : other.Object();
  SceneObject& second = bodyIsLo ? other.Object() : self.Object();
  const Contact& firstContact = bodyIsLo ? mine : theirs;
  const Contact& secondContact = bodyIsLo ? theirs : mine;
  SendTo(
      first, [&](Component& c) { c.OnContact(firstContact); }, valid);
  if (!valid()) return;
  SendTo(
      second, [&](Component& c) { c.OnContact(secondContact); }, valid);
}

// Ends the zone pairs of a collider that is being taken out, telling the other object and, if
// ownObjectHears is set, the leaving one as well.
void Physics::SendExitsOnRemoval(Collider& leaving, uint32_t slot, uint32_t gen,
                                 bool ownObjectHears) {
  const ObjectRef leavingObject(&leaving.Object());
  auto fire = [&](const Link& link) {
    const bool isLo = link.slotLo == slot && link.genLo == gen;
    const uint32_t oSlot = isLo ? link.slotHi : link.slotLo;
    const uint32_t oGen = isLo ? link.genHi : link.genLo;
    // The leaving side is checked through its object and not its slot; the other side must still
    // hold the same collider.
    auto valid = [&] { return Alive(oSlot, oGen) && leavingObject.Existing() != nullptr; };
    if (!valid()) return;
    SendTo(
        _views[oSlot].collider->Object(), [&](Component& c) { c.OnZoneExit(leaving); }, valid);
    if (!ownObjectHears || !valid()) return;
    SendTo(
        leaving.Object(), [&](Component& c) { c.OnZoneExit(*_views[oSlot].collider); }, valid);
  };
  // Indices, not iterators: the hooks may take further colliders out, which marks (never
  // erases) entries of these lists.
  for (size_t i = 0; i < _zonePairs.size(); ++i) {
    if (_zonePairs[i].dead || !_zonePairs[i].Involves(slot, gen)) continue;
    _zonePairs[i].dead = true;
    const Link link = _zonePairs[i];
    if (link.announced) fire(link);
  }
  // These are exits FindZonePairs has queued but Dispatch has not yet sent. Only announced pairs
  // get into this list, so the flag needs no test here.
  for (size_t i = 0; i < _zoneExits.size(); ++i) {
    if (_zoneExits[i].dead || !_zoneExits[i].Involves(slot, gen)) continue;
    _zoneExits[i].dead = true;
    const Link link = _zoneExits[i];
    fire(link);
  }
}

}  // namespace engine
