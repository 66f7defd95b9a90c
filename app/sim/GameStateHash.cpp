/*
 * Feeds the game's state into one hash, so that two runs can be compared by a single number. The
 * clock and both random sources go in first, then the currency counters and the hero's stack, then
 * the objects the world visits, each with its transform and components. Parts that may be absent
 * are preceded by a flag, so that absence is itself hashed. The additions form a fixed sequence:
 * adding, dropping or moving one gives values that cannot be compared with those recorded before.
 */
#include "app/sim/GameStateHash.h"

#include "base/PlaceUpgrade.h"
#include "combat/Capsule.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/math/StateHash.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "modes/Cannon.h"
#include "modes/CapsulePlayer.h"
#include "units/Item.h"
#include "units/Player.h"
#include "units/Unit.h"
#include "units/UnitInventory.h"

namespace app {
namespace {

// A tag per kind of component, so that the same numbers in two kinds never read alike.
enum class Kind : uint32_t {
  // These numbers go into the hash, so inserting or reordering kinds changes the results for the
  // same state.
  Other = 0,
  Rect,
  Unit,
  Purchase,
  Upgrade,
  Capsule,
  Cannon,
  GiantCapsule,
  Body,
  Agent,
};

// Takes the generator's state and not a drawn number, so hashing does not advance it and leaves
// the run as it was.
void HashRandom(const engine::Random& random, engine::StateHash& hash) {
  for (uint32_t word : random.State()) hash.Add(word);
}

// The casts are tried in order and the first match decides what is added. A component of no listed
// kind adds only its enabled flag and the Other tag, so a change inside it does not show here.
void HashComponent(const engine::Component& c, engine::StateHash& hash) {
  hash.Add(c.Enabled());
  if (const auto* r = dynamic_cast<const engine::RectTransform*>(&c)) {
    hash.Add(static_cast<uint32_t>(Kind::Rect));
    hash.Add(r->anchorMin);
    hash.Add(r->anchorMax);
    hash.Add(r->pivot);
    hash.Add(r->anchoredPosition);
    hash.Add(r->sizeDelta);
  } else if (const auto* u = dynamic_cast<const Unit*>(&c)) {
    hash.Add(static_cast<uint32_t>(Kind::Unit));
    hash.Add(u->CurrentHP);
    hash.Add(u->MaxHP());
    hash.Add(u->IsAlive());
    hash.Add(u->Damage);
    hash.Add(u->Recharging());
    hash.Add(u->Attacked());
    hash.Add(u->EnemyDetectedToAttack);
    hash.Add(u->VisibilityRadius());
  } else if (const auto* p = dynamic_cast<const PlacePurchase*>(&c)) {
    // An upgrade also passes the purchase cast, so one branch serves both: the shared fields go in
    // for either, the two levels for an upgrade only.
    const auto* up = dynamic_cast<const PlaceUpgrade*>(p);
    hash.Add(static_cast<uint32_t>(up ? Kind::Upgrade : Kind::Purchase));
    hash.Add(p->Cost());
    hash.Add(p->InitCost());
    hash.Add(p->SpendAmount());
    hash.Add(p->Saled());
    hash.Add(p->Locked());
    hash.Add(p->Activated());
    hash.Add(p->PlayerDetected());
    hash.Add(p->IsLockedReward());
    hash.Add(p->CurrentLockIndex());
    hash.Add(p->RewardedAdActivated());
    // Only the number of entries is hashed, widened so that it has the same size whatever size_t
    // is.
    hash.Add(static_cast<uint64_t>(p->Consumables.size()));
    if (up) {
      hash.Add(up->UpgradeLevel());
      hash.Add(up->SellsLevel());
    }
  } else if (const auto* capsule = dynamic_cast<const Capsule*>(&c)) {
    hash.Add(static_cast<uint32_t>(Kind::Capsule));
    hash.Add(capsule->Level());
    hash.Add(capsule->CreatingMonster());
    hash.Add(capsule->MonsterCreated());
    hash.Add(capsule->CurrentTime());
    hash.Add(capsule->ProcessingTime());
    hash.Add(capsule->IsCapsuleModel());
  } else if (const auto* cannon = dynamic_cast<const Cannon*>(&c)) {
    hash.Add(static_cast<uint32_t>(Kind::Cannon));
    hash.Add(static_cast<int>(cannon->CannonState));
    hash.Add(cannon->ShotsCount());
    hash.Add(cannon->CurrentTime());
    hash.Add(cannon->TimeLeft());
  } else if (const auto* giant = dynamic_cast<const CapsulePlayer*>(&c)) {
    hash.Add(static_cast<uint32_t>(Kind::GiantCapsule));
    hash.Add(static_cast<int>(giant->CapsulePlayerState));
    hash.Add(giant->CurrentTime());
    hash.Add(giant->TimeLeft());
    hash.Add(giant->Transforming());
  } else if (const auto* body = dynamic_cast<const engine::RigidBody*>(&c)) {
    hash.Add(static_cast<uint32_t>(Kind::Body));
    hash.Add(body->Velocity());
    hash.Add(body->IsSleeping());
    hash.Add(body->IsKinematic());
  } else if (const auto* agent = dynamic_cast<const engine::NavAgent*>(&c)) {
    hash.Add(static_cast<uint32_t>(Kind::Agent));
    hash.Add(agent->Velocity());
    hash.Add(agent->IsStopped());
    hash.Add(agent->HasPath());
    // The flag before it records whether a destination follows.
    if (agent->HasPath()) hash.Add(agent->Destination());
  } else {
    hash.Add(static_cast<uint32_t>(Kind::Other));
  }
}

void HashObject(const engine::SceneObject& o, engine::StateHash& hash) {
  hash.Add(o.Id().index);
  // Tells an object from an earlier one that had the same index.
  hash.Add(o.Id().generation);
  const engine::Transform& t = o.GetTransform();
  const engine::Transform* parent = t.Parent();
  // A root adds UINT32_MAX in place of a parent's index, so a move to another parent shows even
  // when the local transform stays the same.
  hash.Add(parent ? parent->Object().Id().index : UINT32_MAX);
  hash.Add(o.Name());
  hash.Add(o.Tag());
  hash.Add(o.Layer());
  hash.Add(o.ActiveSelf());
  hash.Add(t.LocalPosition());
  hash.Add(t.LocalRotation());
  hash.Add(t.LocalScale());
  // Hashed ahead of the components, so that the data says how many follow.
  hash.Add(o.ComponentCount());
  for (int i = 0; i < o.ComponentCount(); ++i) HashComponent(o.ComponentAt(i), hash);
}

}  // namespace

void HashGameState(engine::Runtime& runtime, engine::StateHash& hash) {
  const engine::Clock& clock = runtime.GetClock();
  hash.Add(clock.FrameCount());
  hash.Add(clock.Time());
  hash.Add(clock.RealTime());
  hash.Add(clock.DeltaTime());
  hash.Add(clock.UnscaledDeltaTime());
  hash.Add(clock.TimeScale());
  HashRandom(runtime.GetRandom(), hash);
  HashRandom(runtime.GetPresentationRandom(), hash);

  const GameData* hub = GameData::Instance;
  const bool counters = hub && hub->Money();
  // Added even when false, so a state without counters differs in form from one whose counters are
  // 0.
  hash.Add(counters);
  if (counters) {
    hash.Add(hub->Money()->Count());
    hash.Add(hub->BadgeDNA()->Count());
  }
  const Player* hero = hub ? hub->Player.Get() : nullptr;
  const UnitInventory* stack = hero ? hero->UnitInventory() : nullptr;
  hash.Add(stack != nullptr);
  if (stack) {
    hash.Add(static_cast<uint64_t>(stack->Items().size()));
    for (const engine::Ref<Item>& ref : stack->Items()) {
      const Item* item = ref.Get();
      // An entry whose item is gone adds just this false, which keeps its place in the stack
      // visible.
      hash.Add(item != nullptr);
      if (!item) continue;
      hash.Add(item->Object().Id().index);
      hash.Add(static_cast<int>(item->Type()));
    }
  }

  const engine::World& world = runtime.GetWorld();
  hash.Add(world.ActiveSceneName());
  hash.Add(world.ObjectCount());
  world.ForEachObject([&hash](engine::SceneObject& o) { HashObject(o, hash); });
}

// Starts from a fresh hash each time, so the result does not depend on earlier calls;
// HashGameState instead lets a caller gather several states in one hash.
uint64_t GameStateHash(engine::Runtime& runtime) {
  engine::StateHash hash;
  HashGameState(runtime, hash);
  return hash.Value();
}

}  // namespace app
