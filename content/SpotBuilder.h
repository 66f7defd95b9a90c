#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/ItemType.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}
class PlacePurchase;
class PlaceUpgrade;

namespace content {

/// The small model standing at the far edge of a spot's patch, showing what the spot sells.
enum class SpotIcon {
  None,            ///< nothing stands on the patch
  Capsule,         ///< a capsule in its glass, a little monster inside
  CapsuleUpgrade,  ///< the capsule with an arrow up beside it
  BaseUpgrade,     ///< a little house with an arrow up beside it
  AreaUpgrade,     ///< two standing pads with a monster and an arrow up beside them
};

/// How a floor spot looks and what it sells, as the scene builders lay it out.
struct SpotSetup {
  std::string objectName;               ///< the scene object's name (the video lock's key stem)
  std::string saveName;                 ///< the spot's save name
  glm::vec3 at{0.f};                    ///< its centre on the floor
  ItemType currency = ItemType::Money;  ///< what it takes
  int cost = 0;                         ///< the price of a purchase spot
  glm::vec4 color{1.f};                 ///< the patch's colour
  engine::ObjectRef sold;               ///< what a purchase spot activates when bought
  SpotIcon icon = SpotIcon::None;       ///< the model of what it sells
  glm::vec4 iconColor{1.f};             ///< the icon's main colour (the monster's, say)
};

/// Builds a purchase spot: a flat coloured patch 1.6 units square with its trigger on the zone
/// layer, the point 1.2 above it where paid items gather, the remaining price lying on the
/// patch, readable from the camera's side, beside the sign of its currency, and the model of
/// what it sells (`icon`) at the patch's far edge.
PlacePurchase& BuildPurchaseSpot(engine::World& world, const SpotSetup& setup);

/// True when `costs` prices every level step an upgrade spot can take (from level 1 on: the
/// entries from index 1, or the only entry, which then serves for every level) at one item or
/// more; otherwise false with `error` naming the spot, the step and the price.
bool CheckUpgradeCosts(const SpotSetup& setup, const std::vector<int>& costs, std::string& error);

/// Builds an upgrade spot laid out as a purchase spot, with the level (`nameDisplay` and the
/// number) lying beside the price and `costs` as the price of each step. Prices that fail
/// `CheckUpgradeCosts` are refused before anything is made: the error is logged and null
/// returned, and the caller builds its scene without the spot.
PlaceUpgrade* BuildUpgradeSpot(engine::World& world, const SpotSetup& setup, std::vector<int> costs,
                               std::string nameDisplay);

}  // namespace content
