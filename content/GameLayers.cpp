/*
 * Names the game's layers and switches off collisions between chosen pairs of them.
 */
#include "content/GameLayers.h"

#include "engine/physics/Physics.h"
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

void GameLayers::SeparateZones(engine::Physics& physics) {
  // Player is left out, so this leaves the hero's contact with zones as it was.
  for (int crowd : {Monster, Enemy, Collectable}) physics.IgnoreLayerCollision(Zone, crowd);
}

void GameLayers::LetFightersPassPickups(engine::Physics& physics) {
  // Only the fighters are listed; the hero's and the ground's collisions with pickups are
  // untouched.
  for (int fighter : {Monster, Enemy}) physics.IgnoreLayerCollision(Collectable, fighter);
}

}  // namespace content
