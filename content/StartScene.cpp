/*
 * Fills the world with a single object, whose component carries the whole start-up.
 */
#include "content/StartScene.h"

#include "engine/scene/World.h"
#include "services/InitHandler.h"

namespace content {

void BuildStartScene(engine::World& world) {
  world.CreateObject("InitHandler").AddComponent<InitHandler>();
}

}  // namespace content
