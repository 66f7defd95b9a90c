#pragma once
#include <vector>

#include "content/SceneParts.h"
#include "core/MonsterData.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}
class GameData;
class Shop;
class ShopSpot;

namespace content {

/// The skin shop as the game scene builds it.
struct ShopParts {
  engine::Ref<::Shop> shop;      ///< the shop with its screen and preview
  engine::Ref<::ShopSpot> spot;  ///< the spot on the floor that opens it
  engine::ObjectRef preview;     ///< the preview scene in front of the camera
};

/// Builds the skin shop: the spot on the floor at `place` (inactive: the hub's
/// `ShopSpotObject`, which the game offers from level 2 on), the shop's screen over the whole
/// canvas of `screen` (closed) with a button for each of the two monsters, six skin buttons and
/// a close button, and the preview scene: a stage held in front of the main camera of the hub's
/// rig, with a model of Poppy and one of Venom built as the hero's own and dressed from
/// `monsters`. While the shop is open the stage fills the camera's view, so the model shows in
/// the window the screen leaves between its panels. Build it after the hero and its camera.
ShopParts BuildShop(engine::World& world, GameData& hub, const ScreenParts& screen,
                    engine::ObjectRef place, const std::vector<MonsterData>* monsters);

}  // namespace content
