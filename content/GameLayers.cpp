#include "content/GameLayers.h"

#include "engine/scene/Layers.h"

namespace content {

void GameLayers::Define() {
  engine::Layers::Define(Ground, "Ground");
  engine::Layers::Define(Player, "Player");
  engine::Layers::Define(Monster, "Monster");
  engine::Layers::Define(Enemy, "Enemy");
  engine::Layers::Define(Collectable, "Collectable");
  engine::Layers::Define(Zone, "Zone");
}

}  // namespace content
