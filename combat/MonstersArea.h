#pragma once
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "units/UnitType.h"

class Monster;
class PlaceUpgrade;

/// The yard where the allied monsters wait between fights: an ordered row of standing points of
/// which only the first few are open, each further level of the capacity upgrade opening one
/// more. Capsules produce a monster only while an open point is free; each produced monster is
/// handed the next point and joins `Monsters`. When the last monster of the list dies the area
/// raises `AllMonstersKilled`. Reached through `Instance`.
///
/// The number of open points is not saved: it follows the capacity upgrade's saved level.
class MonstersArea : public engine::Component {
 public:
  /// The single area; set in `OnCreated`, cleared when it is destroyed.
  static MonstersArea* Instance;
  /// A point was opened during play.
  static engine::Event<> PointUnlocked;
  /// A monster died and the area has no monster left.
  static engine::Event<> AllMonstersKilled;
  /// A produced monster joined the area.
  static engine::Event<> MonsterAdded;

  // Scene data.
  /// Every standing point, in the order in which they open.
  std::vector<engine::ObjectRef> _points;
  /// The lock marker of each point, index for index with `_points`.
  std::vector<engine::ObjectRef> _pointsLock;
  /// The upgrade spot whose levels open points.
  engine::Ref<PlaceUpgrade> _capacityUpgrade;

  /// The open points in opening order: always the first entries of `_points`.
  std::vector<engine::ObjectRef> _pointsUnlocked;
  /// The allied monsters that belong to the area.
  std::vector<engine::Ref<Monster>> Monsters;
  /// Open points handed out since the last fight started.
  int OccupiedPoints = 0;
  /// Monsters of the area plus those being produced.
  int MonstersCount = 0;

  /// True while `MonstersCount` is below the number of open points.
  bool HasEmptyPoint() const;
  /// True when every point is open.
  bool AllPointsUnlocked() const;
  /// The open point at index `OccupiedPoints`, which then counts one more. `newMonster` does not
  /// change the result. Asked past the open points it gives the last open point (or null
  /// without any) and counts nothing, so a late caller still has somewhere to stand.
  engine::SceneObject* GetEmptyPoint(bool newMonster);
  /// A capsule started producing: one more monster expected.
  void NewMonsterProducing();
  /// A counted production did not deliver: one monster and one handed-out point fewer (each
  /// only while positive).
  void RemoveExpectedMonster();
  /// Appends `monster` to `Monsters` and raises `MonsterAdded`.
  void AddMonster(Monster* monster);
  /// Opens the next point, hides its lock and raises `PointUnlocked`; nothing once all are open.
  void UnlockNewPoint(bool firstUnlock);
  /// Opens as many points as the capacity level allows (level 1: two, each level one more) and
  /// shows the locks of the others.
  void LoadUnlockedPoints();

  /// Claims `Instance` (a second area destroys its object) and tells units where to heal.
  void OnCreated() override;
  /// Listens to unit deaths, the capacity upgrade and fight starts.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Opens the points of the saved capacity level.
  void OnStarted() override;
  /// Gives up `Instance` and the healing place.
  void OnDestroyed() override;

 private:
  void OnUnitDied(::UnitType unitType);
  void OnFightStarted();

  engine::Ref<PlaceUpgrade> _subscribedUpgrade;  // the spot whose `Upgraded` we listen to
};
