#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/SpotBuilder.h"
#include "core/MonsterType.h"
#include "engine/scene/Material.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
class World;
}  // namespace engine
class Capsule;
class CapsulesHandler;
class LockCapsule;
class LockSpot;
class PlacePurchase;
class PlaceUpgrade;

namespace content {

/// One capsule of the base as the scene lays it out.
struct CapsuleSetup {
  /// The capsule's name: its object's name and the first part of its saved level key (the
  /// key is this name, a space and the monster kind's name).
  std::string name;
  ::MonsterType monsterType = ::MonsterType::Poppy;  ///< the kind it produces
  glm::vec3 at{0.f};                                 ///< where it stands on the floor
  float turnDegrees = 0.f;  ///< its turn about the vertical (0: facing the camera's side, -z)
  float delay = 0.5f;       ///< real seconds before a production may start
  /// Which of the four capsules, 0 to 3: chooses its list of upgrade base levels; capsules 1
  /// to 3 may start behind a lock sign (`lockedPurchase`).
  int capsuleIndex = 0;
  /// The spot that sells the capsule. `sold` is set to the capsule; an `at` of the origin puts
  /// the spot where the capsule stands.
  SpotSetup purchase;
  /// The capsule's upgrade spot (shown once the capsule is bought, behind its lock while the
  /// base level is too low).
  SpotSetup upgrade;
  std::vector<int> upgradeCosts{0, 10, 20, 40, 60, 90};  ///< price of each level step
  std::string upgradeNameDisplay = "Capsule ";           ///< written before the level
  /// The purchase spot starts hidden behind a lock sign that names the base level revealing it
  /// (for `CapsulesHandler`, which needs `capsuleIndex` 1 to 3 for it).
  bool lockedPurchase = false;
};

/// What `BuildCapsule` made.
struct CapsuleBuild {
  Capsule* capsule = nullptr;             ///< on the capsule's root, hidden until bought
  engine::SceneObject* root = nullptr;    ///< the capsule's object
  PlacePurchase* purchaseSpot = nullptr;  ///< sells the capsule
  PlaceUpgrade* upgradeSpot = nullptr;    ///< raises its level (below the root)
  LockCapsule* upgradeLock = nullptr;     ///< hides the upgrade spot (below the root)
  /// The sign shown instead of the purchase spot until revealed; null unless `lockedPurchase`.
  engine::SceneObject* lockedSign = nullptr;
};

/// The portal model's materials for the hub (`GameData::PortalMaterials`): the rim's stone and
/// a placeholder for the swirl, which each capsule replaces with its level's colour.
std::vector<engine::Material> PortalMaterials();

/// Builds a capsule from simple shapes. The capsule model: a pedestal, a back pillar and a
/// coloured cap (the level's colour) over a see-through glass pod that sinks into the pedestal
/// while a monster steps out and rises again, with smoke rising inside during a production.
/// The portal model: a stone ring standing on a slab around a swirl in the level's colour, with
/// swirling sparks during a production. The capsule is sold by its purchase spot (hidden
/// behind a lock sign when `lockedPurchase`), and its upgrade spot and the upgrade's lock sign
/// stand where `upgrade.at` says.
CapsuleBuild BuildCapsule(engine::World& world, const CapsuleSetup& setup);

/// The handler that reveals the locked capsules' purchase spots: the capsules in order (the
/// first is never locked), with `base` as the base upgrade.
CapsulesHandler& BuildCapsulesHandler(engine::World& world,
                                      const std::vector<CapsuleBuild>& capsules,
                                      PlaceUpgrade& base);

/// A lock sign at `at` on the floor: a dark patch with a padlock and a world-text hint above
/// it, readable from the camera's side; the sign's object is returned with the hint's text.
/// The caller adds the lock component (`LockCapsule` or `LockSpot`) before its creation.
struct LockSign {
  engine::SceneObject* object = nullptr;  ///< the sign (carry the lock component here)
  engine::Text* hint = nullptr;           ///< the hint above it
};
LockSign BuildLockSign(engine::World& world, const std::string& name, glm::vec3 at,
                       engine::Transform* parent = nullptr);

/// A `LockSpot` sign at `at` that hides `spotLocked` until the base level reaches
/// `requiredBaseLevel`, its hint naming that level.
LockSpot& BuildLockSpot(engine::World& world, const std::string& name, glm::vec3 at,
                        engine::ObjectRef spotLocked, int requiredBaseLevel);

}  // namespace content
