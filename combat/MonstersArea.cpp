/*
 * Tracks the yard's standing points and monsters with two separate counters. `MonstersCount` rises
 * when production starts and limits further production through `HasEmptyPoint`, while
 * `OccupiedPoints` is the cursor with which `GetEmptyPoint` hands out the open points in order.
 * The open points are rebuilt from the upgrade's level in `OnStarted` and then grow by one with
 * each `Upgraded` event. A monster's death shrinks the list and `MonstersCount` but leaves the
 * cursor alone; a fight start rewinds it.
 */
#include "combat/MonstersArea.h"

#include <algorithm>
#include <string>

#include "base/PlaceUpgrade.h"
#include "combat/FightHandler.h"
#include "combat/Monster.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "units/Unit.h"

MonstersArea* MonstersArea::Instance = nullptr;
engine::Event<> MonstersArea::PointUnlocked;
engine::Event<> MonstersArea::AllMonstersKilled;
engine::Event<> MonstersArea::MonsterAdded;

namespace {

void SetActive(const engine::ObjectRef& ref, bool active) {
  if (engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

}  // namespace

void MonstersArea::OnCreated() {
  // A second area stops here, so it can't redirect the healing place that the first one set.
  if (!ClaimInstance(Instance)) return;
  // Units heal only near the yard.
  Unit::MonstersAreaObject = &Object();
}

void MonstersArea::OnDestroyed() {
  if (!ReleaseInstance(Instance)) return;
  // Cleared only while it still points at this object, so a place set by someone else survives.
  if (Unit::MonstersAreaObject.Get() == &Object()) Unit::MonstersAreaObject.Reset();
}

void MonstersArea::OnEnabled() {
  Unit::Died.Subscribe<&MonstersArea::OnUnitDied>(this);
  FightHandler::FightStarted.Subscribe<&MonstersArea::OnFightStarted>(this);
  if (PlaceUpgrade* upgrade = _capacityUpgrade.Get()) {
    upgrade->Upgraded.Subscribe<&MonstersArea::UnlockNewPoint>(this);
    // Remembers the spot actually subscribed to, so `OnDisabled` unsubscribes from that one even
    // if `_capacityUpgrade` has been changed since.
    _subscribedUpgrade = upgrade;
  }
}

void MonstersArea::OnDisabled() {
  Unit::Died.Unsubscribe<&MonstersArea::OnUnitDied>(this);
  FightHandler::FightStarted.Unsubscribe<&MonstersArea::OnFightStarted>(this);
  // A spot destroyed before us took its event with it.
  if (PlaceUpgrade* upgrade = _subscribedUpgrade.Get())
    upgrade->Upgraded.Unsubscribe<&MonstersArea::UnlockNewPoint>(this);
  _subscribedUpgrade.Reset();
}

void MonstersArea::OnStarted() {
  LoadUnlockedPoints();
}

bool MonstersArea::HasEmptyPoint() const {
  return MonstersCount < static_cast<int>(_pointsUnlocked.size());
}

bool MonstersArea::AllPointsUnlocked() const {
  return _pointsUnlocked.size() >= _points.size();
}

engine::SceneObject* MonstersArea::GetEmptyPoint(bool newMonster) {
  (void)newMonster;  // both callers are served alike
  const int open = static_cast<int>(_pointsUnlocked.size());
  if (OccupiedPoints < 0) OccupiedPoints = 0;
  if (OccupiedPoints >= open) {
    // More monsters than open points would read past the list; the late one shares the last
    // open point instead and nothing is counted for it.
    engine::Log::Warning("[MonstersArea]: no free point left (" + std::to_string(open) +
                         " open); the monster stands on the last one");
    return open > 0 ? _pointsUnlocked.back().Get() : nullptr;
  }
  engine::SceneObject* point = _pointsUnlocked[static_cast<size_t>(OccupiedPoints)].Get();
  ++OccupiedPoints;
  return point;
}

void MonstersArea::NewMonsterProducing() {
  ++MonstersCount;
}

void MonstersArea::RemoveExpectedMonster() {
  if (MonstersCount > 0) --MonstersCount;
  // Stepping the cursor back offers the last handed-out point again: from 3 it goes to 2, so the
  // third point is next.
  if (OccupiedPoints > 0) --OccupiedPoints;
}

void MonstersArea::AddMonster(Monster* monster) {
  if (!monster) return;
  // `MonstersCount` stays as it is, because `NewMonsterProducing` counts the monster when its
  // production starts.
  Monsters.emplace_back(monster);
  MonsterAdded.Raise();
}

void MonstersArea::UnlockNewPoint(bool firstUnlock) {
  (void)firstUnlock;
  if (AllPointsUnlocked()) return;
  // The open points are a prefix of `_points`, so their number is the index of the next closed
  // one: with two open, `_points[2]` opens.
  const size_t k = _pointsUnlocked.size();
  _pointsUnlocked.push_back(_points[k]);
  SetActive(_points[k], true);
  if (k < _pointsLock.size()) SetActive(_pointsLock[k], false);
  PointUnlocked.Raise();
}

void MonstersArea::LoadUnlockedPoints() {
  int level = 1;
  if (const PlaceUpgrade* upgrade = _capacityUpgrade.Get()) {
    level = upgrade->UpgradeLevel();
  } else {
    engine::Log::Warning("[MonstersArea]: no capacity upgrade; the points of level 1 open");
  }
  // With five points, level 1 opens two and level 7 opens min(5, 8) = 5. A negative level counts
  // as 0 and still opens one.
  const size_t n = std::min(_points.size(), static_cast<size_t>(std::max(level, 0)) + 1);
  _pointsUnlocked.clear();
  for (size_t i = 0; i < _points.size(); ++i) {
    const bool open = i < n;
    if (open) _pointsUnlocked.push_back(_points[i]);
    SetActive(_points[i], open);
  }
  // The lock marks exactly the closed points.
  for (size_t i = 0; i < _pointsLock.size(); ++i) SetActive(_pointsLock[i], i >= n);
}

void MonstersArea::OnUnitDied(::UnitType unitType) {
  if (unitType != ::UnitType::Monster) return;
  // The event carries only the unit type, so the whole list is searched for dead or vanished
  // monsters. Going backwards keeps the indices still to be visited valid after an erase.
  for (size_t i = Monsters.size(); i-- > 0;) {
    const Monster* monster = Monsters[i].Get();
    if (monster && monster->IsAlive()) continue;
    Monsters.erase(Monsters.begin() + static_cast<std::ptrdiff_t>(i));
    if (MonstersCount > 0) --MonstersCount;
  }
  // The list decides, not `MonstersCount`, so monsters still in production do not hold the event
  // back.
  if (Monsters.empty()) AllMonstersKilled.Raise();
}

void MonstersArea::OnFightStarted() {
  // The monsters that come back hand out the points again from the first one.
  OccupiedPoints = 0;
}
