#pragma once
#include <vector>

#include "content/GameContentData.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}
class GameData;
class Capsule;
class LockCapsule;
class PlacePurchase;
class PlaceUpgrade;

namespace content {

/// The monster area's parts as the base builds them, ready for the area component: the
/// standing points (inactive until opened), a lock sign on each (inactive until the area shows
/// the locked ones) and the capacity upgrade spot.
struct MonsterAreaParts {
  std::vector<engine::ObjectRef> points;        ///< standing points, in opening order
  std::vector<engine::ObjectRef> pointLocks;    ///< the lock sign of each point
  engine::Ref<::PlaceUpgrade> capacityUpgrade;  ///< opens one more point per level
};

/// One capsule's parts as the base builds them, ready for the capsule components.
struct CapsuleParts {
  MonsterType type = MonsterType::None;       ///< the kind it produces
  engine::Ref<::Capsule> capsule;             ///< the capsule, sold by its purchase spot
  engine::Ref<::PlacePurchase> purchaseSpot;  ///< sells the capsule
  engine::ObjectRef lockedSpot;               ///< the sign shown in place of a locked purchase spot
  engine::Ref<::PlaceUpgrade> upgradeSpot;    ///< raises the capsule's level
  engine::Ref<::LockCapsule> upgradeLock;  ///< the sign shown while the upgrade waits for the base
};

/// The base's objects the builders make, for the scene to wire.
struct BaseParts {
  engine::Ref<::PlaceUpgrade> baseUpgrade;  ///< the base upgrade spot
  MonsterAreaParts monsterArea;             ///< the monster area
  std::vector<CapsuleParts> capsules;       ///< the four capsules
  engine::ObjectRef startPlace;             ///< the start place's trigger patch
  engine::ObjectRef startMoney;             ///< the money a new player finds on the floor
  engine::ObjectRef cannonPlace;            ///< where the cannon will stand
  engine::ObjectRef giantCapsulePlace;      ///< where the giant-mode capsule will stand
  engine::ObjectRef shopPlace;              ///< where the skin shop's spot will lie
};

/// The walkable floor (navigation area and ground plane) with a plain ground under the level
/// contents, the line between the two sides.
void BuildBaseFloor(engine::World& world, const BaseData& base);
/// The two floor zones with their `AreaCollider`s, put into the hub.
void BuildFloorZones(engine::World& world, GameData& hub, const BaseData& base);
/// The base upgrade spot with its costs (null if they are refused; loaded costs never are).
PlaceUpgrade* BuildBaseUpgrade(engine::World& world, const BaseData& base,
                               const BalanceData& balance);
/// The monster area's points, their lock signs and the capacity upgrade spot. The area's
/// component comes with the monster area itself and takes these parts.
MonsterAreaParts BuildMonsterArea(engine::World& world, const MonsterAreaData& area,
                                  const BalanceData& balance);
/// Each capsule's stand (inactive until bought), its purchase spot, the locked sign of capsules
/// 2 to 4, its upgrade spot and that spot's lock sign. The capsule components come with the
/// capsules themselves and take these parts. The spots' icons show each kind in the first
/// colour of its first skin in `monsters` (a plain green without it).
std::vector<CapsuleParts> BuildCapsules(engine::World& world, const BaseData& base,
                                        const BalanceData& balance, PlaceUpgrade* baseUpgrade,
                                        const std::vector<MonsterData>* monsters = nullptr);
/// The start place: a patch with a trigger on the zone layer, for the fight's start component.
engine::ObjectRef BuildStartPlace(engine::World& world, glm::vec3 at);
/// The money heaps a new player finds on the floor, thrown when the object starts (the tutorial
/// lays them out only for a player who has not gathered them yet).
engine::ObjectRef BuildStartMoney(engine::World& world, const BaseData& base);
/// A marked, empty place on the floor that a later feature fills.
engine::ObjectRef BuildPlaceMarker(engine::World& world, const char* name, glm::vec3 at,
                                   glm::vec4 color);

/// Everything above from `data`, with the zones and the base upgrade put into the hub.
BaseParts BuildBase(engine::World& world, GameData& hub, const GameContentData& data);

}  // namespace content
