#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/ChangeStamps.h"
#include "engine/physics/Contact.h"
#include "engine/physics/ContactManifold.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Layers.h"

namespace engine {

class Collider;
class Component;
class RigidBody;
class SceneObject;

/// The run's physics: colliders, rigid bodies, an optional infinite floor, contacts, trigger
/// zones and queries. Owned by the `Runtime`, which calls `Update` once per frame after the
/// tweens.
///
/// Time: game time is cut into fixed steps (1/60 s by default) with an accumulator; a frame
/// runs as many whole steps as its time holds, at most `MaxSubSteps` (extra time is dropped,
/// so a long hitch slows physics down instead of stalling the frame). A frame within a
/// microsecond of a whole number of steps runs that number: 1/60 s frames run one step each.
///
/// One step, in this order:
/// 1. Every collider's world shape is read from its object's transform (moved colliders are
///    re-binned in the grid); bodies moved by other code wake up.
/// 2. Dynamic bodies, in id order, gain gravity, forces and drag and move. A body that would
///    move more than half its thinnest radius is swept along its path first and stopped where
///    it would meet a solid collider or the floor, so it never passes through them.
/// 3. Contacts are solved body by body in id order, against candidates in id order, four
///    passes: overlaps are pushed apart, approach speed is bounced and rubbed away.
/// 4. Bodies that stayed slow for half a second fall asleep; moved bodies' transforms are
///    written. A sleeping body is still checked for what it rests on (step 3, first pass); while
///    no solid collider near it moved, came, went or changed what it meets (layer, trigger flag,
///    body, parent, the layer table), it meets the neighbours it found last time again without
///    a broadphase query: the same candidates in the same order, so the same step.
/// 5. Trigger overlaps are found. Zones see each collider where this step placed it; one moved
///    by code jumps there, so a collider moved farther in one frame than a zone is wide can pass
///    it unseen (a walker at 4 units/s meets any zone wider than 0.4 units at 10 frames/s).
/// 6. Hooks run: `OnContact` for each contact that began this step (pairs in order of their
///    lower collider id, then the higher; the floor counts as id 0), then `OnZoneExit` for
///    pairs that no longer overlap, then `OnZoneEnter` for new pairs and `OnZoneStay` for pairs
///    that went on overlapping, both in pair order. For each pair the lower id's object hears
///    first. Hooks may enable, disable, move, create or destroy anything; a pair whose collider
///    went away meanwhile reports nothing more.
///
/// An object destroyed during a frame stays until the frame's end; from the call on, its
/// colliders are skipped by queries and zone tests and its components hear no physics hooks.
/// The zones it was announced in hear its `OnZoneExit` once: at the frame's next step, or as
/// it goes at the frame's end, whichever comes first.
///
/// Queries see colliders where the last step (or `SyncTransforms`) placed them, plus any
/// enabled since. Their results are sorted by collider id (creation order), the same with
/// the grid and with brute force; `out` is cleared, filled and keeps its capacity, so a warm
/// query allocates nothing.
class Physics {
 public:
  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// The frame phase: adds `gameDelta` seconds of game time and runs the whole steps it holds.
  void Update(float gameDelta);
  /// Runs one step of `dt` seconds now (tests and tools).
  void Step(float dt);
  /// Reads every collider's placement from its transform now.
  void SyncTransforms();
  /// Number of steps run so far.
  int64_t StepCount() const { return _stepCount; }

  /// Gravity in world units per second squared (default (0, -9.81, 0)).
  glm::vec3 Gravity() const { return _gravity; }
  /// Sets gravity.
  void SetGravity(glm::vec3 gravity) { _gravity = gravity; }
  /// Seconds of game time per step (default 1/60).
  float FixedStep() const { return _fixedStep; }
  /// Sets the step; values below 1/1000 s are taken as 1/1000.
  void SetFixedStep(float seconds);
  /// The most steps one frame runs (default 8).
  int MaxSubSteps() const { return _maxSubSteps; }
  /// Sets the most steps per frame; at least 1.
  void SetMaxSubSteps(int steps) { _maxSubSteps = steps < 1 ? 1 : steps; }
  /// Impacts slower than this (units per second) do not bounce (default 1).
  float BounceThreshold() const { return _bounceThreshold; }
  /// Sets the bounce threshold; negative is taken as 0.
  void SetBounceThreshold(float speed) { _bounceThreshold = speed < 0.f ? 0.f : speed; }
  /// Side of a broadphase cell in world units (default 0.5: about a pickup's size, so a query
  /// in a heap of pickups meets few cell mates that it does not touch).
  float CellSize() const { return _grid.CellSize(); }
  /// Sets the cell size and re-bins every collider; values below 0.01 are taken as 0.01.
  void SetCellSize(float size);

