#pragma once

namespace engine {
class World;
}

namespace content {

/// The start scene: its only component starts the services and loads the game scene.
void BuildStartScene(engine::World& world);

}  // namespace content