  /// Adds (or moves) the infinite floor: a solid half-space below height `y`, on `layer`. It
  /// has no collider: contacts and hits with it carry a null collider and this layer.
  void SetFloorHeight(float y, int layer = 0);
  /// Removes the infinite floor.
  void RemoveFloor() { _hasFloor = false; }
  /// True when the infinite floor exists.
  bool HasFloor() const { return _hasFloor; }
  /// Height of the infinite floor.
  float FloorHeight() const { return _floorHeight; }
  /// Layer of the infinite floor.
  int FloorLayer() const { return _floorLayer; }

  /// Stops (or with false restores) contacts and zone reports between two layers.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  /// True when colliders on these layers touch each other (default for every pair).
  bool LayersCollide(int layerA, int layerB) const;

  /// Fills `out` with the colliders on `mask`'s layers that overlap or touch the sphere, in id
  /// order; triggers only with `includeTriggers`. Returns their number.
  int OverlapSphere(glm::vec3 center, float radius, LayerMask mask, std::vector<Collider*>& out,
                    bool includeTriggers = true);
  /// The same for a box of half size `halfExtents` turned by `rotation`.
  int OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerMask mask,
                 std::vector<Collider*>& out, bool includeTriggers = true);
  /// `OverlapSphere` testing every collider, without the grid (for comparisons).
  int OverlapSphereBruteForce(glm::vec3 center, float radius, LayerMask mask,
                              std::vector<Collider*>& out, bool includeTriggers = true);
  /// `OverlapBox` testing every collider, without the grid (for comparisons).
  int OverlapBoxBruteForce(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                           LayerMask mask, std::vector<Collider*>& out,
                           bool includeTriggers = true);
  /// The first collider on `mask`'s layers (or the floor, when its layer is in `mask`) that
  /// the segment `from`-`to` enters. A collider the segment starts inside is not hit. Equal
  /// distances go to the lower id.
  bool Linecast(glm::vec3 from, glm::vec3 to, LayerMask mask, RaycastHit& hit,
                bool includeTriggers = true);
  /// The same along `direction` (any length but zero) for at most `maxDistance`.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
               RaycastHit& hit, bool includeTriggers = true);

  /// Colliders in the simulation.
  int ColliderCount() const { return _grid.ItemCount(); }
  /// Bodies in the simulation.
  int BodyCount() const { return static_cast<int>(_bodies.size()); }

 private:
  friend class Collider;
  friend class RigidBody;

  static constexpr uint32_t kFloorSlot = UINT32_MAX;

  // A pair of colliders (lower id first); the floor is id 0 in slot kFloorSlot.
  struct Link {
    uint64_t lo = 0, hi = 0;
    uint32_t slotLo = 0, genLo = 0, slotHi = 0, genHi = 0;
    bool announced = false;  // zone pairs: the enter was reported
    bool dead = false;       // a collider of the pair left the simulation
    // Touching pairs: found by the last look round (`DetectResting`) of the lower collider's
    // sleeping body, and of the higher one's. A look found again keeps these pairs.
    bool lookedLo = false, lookedHi = false;
    bool Involves(uint32_t slot, uint32_t gen) const {
      return (slotLo == slot && genLo == gen) || (slotHi == slot && genHi == gen);
    }
  };
  // A collider's own values that its world shape is made from besides its matrix: `center` and
  // its kind's sizes, compared bit for bit.
  struct ShapeInputs {
    glm::vec3 center{0.f};
    glm::vec3 sizes{0.f};
  };
  // The narrow phase's last answer for one pair, kept by the collider it was asked for: a
  // pile of bodies at rest asks the same question every step, and the same two shapes always
  // give the same answer.
  struct ContactMemo {
    uint32_t otherSlot = 0, otherGen = 0;
    uint64_t version = 0, otherVersion = 0;  // the two shapes' versions it was found for
    int64_t step = 0;                        // the step it was last asked in
    bool touching = false;
    ContactManifold manifold;
  };
  // What the grid's visitors and the step's loops read of a slot, one cache line each in a
  // dense array beside `_entries`: a query meets its cell mates in no order, and an `Entry` is
  // several lines long, so each mate's box, layer and owner read from there cost a miss.
  struct alignas(64) SlotView {
    Aabb bounds;                          // the world box of its shape
    uint64_t id = 0;                      // its collider's id
    Collider* collider = nullptr;         // null when the slot is free
    RigidBody* body = nullptr;            // the body that carries it
    const SceneObject* object = nullptr;  // its collider's object
    uint32_t generation = 1;              // counts the colliders the slot has held
    // Its object's layer and whether it was solid, as last seen (-1: not yet): a change of
    // either alters who meets it without moving it.
    int8_t layer = -1;
    bool solid = false;
    // Its object had no parent when the step's placing looked: then neither of two such
    // objects lies below the other, and no walk up the hierarchy is needed.
    bool root = false;
  };
  // What the step's placing reads of a slot besides its view, in a dense array beside it: the
  // matrix stamp and the collider's own values its world shape was last made from (stamp 0:
  // none; the same two make the same shape), and whether its shape and box are still the ones
  // made then. A collider at rest is placed from these, its collider's line and its object's
  // first line, without reaching its entry (several lines, far apart).
  struct Placed {
    uint64_t stamp = 0;
    ShapeInputs from;
    float inner = 0.f;     // the shape's inner radius (moving a shape keeps it)
    bool settled = false;  // `shape` is the one made, `bounds` its box
  };
  struct alignas(64) Entry {
    // What a sleeping body's look round reads when nothing round it changed, in one cache line.
    uint64_t version = 0;  // counts the changes of `shape`
    // The change clock the kept solid candidates (`resting`) are up to date at (0: none kept).
    uint64_t restingClock = 0;
    // What its last look round as a sleeping body found (`DetectResting`), kept while nothing
    // round it changes: how many of the pairs it touched held it up (the pairs themselves are
    // marked in the touching list), and the step, shape version and floor it was found at,
    // with the candidates as of `restingClock` (a look is taken right after they are brought
    // up to date). Kept only when no touch was deep (then whether it wakes depends on its
    // neighbours' rest, which changes without moving).
    int64_t lookedStep = -1;
    uint64_t lookedVersion = 0;
    float lookedFloorAt = 0.f;
    int lookedHolding = 0;
    bool lookedHasFloor = false;
    bool lookedKept = false;
    // The shape starts the second line, so a round one is read from that line alone.
    alignas(64) WorldShape shape;
    WorldShape made;                // the world shape last made from its transform (see `Placed`)
    std::vector<uint32_t> resting;  // the solid candidates last gathered round it
    std::vector<ContactMemo> memos;
    // The last answer against the floor, for the shape version and floor height it was found
    // for (version 0: none): a sleeping body asks it every step.
    uint64_t floorVersion = 0;
    float floorAt = 0.f;
    bool floorTouching = false;
    ContactManifold floorManifold;
  };

  // What a `Contact` is made of, seen from bodySlot's collider; the `Contact` itself (eight
  // points of seven fields) is made only for the few that began, not for the thousand a sleeping
  // heap records each step. Nothing is cleared on making one: every field read is written.
  struct ContactRecord {
    ContactRecord() {}
    Link link;
    uint32_t bodySlot;  // the collider the contact is seen from
    bool began;
    bool looked;  // recorded by a look round of bodySlot's sleeping body
    Collider* thisCollider;
    Collider* collider;  // null for the floor
    int otherLayer;
    glm::vec3 normal;
    float separation;
    glm::vec3 relativeVelocity;
    int pointCount;
    glm::vec3 points[Contact::kMaxPoints];
    Contact MakeContact() const;
  };

  // Called by the components.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ForgetCollider(Collider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  RigidBody* BodyOf(const Collider& collider) const;
  WorldShape ShapeOf(const Collider& collider) const;

  // Queries.
  static bool Queryable(const SlotView& view, LayerMask mask);
  template <class Test>
  int Collect(const Aabb& area, LayerMask mask, bool includeTriggers, bool bruteForce,
              std::vector<Collider*>& out, Test&& test);
  bool CastSegment(glm::vec3 from, glm::vec3 dir, float length, LayerMask mask, bool triggers,
                   RaycastHit& hit);

  // Stepping.
  void Place(uint32_t slot);
  static ShapeInputs InputsOf(const Collider& collider);
  const WorldShape& MadeShape(uint32_t slot, uint64_t stamp, const ShapeInputs& inputs);
  void Replace(uint32_t slot, uint64_t stamp, const ShapeInputs& inputs);
  bool SetShape(Entry& entry, const WorldShape& shape);
  void NoteRules(uint32_t slot);
  void MarkChanged(uint32_t slot, const Aabb& box);
  bool CollideSolid(uint32_t slot, uint32_t otherSlot, ContactManifold& out);
  bool CollideFloor(uint32_t slot, ContactManifold& out);
  void RebuildBodyLinks();
  void Integrate(RigidBody& body, float dt);
  void MoveBody(RigidBody& body, glm::vec3 delta);
  float SweepFraction(RigidBody& body, glm::vec3 delta);
  void GatherSolidCandidates(uint32_t slot, const Aabb& area);
  const std::vector<uint32_t>& RestingCandidates(uint32_t slot, const Aabb& area);
  // True while each of the entry's kept resting candidates still holds a solid collider (always,
  // where nothing round it changed: asserted).
  bool RestingIntact(const Entry& e) const;
  void SolveBody(RigidBody& body, bool record);
  void DetectResting(RigidBody& body);
  bool SameLookRound(uint32_t slot, const Aabb& area) const;
  void Resolve(RigidBody& a, RigidBody* b, const ContactManifold& m);
  void Record(uint32_t slot, uint32_t otherSlot, const ContactManifold& m, glm::vec3 relVel);
  void FinishContacts();
  void FindZonePairs();
  void Dispatch();

  // Hooks.
  bool Alive(uint32_t slot, uint32_t gen) const;
  bool Reportable(const Link& link) const;
  bool Interacts(uint32_t slotA, uint32_t slotB) const;
  Link MakeLink(uint32_t slotA, uint32_t slotB) const;
  template <class Call, class StillValid>
  void SendTo(SceneObject& target, Call&& call, StillValid&& stillValid);
  void SendZonePair(int kind, const Link& link);
  void SendContact(const ContactRecord& record);
  void SendExitsOnRemoval(Collider& leaving, uint32_t slot, uint32_t gen, bool ownObjectHears);

  glm::vec3 _gravity{0.f, -9.81f, 0.f};
  float _fixedStep = 1.f / 60.f;
  int _maxSubSteps = 8;
  float _bounceThreshold = 1.f;
  float _stepDt = 1.f / 60.f;  // the step being run
  double _accumulator = 0.0;
  int64_t _stepCount = 0;
  bool _hasFloor = false;
  float _floorHeight = 0.f;
  int _floorLayer = 0;
  std::array<LayerMask, 32> _layerCollision;

  std::vector<Entry> _entries;
  std::vector<SlotView> _views;  // by slot, as many as `_entries`
  std::vector<Placed> _placed;   // by slot, as many as `_entries`
  std::vector<uint32_t> _freeEntries;
  BroadphaseGrid _grid{0.5f};
  ChangeStamps _changes;
  uint64_t _hierarchyVersion = 0;
  std::vector<RigidBody*> _bodies;  // in id order
  bool _bodiesDirty = false;

  std::vector<uint32_t> _candidates;
  std::vector<uint32_t> _triggers;  // trigger slots in slot order, as the step's placing found them
  std::vector<Link> _zonePairs, _zoneFound, _zoneNext;
  std::vector<Link> _zoneExits;
  std::vector<Link> _touching, _touchNext;
  std::vector<ContactRecord> _records;
  std::vector<uint32_t> _recordOrder;
  struct RecordKey {
    uint64_t lo = 0, hi = 0;
    uint32_t index = 0;
  };
  // By slot: the step in which its sleeping body last found its look round again, with nothing
  // round it changed (still touching the pairs it marked, no contact can begin).
  std::vector<int64_t> _lookedAgainAt;
  std::vector<RecordKey> _recordKeys;
  std::vector<RigidBody*> _dynamic;  // this step's dynamic bodies, in id order
  std::vector<glm::vec3> _bodyStart;
};

}  // namespace engine
